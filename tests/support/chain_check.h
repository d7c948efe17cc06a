// tests/support/chain_check.h: an independent check of lrexplain's explanations against the
// grammar of the report they explain. Every rule printed must be the report's rule with its
// nullable symbols in parentheses, and every chain line must state what its rule shows: a
// symbol at a start or end position of the rule of the named left-hand side, or two symbols
// side by side with only nullable symbols between them; consecutive lines of a chain must link.
#pragma once

#include <string>
#include <vector>

namespace lrexplain::testing {

// The problems found, one text each; empty when every line checks. Reads the rule lines
// ("rule N lhs -> rhs") of the report.
std::vector<std::string> check_explanations(const std::string& report, const std::string& output);

}  // namespace lrexplain::testing

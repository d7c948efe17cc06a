// tests/testing/chain_check.h: an independent check of lrexplain's explanations against the
// grammar of the report they explain. Every rule printed must be the report's rule with its
// nullable symbols in parentheses, and every chain line must state what its rule shows: a
// symbol at a start or end position of the rule of the named left-hand side, or two symbols
// side by side with only nullable symbols between them; consecutive lines of a chain must link.
#pragma once

#include <string>
#include <vector>

namespace lrexplain::testing {

// Splits a line into names: blanks separate them, but a quoted name ('x', "a b") is one.
std::vector<std::string> names_of(const std::string& line);

// The number of conflicts a report holds: bracketed reduce lines for a token that has an
// earlier shift or reduce line in the same state.
int count_conflicts(const std::string& report);

// The problems found, one text each; empty when every line checks. Reads the rule lines
// ("rule N lhs -> rhs") of the report.
std::vector<std::string> check_explanations(const std::string& report, const std::string& output);

}  // namespace lrexplain::testing

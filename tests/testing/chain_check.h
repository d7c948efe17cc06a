// tests/testing/chain_check.h: an independent check of lrexplain's explanations against the
// grammar of the report they explain. Every rule printed must be the report's rule with its
// nullable symbols in parentheses, and every chain line must state what its rule shows: a
// symbol at a start or end position of the rule of the named left-hand side, or two symbols
// side by side with only nullable symbols between them; consecutive lines of a chain must link.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace lrexplain::testing {

// Splits a line into names: blanks separate them, but a quoted name ('x', "a b") is one.
std::vector<std::string> names_of(const std::string& line);

struct GrammarRule {
  std::string lhs;
  std::vector<std::string> rhs;  // without the empty marker
};

// The rules of the report's grammar section, by number, in any layout from 1.28 to 3.8.
std::map<int, GrammarRule> read_rules(const std::string& report);

// The names of the nullable symbols of the rules.
std::set<std::string> nullable_names(const std::map<int, GrammarRule>& rules);

// The number of conflicts a report holds: bracketed reduce lines for a token that has an
// earlier shift or reduce line in the same state.
int count_conflicts(const std::string& report);

// The problems found, one text each; empty when every line checks. Reads the rule lines
// ("rule N lhs -> rhs") of the report.
std::vector<std::string> check_explanations(const std::string& report, const std::string& output);

}  // namespace lrexplain::testing

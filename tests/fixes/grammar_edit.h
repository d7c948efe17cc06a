// tests/fixes/grammar_edit.h: applies a suggested fix to a Bison grammar's text, as its author
// would: precedence lines after the last precedence declaration of the grammar (or before the
// first one, or before the first "%%" when it has none), a %prec or a %expect at the end of a
// rule (after its mid-rule action for the rule Bison makes of one), and the grammar's own
// %expect and %expect-rr replaced.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lrexplain::testing {

// A rule as the report numbers it: its left-hand side and its length (a mid-rule action counts
// as one symbol; the rule Bison makes of it is "$@N" or "@N" with nothing on the right).
struct ReportRule {
  int number = 0;
  std::string lhs;
  int length = 0;
};

// Where a rule stands in the grammar: the offset at which text is added to it, and the offset
// of the place that Bison names for it.
struct RulePlace {
  std::size_t end = 0;
  std::size_t named = 0;
  std::size_t start = 0;  // the offset after the ':' or '|' that opens it
};

// The rules of the grammar's text matched to the report's, in order; an alternative that the
// report does not hold (a useless rule) is passed over.
std::map<int, RulePlace> place_rules(const std::string& source,
                                     const std::vector<ReportRule>& rules);

struct GrammarEdit {
  bool top = true;                         // the precedence lines after the others, else before
  std::vector<std::string> lines;          // "%precedence THEN"
  std::map<int, std::string> rule_suffix;  // by rule number: " %prec X", " %expect 1"
  bool set_expect = false;                 // replace the grammar's %expect and %expect-rr
  int expect_sr = -1;                      // -1 for none
  int expect_rr = -1;
  std::string start;      // replaces the grammar's %start, when not empty
  std::set<int> deleted;  // rule numbers whose alternatives go, with their '|'
};

// The edited text; `problem` says why it could not be made ("" when it could).
std::string apply_edit(const std::string& source, const std::vector<ReportRule>& rules,
                       const GrammarEdit& edit, std::string& problem);

// The tokens that the grammar's precedence declarations name, as written.
std::set<std::string> declared_precedence(const std::string& source);

// The count of the grammar's own "%expect" or "%expect-rr" (the directive given), -1 without one.
int declared_expect(const std::string& source, const std::string& directive);

// The line (from 1) of the offset in the text.
int line_at(const std::string& text, std::size_t offset);

}  // namespace lrexplain::testing

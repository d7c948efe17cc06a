/*
 * Checks that a report's `rule N lhs -> rhs` lines and the two symbol lists after them end up as
 * linked rule and symbol tables. The tests pass a string to read_rule_lines, which runs
 * read_grammar over it, and then look at the returned Grammar directly or through rule_index and
 * lookup_symbol. Symbol numbers follow from the order of the lists, so adding a name to a report
 * text shifts the expected numbers below.
 */
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/sections.h"
#include "support/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::report_from;

Grammar read_rule_lines(const std::string& text) {
  Grammar grammar;
  ReportText report = report_from(text);
  read_grammar(grammar, Layout::kRuleLines, report);
  return grammar;
}

const char kExample[] =
    "conflicts before the grammar\n"
    "Grammar\n"
    "rule 1    list -> /* empty */\n"
    "rule 2    list -> list item\n"
    "rule 3    item -> NAME\n"
    "\n"
    "Terminals, any further text on this line\n"
    "\n"
    "NAME anything after the first field is ignored\n"
    "SEMI 59\n"
    "\n"
    "Nonterminals, any further text\n"
    "\n"
    "list\n"
    "    a detail line, ignored\n"
    "item\n"
    "    a detail line, ignored\n"
    "\n"
    "state 0\n";

TEST(GrammarReader, LoadsTheRuleTable) {
  Grammar grammar = read_rule_lines(kExample);
  ASSERT_EQ(3, grammar.n_rules());
  const std::vector<std::vector<std::string>> rhs_names = {{}, {"list", "item"}, {"NAME"}};
  // Terminals are numbered first, then $default and $, then the nonterminals: NAME 0, SEMI 1,
  // $default 2, $ 3, list 4, item 5.
  const std::vector<std::vector<int>> rhs = {{}, {4, 5}, {0}};
  const int lhs[] = {4, 4, 5};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(r + 1, grammar.rules[r].number);
    EXPECT_EQ(rhs_names[r], grammar.rules[r].rhs_names);
    EXPECT_EQ(static_cast<int>(rhs[r].size()), grammar.rules[r].nrhs);
    EXPECT_EQ(rhs[r], grammar.rules[r].rhs);
    EXPECT_EQ(lhs[r], grammar.rules[r].lhs);
    EXPECT_EQ(r, rule_index(grammar, r + 1));
  }
  EXPECT_EQ("list", grammar.rules[1].lhs_name);
  // 0 is also the index of rule 1, so the result alone does not tell a caller that the lookup
  // missed.
  EXPECT_EQ(0, rule_index(grammar, 99));  // a number no rule carries
}

TEST(GrammarReader, NumbersTheSymbols) {
  Grammar grammar = read_rule_lines(kExample);
  const std::vector<std::string> names = {"NAME", "SEMI", "$default", "$", "list", "item"};
  ASSERT_EQ(6, grammar.n_symbols());
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(names[s], grammar.symbols[s].name);
    EXPECT_EQ(s >= 4, grammar.symbols[s].is_nonterm);
    EXPECT_EQ(s, lookup_symbol(grammar, names[s]));
  }
}

// The rules take indexes 0 to 3 in line order. Number 7 stands at 0 and 2, and the lookup gives 2.
// 3000000000 does not fit an int and is held at 2147483647. In rule 3 the comment ends the
// right-hand side, so c is not counted.
TEST(GrammarReader, TheLastRuleLineWithANumberWins) {
  Grammar grammar = read_rule_lines(
      "Grammar\nrule 7 a -> b\nrule 3 a -> /* b */ c\nrule 7 a -> b b\nrule 3000000000 a -> b\n"
      "\nTerminals\n\nb\n\nNonterminals\n\na\n");
  EXPECT_EQ(2, rule_index(grammar, 7));
  EXPECT_EQ(1, rule_index(grammar, 3));
  EXPECT_EQ(0, grammar.rules[1].nrhs);
  EXPECT_EQ(3, rule_index(grammar, 2147483647));
}

// $ is 0 and x is 1 from the terminals, the added $default and $ are 2 and 3, a is 4 and the
// tab-led x is 5. The line that starts with a space adds nothing, which leaves six symbols.
TEST(GrammarReader, DuplicateNamesFindTheLowerNumber) {
  Grammar grammar = read_rule_lines(
      "Grammar\nrule 1 a -> $\n\nTerminals\n\n$ (-1)\nx\n\nNonterminals\n\na\n\tx\n a\n");
  EXPECT_EQ(0, lookup_symbol(grammar, "$"));
  EXPECT_EQ(2, lookup_symbol(grammar, "$default"));
  EXPECT_EQ(1, lookup_symbol(grammar, "x"));  // the tab-led line is a second symbol x
  EXPECT_EQ(6, grammar.n_symbols());
  EXPECT_EQ(0, grammar.rules[0].rhs[0]);
}

TEST(GrammarReader, UnreadableRuleNumberQuotesTheLineWithItsLineFeed) {
  EXPECT_EQ("Could not get rule number from rule line [rule x1 a -> b\n]\n",
            fatal_message([] { read_rule_lines("Grammar\nrule x1 a -> b\n\n"); }));
}

}  // namespace
}  // namespace lrexplain

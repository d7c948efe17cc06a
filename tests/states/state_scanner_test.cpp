/*
 * Tests the line readers for arrow-style states, where an item line ends in "(rule N)" and a
 * reduce line names its rule and nonterminal. The item tests pass one line and a fresh vector to
 * parse_arrow_item_line and compare the single item it appends. The reduce tests call the two
 * getters directly. Lines that cannot be read must end in a fatal message that quotes them.
 */
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/items.h"
#include "states/actions.h"
#include "support/capture.h"
#include "support/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::make_grammar;

TEST(ParseStateRuleLine, ReadsRuleDotAndTheRuleTablesSymbol) {
  // 2 exp: exp '+' exp   3 line: '\n'   4 e:
  Grammar grammar = make_grammar({"'+'", "'\\n'"}, {"exp", "line", "e"},
                                 {"exp: exp '+' exp", "line: '\\n'", "e:"}, {2, 3, 4});
  // Symbol indices: the tokens are 0 and 1 in the order given, and the nonterminals start two
  // places after them, so exp is 4.
  int plus = 0;
  int newline = 1;
  int exp = 4;
  struct Case {
    const char* line;
    int ruleno;
    int dot;
    int symbol;
    bool completed;
  };
  // The dot is the count of names before it, and the symbol is then taken from the rule table. For
  // "a b . c" the dot is 2, and position 2 of rule 2 is exp. When the dot comes last, the item is
  // expected with dot 0, the rule's first symbol and completed set. Rule 4 has no symbols, so its
  // item is completed with or without a dot and has no symbol.
  const Case kCases[] = {
      {"    exp  ->  exp . '+' exp   (rule 2)", 2, 1, plus, false},
      {"    exp  ->  exp '+' exp .   (rule 2)", 2, 0, exp, true},
      {"    line  ->  . '\\n'   (rule 3)", 3, 0, newline, false},
      {"    exp  ->  a b . c   (rule 2)", 2, 2, exp, false},        // names on the line unread
      {"    exp  ->  .x . y   (rule 2))", 2, 1, plus, false},       // ".x" is a name
      {"    exp  ->  exp '+' exp   (rule 2)", 2, 0, exp, false},    // no dot: dot first
      {"    exp  ->  a b c d . e   (rule 2)", 2, 4, kNone, false},  // dot past the rule
      {"    e  ->  .   (rule 4)", 4, 0, kNone, true},               // empty rule
      {"    e  ->   (rule 4)", 4, 0, kNone, true},
      {"    x  ->  y .  (rule 99)", 99, 0, exp, true},  // unknown number: index 0
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<StateItem> items;
    parse_arrow_item_line(grammar, c.line, items);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(c.ruleno, items[0].ruleno);
    EXPECT_EQ(c.dot, items[0].dot);
    EXPECT_EQ(c.symbol, items[0].symbol);
    EXPECT_EQ(c.completed, items[0].completed);
  }
}

TEST(ParseStateRuleLine, FailsWithoutARuleNumber) {
  Grammar grammar = make_grammar({"a"}, {"S"}, {"S: a"});
  // No rule part at all, a word in place of the number, and a part cut off before the number all
  // give the same message.
  for (const char* line : {"    S  ->  a .", "    S  ->  a . (rule x)", "    S  ->  a . (rule"}) {
    std::vector<StateItem> items;
    EXPECT_EQ("Could not read rule number from line [" + std::string(line) + "]\n",
              fatal_message([&] { parse_arrow_item_line(grammar, line, items); }));
  }
  // An unknown number falls back to the rule at index 0, as with rule 99 above. An empty table has
  // no such rule, so the lookup is fatal.
  Grammar empty = make_grammar({"a"}, {"S"}, {});
  std::vector<StateItem> items;
  EXPECT_EQ("Failed to look up rule 5, corrupt bison output?\n",
            fatal_message([&] { parse_arrow_item_line(empty, "    S  ->  . (rule 5)", items); }));
}

TEST(ReduceLine, NonterminalAndRuleNumber) {
  EXPECT_EQ("exp", get_reduce_nonterm("    '+' \t[reduce using rule 2 (exp)]"));
  EXPECT_EQ("a b", get_reduce_nonterm("    x\treduce using rule 2 (a b)"));
  EXPECT_EQ("", get_reduce_nonterm("    x\treduce using rule 2 ()"));
  EXPECT_EQ(2, get_reduce_ruleno("    '+' \t[reduce using rule 2 (exp)]"));
  // The value stops at the largest 32-bit int when the digits exceed it.
  EXPECT_EQ(2147483647, get_reduce_ruleno("    x\treduce using rule 99999999999 (e)"));
  // The first two lines fail in get_reduce_nonterm, for want of an opening or a closing
  // parenthesis. The other two pass it and fail in get_reduce_ruleno.
  const std::pair<const char*, const char*> kFailures[] = {
      {"    x\treduce using rule 2 exp", "Could not read nonterminal from reduce line ["},
      {"    x\treduce using rule 2 (exp", "Could not read nonterminal from reduce line ["},
      {"    x\treduce using rule (exp)", "Could not read rule number from reduce line ["},
      {"    x\treduce using rule\t2 (exp)", "Could not read rule number from reduce line ["},
  };
  for (const auto& [line, message] : kFailures) {
    SCOPED_TRACE(line);
    // The scanner takes the nonterminal first, then the rule number.
    EXPECT_EQ(message + std::string(line) + "]\n", fatal_message([&] {
                get_reduce_nonterm(line);
                get_reduce_ruleno(line);
              }));
  }
}

}  // namespace
}  // namespace lrexplain

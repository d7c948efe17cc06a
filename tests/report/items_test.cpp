/*
 * Feeds single item lines to the arrow and colon item parsers and checks the StateItem they
 * append. A line supplies the rule number and the dot position, while the symbol comes from the
 * rule table built by make_grammar, so the names on a line may differ from those of the rule. The
 * colon parser also drops items whose dot is first, except for rule 0, and the arrow parser keeps
 * them.
 */
#include "report/items.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::make_grammar;

TEST(ArrowItemLine, ReadsRuleDotAndTheRuleTablesSymbol) {
  // 2 exp: exp '+' exp   3 line: '\n'   4 e:
  Grammar grammar = make_grammar({"'+'", "'\\n'"}, {"exp", "line", "e"},
                                 {"exp: exp '+' exp", "line: '\\n'", "e:"}, {2, 3, 4});
  // These are symbol numbers in the built grammar: two terminals at 0 and 1, $default and $ at 2
  // and 3, so exp, the first nonterminal, is 4.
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
  // The expected symbol is the rule's right-hand name at the stored dot, or kNone past its end. A
  // completed item stores dot 0, not the rule's length, so the second row gives exp, the first
  // name of rule 2. An empty rule has no name at 0 and gives kNone.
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

TEST(ArrowItemLine, FailsWithoutARuleNumber) {
  Grammar grammar = make_grammar({"a"}, {"S"}, {"S: a"});
  // The number is missing in three ways: no rule text, a word in its place, and a line that stops
  // right after `(rule`.
  for (const char* line : {"    S  ->  a .", "    S  ->  a . (rule x)", "    S  ->  a . (rule"}) {
    std::vector<StateItem> items;
    EXPECT_EQ("Could not read rule number from line [" + std::string(line) + "]\n",
              fatal_message([&] { parse_arrow_item_line(grammar, line, items); }));
  }
  // An unknown number falls back to index 0 only if the table has a rule there; with no rules the
  // same lookup is fatal.
  Grammar empty = make_grammar({"a"}, {"S"}, {});
  std::vector<StateItem> items;
  EXPECT_EQ("Failed to look up rule 5, corrupt bison output?\n",
            fatal_message([&] { parse_arrow_item_line(empty, "    S  ->  . (rule 5)", items); }));
}

// 0 $accept: exp $end   6 exp: exp '+' exp   7 e: (empty)
Grammar sample_grammar() {
  return make_grammar({"$end", "'+'", "\"two  spaces\""}, {"$accept", "exp", "e"},
                      {"$accept: exp $end", "exp: exp '+' exp", "e:"}, {0, 6, 7});
}

TEST(ColonItemLine, ReadsNumberDotAndDropsClosureItems) {
  Grammar grammar = sample_grammar();
  // Three terminals take 0 to 2, $default and $ take 3 and 4, and $accept is 5, which puts exp at
  // 6.
  int plus = 1;
  int exp = 6;
  struct Case {
    const char* line;
    bool kept;
    int ruleno;
    int dot;
    int symbol;
    bool completed;
  };
  // Lookaheads in brackets after the item are not counted as names, or the second row would not be
  // completed. Signs for an empty right side do not count either, so `7 e:` has its dot first and
  // is dropped. With two dots, the first is not a name: `a . b . c` gives 2, not 3.
  const Case kCases[] = {
      {"    6 exp: exp \xe2\x80\xa2 '+' exp", true, 6, 1, plus, false},
      {"    6    | exp '+' exp .  ['+', $end]", true, 6, 0, exp, true},
      {"    6 exp: exp . '+' exp  [\"two  spaces\"]", true, 6, 1, plus, false},
      {"    0 $accept: \xe2\x80\xa2 exp $end", true, 0, 0, exp, false},  // rule 0 is kept
      {"    6 exp: \xe2\x80\xa2 exp '+' exp", false, 0, 0, 0, false},    // closure item
      {"    7 e: \xce\xb5 \xe2\x80\xa2", false, 0, 0, 0, false},
      {"    7 e: . %empty", false, 0, 0, 0, false},
      {"    6 exp: exp '+' exp", false, 0, 0, 0, false},  // no dot counts as dot first
      {"    6 exp: a . b . c", true, 6, 2, exp, false},   // the last dot wins
      {"    6 exp: a b c d \xe2\x80\xa2 e", true, 6, 4, kNone, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<StateItem> items;
    parse_colon_item_line(grammar, c.line, items);
    ASSERT_EQ(c.kept ? 1u : 0u, items.size());
    // A dropped item leaves the vector empty, so items[0] must not be touched; the zeros in those
    // rows are fillers.
    if (!c.kept) continue;
    EXPECT_EQ(c.ruleno, items[0].ruleno);
    EXPECT_EQ(c.dot, items[0].dot);
    EXPECT_EQ(c.symbol, items[0].symbol);
    EXPECT_EQ(c.completed, items[0].completed);
  }
  std::vector<StateItem> items;
  EXPECT_EQ("Could not read rule number from line [    exp: exp . '+' exp]\n", fatal_message([&] {
              parse_colon_item_line(grammar, "    exp: exp . '+' exp", items);
            }));
  // With no rules in the table, the closure item still passes without a message, because it is
  // dropped before its rule is looked up. The completed item needs the rule and fails.
  Grammar empty = make_grammar({"a"}, {"s"}, {});
  EXPECT_EQ("", fatal_message([&] { parse_colon_item_line(empty, "    3 s: . a", items); }));
  EXPECT_EQ("Failed to look up rule 3, corrupt bison output?\n",
            fatal_message([&] { parse_colon_item_line(empty, "    3 s: a .", items); }));
}

}  // namespace
}  // namespace lrexplain

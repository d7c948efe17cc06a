#include "states/conflict_scan.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::make_grammar;

// 0 $accept: exp $end   6 exp: exp '+' exp   7 e: (empty)
Grammar sample_grammar() {
  return make_grammar({"$end", "'+'", "\"two  spaces\""}, {"$accept", "exp", "e"},
                      {"$accept: exp $end", "exp: exp '+' exp", "e:"}, {0, 6, 7});
}

// The conflicts the scan hands over, the states it opened and the message it ends with ("" when
// none).
struct Scanned {
  std::vector<Conflict> conflicts;
  ScannedStates states;
  std::string message;
};

// The scan that hands each conflict over as it reads it, and the one that holds them while the
// parser model is read in the same pass, which must hand over the same conflicts and states and
// end with the same message.
Scanned scan(const Grammar& grammar, Layout layout, const std::string& states) {
  Scanned scanned;
  {
    ReportText report = testing::report_from(states);
    scanned.message = fatal_message([&] {
      scanned.states = scan_conflicts(grammar, layout, report, [&](const Conflict& conflict) {
        scanned.conflicts.push_back(conflict);
      });
    });
  }
  ReportText report = testing::report_from(states);
  int records = 0;
  HeldScan held =
      scan_holding_conflicts(grammar, layout, report, [&](const StateLine&) { ++records; });
  Scanned handed;
  handed.message = fatal_message([&] {
    handed.states =
        hand_over(held, [&](const Conflict& conflict) { handed.conflicts.push_back(conflict); });
  });
  EXPECT_EQ(scanned.message, handed.message);
  EXPECT_EQ(scanned.conflicts.size(), handed.conflicts.size());
  for (std::size_t k = 0; k < std::min(scanned.conflicts.size(), handed.conflicts.size()); ++k) {
    EXPECT_EQ(scanned.conflicts[k].state_line, handed.conflicts[k].state_line);
    EXPECT_EQ(scanned.conflicts[k].token_name, handed.conflicts[k].token_name);
    EXPECT_EQ(scanned.conflicts[k].reduce.ruleno, handed.conflicts[k].reduce.ruleno);
    EXPECT_EQ(scanned.conflicts[k].items.size(), handed.conflicts[k].items.size());
  }
  if (scanned.message.empty()) {
    EXPECT_EQ(scanned.states.opened, handed.states.opened);
    EXPECT_EQ(scanned.states.with_conflicts, handed.states.with_conflicts);
  }
  // Every record reaches the model, those after the line the scan ends at too.
  ReportText again = testing::report_from(states);
  EXPECT_EQ(static_cast<int>(read_state_lines(layout, again).size()), records);
  return scanned;
}

TEST(ConflictScan, HandsOverEachConflictWithTheStatesItems) {
  Grammar grammar = sample_grammar();
  const std::string text =
      "State 9\n"
      "\n"
      "    6 exp: exp \xe2\x80\xa2 '+' exp\n"
      "    6    | exp '+' exp \xe2\x80\xa2  ['+', $end]\n"
      "    6 exp: \xe2\x80\xa2 exp '+' exp\n"  // a closure item, passed over
      "\n"
      "    '+'  shift, and go to state 7\n"
      "    $end  reduce using rule 6 (exp)\n"
      "\n"
      "    '+'       [reduce using rule 6 (exp)]\n"
      "    $end      [reduce using rule 7 (e)]\n"
      "    \"two  spaces\"  [reduce using rule 7 (e)]\n"  // nothing recorded: no conflict
      "    $default  reduce using rule 6 (exp)\n"
      "\n"
      "    shift/reduce conflict on token '+':\n"
      "    '+'  shift, and go to state 7\n"
      "    '+'       [reduce using rule 6 (exp)]\n";
  Scanned scanned = scan(grammar, Layout::kColonRules, text);
  EXPECT_EQ("", scanned.message);
  EXPECT_EQ(std::vector<int>{9}, scanned.states.opened);
  EXPECT_EQ(std::vector<int>{9}, scanned.states.with_conflicts);
  ASSERT_EQ(2u, scanned.conflicts.size());
  const Conflict& shift = scanned.conflicts[0];
  EXPECT_EQ(ConflictKind::kShiftReduce, shift.kind);
  EXPECT_EQ(9, shift.state);
  EXPECT_EQ("'+'", shift.token_name);
  EXPECT_EQ(6, shift.reduce.ruleno);
  EXPECT_EQ("exp", shift.reduce.nonterm);
  ASSERT_EQ(2u, shift.items.size());
  EXPECT_EQ(1, shift.items[0].dot);
  EXPECT_EQ(grammar.symbol_index.at("'+'"), shift.items[0].symbol);
  EXPECT_TRUE(shift.items[1].completed);
  const Conflict& reduce = scanned.conflicts[1];
  EXPECT_EQ(ConflictKind::kReduceReduce, reduce.kind);
  EXPECT_EQ(7, reduce.reduce.ruleno);
  EXPECT_EQ(6, reduce.recorded.ruleno);
  EXPECT_EQ("exp", reduce.recorded.nonterm);
}

// What is no state line leaves the actions in the state before, so that the second shift of
// the token is fatal; and the other strict checks of a scan.
// A bracketed reduce beside the token's goto (the old layouts shift the end token so) marks its
// state as one with a conflict, and hands none over; alone, it marks nothing.
TEST(ConflictScan, AGotoBesideABracketedReduceMarksTheState) {
  Grammar grammar = make_grammar({"x"}, {"s"}, {"s: x"});
  Scanned scanned = scan(grammar, Layout::kRuleLines,
                         "state 1\n\n    $\tgo to state 2\n    $\t[reduce using rule 1 (s)]\n"
                         "state 2\n\n    x\t[reduce using rule 1 (s)]\n");
  EXPECT_EQ("", scanned.message);
  EXPECT_TRUE(scanned.conflicts.empty());
  EXPECT_EQ((std::vector<int>{1, 2}), scanned.states.opened);
  EXPECT_EQ(std::vector<int>{1}, scanned.states.with_conflicts);
}

TEST(ConflictScan, StrictChecksEndTheScan) {
  Grammar grammar = sample_grammar();
  const std::string state1 =
      "state 1\n\n    6 exp: exp . '+' exp\n\n    '+'  shift, and go to state 3\n";
  for (const char* line : {"State 2 ", "state -2", "States 2", "State", "State 2x"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ("Action type is known for shift?!\n",
              scan(grammar, Layout::kColonRules,
                   state1 + line + "\n\n\n    '+'  shift, and go to state 3\n")
                  .message);
  }
  struct Case {
    Layout layout;
    std::string text;
    const char* message;
  };
  const Case kCases[] = {
      {Layout::kColonRules, state1 + "    '+'  reduce using rule 6 (exp)\n",
       "Action type is known for reduce?!\n"},
      {Layout::kColonRules, state1 + "    '-'  reduce using rule 6 (exp)\n",
       "Failed to look up '-', corrupt bison output?\n"},
      {Layout::kRuleLines,
       "state 1\n\n    '+'\tshift, and go to state 3\n    '+'\tshift, and go to state 3\n",
       "Action type is known for shift?!\n"},
      {Layout::kRuleLines, "state 1\n    x\tshift, and go to state 3\n",
       "Failed to look up x, corrupt bison output?\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.message, scan(grammar, c.layout, c.text).message);
  }
  Grammar empty = make_grammar({"a"}, {"s"}, {});
  EXPECT_EQ("Failed to look up rule 5, corrupt bison output?\n",
            scan(empty, Layout::kRuleLines, "    S  ->  . (rule 5)\n").message);
  EXPECT_EQ("", scan(empty, Layout::kColonRules, "State 1\n\n    3 s: . a\n").message);
}

// An item's dot and the rule table's symbol there: an item without a dot counts as one with
// the dot first, one with a number the table lacks is read against the first rule.
TEST(ConflictScan, ArrowItemsAgainstTheRuleTable) {
  // 2 exp: exp '+' exp   3 line: '\n'   4 e:
  Grammar grammar = make_grammar({"'+'", "'\\n'"}, {"exp", "line", "e"},
                                 {"exp: exp '+' exp", "line: '\\n'", "e:"}, {2, 3, 4});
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
  const Case kCases[] = {
      {"    exp  ->  exp . '+' exp   (rule 2)", 2, 1, plus, false},
      {"    exp  ->  exp '+' exp .   (rule 2)", 2, 3, kNone, true},
      {"    line  ->  . '\\n'   (rule 3)", 3, 0, newline, false},
      {"    exp  ->  a b . c   (rule 2)", 2, 2, exp, false},        // names on the line unread
      {"    exp  ->  .x . y   (rule 2))", 2, 1, plus, false},       // ".x" is a name
      {"    exp  ->  exp '+' exp   (rule 2)", 2, 0, exp, false},    // no dot: dot first
      {"    exp  ->  a b c d . e   (rule 2)", 2, 4, kNone, false},  // dot past the rule
      {"    e  ->  .   (rule 4)", 4, 0, kNone, true},               // empty rule
      {"    e  ->   (rule 4)", 4, 0, kNone, true},
      {"    x  ->  y . z  (rule 99)", 99, 1, plus, false},  // unknown number: index 0
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    Scanned scanned =
        scan(grammar, Layout::kRuleLines,
             std::string("state 1\n\n") + c.line +
                 "\n    '+'\tshift, and go to state 3\n    '+'\t[reduce using rule 2 (exp)]\n");
    ASSERT_EQ(1u, scanned.conflicts.size()) << scanned.message;
    const std::vector<StateItem>& items = scanned.conflicts[0].items;
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(c.ruleno, items[0].ruleno);
    EXPECT_EQ(c.dot, items[0].dot);
    EXPECT_EQ(c.symbol, items[0].symbol);
    EXPECT_EQ(c.completed, items[0].completed);
  }
}

}  // namespace
}  // namespace lrexplain

#include "automaton/automaton.h"

#include <string>

#include "gtest/gtest.h"
#include "testing/mini_reports.h"

namespace lrexplain {
namespace {

using testing::grammar_of_report;

int symbol(const Grammar& grammar, const std::string& name) {
  return grammar.symbol_index.at(name);
}

int rule_number(const Grammar& grammar, int index) { return grammar.rules[index].number; }

// The report's grammar (into `grammar`) and its parser model.
Automaton automaton_of(const std::string& report, Grammar& grammar) {
  Layout layout;
  grammar = grammar_of_report(report, layout);
  return testing::automaton_of_report(report, grammar, layout);
}

// The same parser in every layout: the states, their actions and defaults (not the bracketed
// action that lost), the nonassociative error, the end token's shifts and the acceptance.
TEST(ReadAutomaton, TheSameTablesInEveryLayout) {
  struct Case {
    const char* name;
    const char* report;
    const char* end;
    int accepting;  // the state with "$default accept"
    int states;
  };
  const Case kCases[] = {{"1.28", testing::kMiniOld, "$", 13, 14},
                         {"1.35", testing::kMiniNumbered, "$", 13, 14},
                         {"3.8", testing::kMiniColon, "$end", 7, 13}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Grammar grammar;
    Automaton automaton = automaton_of(c.report, grammar);
    ASSERT_TRUE(automaton.usable);
    ASSERT_EQ(c.states, static_cast<int>(automaton.states.size()));
    EXPECT_EQ(symbol(grammar, c.end), automaton.end_token);
    EXPECT_EQ(symbol(grammar, "error"), automaton.error_token);
    int if_token = symbol(grammar, "IF");
    int else_token = symbol(grammar, "ELSE");
    EXPECT_EQ(1, transition(automaton, 0, if_token));
    EXPECT_EQ(3, transition(automaton, 0, symbol(grammar, "s")));
    EXPECT_EQ(4, transition(automaton, 1, symbol(grammar, "e")));
    EXPECT_EQ(kNone, transition(automaton, 2, if_token));
    EXPECT_EQ(7, transition(automaton, 3, automaton.end_token));
    // State 5: ELSE shifts, its reduction lost; everything else reduces rule 1.
    Action on_else = action_of(automaton, 5, else_token);
    EXPECT_EQ(ActionKind::kShift, on_else.kind);
    EXPECT_EQ(9, on_else.target);
    Action on_end = action_of(automaton, 5, automaton.end_token);
    EXPECT_EQ(ActionKind::kReduce, on_end.kind);
    EXPECT_EQ(1, rule_number(grammar, on_end.target));
    // A state without a default reduction errs on what it does not list.
    EXPECT_EQ(ActionKind::kError, action_of(automaton, 8, if_token).kind);
    EXPECT_EQ(ActionKind::kError, action_of(automaton, 11, symbol(grammar, "'<'")).kind);
    EXPECT_EQ(ActionKind::kReduce, action_of(automaton, 11, if_token).kind);
    EXPECT_EQ(ActionKind::kAccept, action_of(automaton, c.accepting, automaton.end_token).kind);
    // Items: the rule and the count of symbols before the dot.
    ASSERT_EQ(2u, automaton.states[5].items.size());
    EXPECT_EQ(2, rule_number(grammar, automaton.states[5].items[1].rule));
    EXPECT_EQ(2, automaton.states[5].items[1].dot);
    ASSERT_EQ(1u, automaton.states[8].items.size());
    EXPECT_EQ(5, rule_number(grammar, automaton.states[8].items[0].rule));
    EXPECT_EQ(2, automaton.states[8].items[0].dot);
  }
}

// Whatever the state section holds, the reader gives a model; one it cannot trust is unusable.
TEST(ReadAutomaton, DamagedStateSectionsGiveAnUnusableModel) {
  std::string report = testing::kMiniColon;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = report;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* name;
    std::string report;
    bool usable;
  };
  const Case kCases[] = {
      {"as printed", report, true},
      {"no states", report.substr(0, report.find("State 0\n")), false},
      {"states out of order", replaced("State 1\n", "State 4\n"), false},
      {"target out of range", replaced("go to state 12", "go to state 99"), false},
      {"unknown token", replaced("    '!'  shift", "    '?'  shift"), false},
      {"unknown rule", replaced("reduce using rule 6 (e)", "reduce using rule 60 (e)"), false},
      {"counterexample text passed over",
       replaced("    $default  reduce using rule 1 (s)\n",
                "    $default  reduce using rule 1 (s)\n\n"
                "    shift/reduce conflict on token ELSE:\n"
                "    X  shift, and go to state 99\n"),
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Grammar grammar;
    Automaton automaton = automaton_of(c.report, grammar);
    EXPECT_EQ(c.usable, automaton.usable);
  }
}

// The arrow layouts' scan takes a phrase anywhere in a line, and the line right after a state
// line; the model takes neither: a shift to a state out of range there leaves it usable.
TEST(ReadAutomaton, ArrowLinesThatOnlyTheScanReads) {
  std::string report = testing::kMiniOld;
  struct Case {
    const char* name;
    const char* after;  // put right after "state 5\n"
    bool usable;
  };
  const Case kCases[] = {
      {"read where it belongs", "\n    X\tshift, and go to state 99\n", false},
      {"right after the state line", "    X\tshift, and go to state 99\n", true},
      {"a phrase after other text", "\n    X\tnote: shift, and go to state 99\n", true},
      {"a line with an arrow", "\n    X -> X . (rule 3) shift, and go to state 99\n", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string text = report;
    text.replace(text.find("state 5\n\n"), 9, std::string("state 5\n") + c.after);
    Grammar grammar;
    EXPECT_EQ(c.usable, automaton_of(text, grammar).usable);
  }
}

}  // namespace
}  // namespace lrexplain

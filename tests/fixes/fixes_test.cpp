// The fixes' pieces on small hand-made tables: the precedence read from resolution lines,
// Bison's counts of the conflicts, the effect of a precedence edit on every conflict, and the
// %dprec that a GLR parser's choice between two parses takes.
#include <string>
#include <vector>

#include "fixes/dprec.h"
#include "fixes/effect.h"
#include "fixes/precedence.h"
#include "gtest/gtest.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::make_grammar;

// Five rules, the last one empty. The tests use both numberings: report lines count rules from 1,
// while the tables count from 0, so "rule 3" in a report is index 2, e: '-' e.
Grammar operators() {
  return make_grammar({"'+'", "'*'", "'-'", "'n'"}, {"e", "o"},
                      {"e: e '+' e", "e: e '*' e", "e: '-' e", "e: 'n'", "o:"});
}

int symbol(const Grammar& grammar, const std::string& name) { return lookup_symbol(grammar, name); }

TEST(PrecedenceFromReport, ReadsEveryResolutionLine) {
  Grammar grammar = operators();
  const std::string text =
      "Conflict in state 27 between rule 4 and token 'n' resolved as reduce.\n"
      "    Conflict between rule 1 and token '+' resolved as reduce (%left '+').\n"
      "    Conflict between rule 3 and token '*' resolved as shift ('-' < '*').\n"
      "    Conflict between rule 9 and token '+' resolved as shift ('+' < '*').\n"  // no rule 9
      "    Conflict between rule 2 and token 'x' resolved as an error (%nonassoc 'x').\n";
  KnownPrecedence known = precedence_from_report(grammar, Automaton(), text);
  std::string tokens;
  // Names are collected in symbol order, so the expected string follows the order of declaration
  // and not that of the report lines. The '-' is there only because it stands for rule 3 in "('-'
  // < '*')".
  for (int s = 0; s < grammar.n_symbols(); ++s)
    if (known.token[s]) tokens += grammar.symbols[s].name + " ";
  EXPECT_EQ("'+' '*' '-' 'n' ", tokens);
  // Rules 1 to 4 are each named by a line. Rule 2 counts although its line names a token the
  // grammar lacks, and rule 9 must be passed over without writing outside the table.
  std::vector<char> rules = {1, 1, 1, 1, 0};
  EXPECT_EQ(rules, known.rule);
  EXPECT_EQ(symbol(grammar, "'-'"), known.rule_symbol[2]);
  // "(%left '+')" names only the token, not what gave rule 1 its precedence, so no symbol is
  // recorded for that rule.
  EXPECT_EQ(kNone, known.rule_symbol[0]);
}

// A state that shifts the token and keeps the reductions by the rules (rule indices) bracketed.
ParserState shifting(int token, const std::vector<int>& rules) {
  ParserState state;
  state.actions.push_back({token, ActionKind::kShift, 0});
  for (int rule : rules) state.bracketed.push_back({token, ActionKind::kReduce, rule});
  return state;
}

TEST(TakeCensus, CountsAsBisonDoes) {
  Grammar grammar = operators();
  Automaton automaton;
  automaton.states.push_back(shifting(symbol(grammar, "'+'"), {0, 4}));
  ParserState reducing;  // 'n' reduces by rule 4 over rules 2 and 1
  reducing.actions.push_back({symbol(grammar, "'n'"), ActionKind::kReduce, 3});
  reducing.bracketed.push_back({symbol(grammar, "'n'"), ActionKind::kReduce, 1});
  reducing.bracketed.push_back({symbol(grammar, "'n'"), ActionKind::kReduce, 0});
  automaton.states.push_back(reducing);
  automaton.usable = true;
  ConflictCensus census = take_census(grammar, automaton);
  ASSERT_EQ(1u, census.shift_points.size());
  EXPECT_EQ((std::vector<int>{0, 4}), census.shift_points[0].rules);
  // The shift stands against two reductions but is one shift/reduce conflict, since these are
  // counted by state and token.
  EXPECT_EQ(1, census.total_sr);
  EXPECT_EQ(3, census.total_rr);  // one for the shift's two reductions, two for the three
  // Rule counts are taken per reduction, so both reductions against the one shift get 1 and the
  // sum may exceed the total.
  EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1}), census.rule_sr);
  // Each reduction counts the others on the same token. Index 0 meets one rival in the first state
  // and two in the second, which makes 3; index 4 meets only one.
  EXPECT_EQ((std::vector<int>{3, 2, 0, 2, 1}), census.rule_rr);
}

TEST(EffectOf, ResolvesAsBisonWould) {
  Grammar grammar = operators();
  int plus = symbol(grammar, "'+'"), times = symbol(grammar, "'*'");
  ConflictCensus census;
  census.shift_points = {{5, plus, {0}}, {6, times, {0}}, {7, plus, {1}}, {8, plus, {0, 4}}};
  KnownPrecedence none = no_precedence(grammar);
  KnownPrecedence rule_two = none;
  rule_two.rule[1] = 1;
  struct Case {
    const char* what;
    const KnownPrecedence& known;
    PrecedenceEdit edit;
    std::vector<Spot> resolved;
    std::vector<Spot> changed;
    bool unclean;
  };
  const Case kCases[] = {
      {"right: the shift stays, and the empty rule keeps its conflict beside it",
       none,
       {Placement::kTop, {{"%right", plus}}, kNone, kNone, {}, false},
       {{5, plus}, {8, plus}},
       {},
       true},
      {"left: reductions, one of them now against the empty rule's",
       none,
       {Placement::kTop, {{"%left", plus}}, kNone, kNone, {}, false},
       {{5, plus}, {8, plus}},
       {{5, plus}, {8, plus}},
       true},
      {"two levels: equal %precedence stays a conflict",
       none,
       {Placement::kTop, {{"%precedence", plus}, {"%precedence", times}}, kNone, kNone, {}, false},
       {{6, times}, {7, plus}},
       {{7, plus}},
       false},
      {"below the rule the grammar has a level for",
       rule_two,
       {Placement::kBottom, {{"%precedence", plus}}, kNone, kNone, {}, false},
       {{7, plus}},
       {{7, plus}},
       false},
      {"above it",
       rule_two,
       {Placement::kTop, {{"%precedence", plus}}, kNone, kNone, {}, false},
       {{7, plus}},
       {},
       false},
      {"%prec gives the rule the token's level, and no token without one is resolved",
       none,
       {Placement::kTop, {{"%right", times}}, 0, times, {}, false},
       {{6, times}},
       {},
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EditEffect effect = effect_of(grammar, c.known, census, c.edit);
    EXPECT_EQ(c.resolved, effect.resolved);
    EXPECT_EQ(c.changed, effect.changed);
    EXPECT_EQ(c.unclean, effect.unclean);
  }
}

// What the two rules of e carry (the losing way's, then the deterministic parse's) and the
// advice: the %dprec to add, or the parse their own %dprec or %merge choose.
TEST(DprecAdvice, FollowsWhatTheRulesCarry) {
  Grammar grammar = make_grammar({"ID"}, {"e", "a", "b"}, {"e: a", "e: b", "a: ID", "b: ID"});
  struct Case {
    RuleModifiers lost, won;
    DprecKind kind;
    int add_lost, add_won, chosen;
  };
  const Case kCases[] = {
      {{0, ""}, {0, ""}, DprecKind::kAdd, 1, 2, 1},
      {{0, ""}, {3, ""}, DprecKind::kAdd, 1, 0, 1},      // below the other's own
      {{0, ""}, {1, ""}, DprecKind::kNothing, 0, 0, 1},  // nothing below 1
      {{3, ""}, {0, ""}, DprecKind::kAdd, 0, 4, 1},      // above the other's own
      {{1, ""}, {2, ""}, DprecKind::kChosen, 0, 0, 1},
      {{2, ""}, {1, ""}, DprecKind::kChosen, 0, 0, 0},
      {{2, ""}, {2, ""}, DprecKind::kNothing, 0, 0, 1},  // a changed value would clash elsewhere
      {{0, "f"}, {0, "f"}, DprecKind::kMerged, 0, 0, 1},
      {{2, "f"}, {1, "f"}, DprecKind::kChosen, 0, 0, 0},  // %dprec before %merge
      {{0, "f"}, {0, "g"}, DprecKind::kNothing, 0, 0, 1},
      {{0, "f"}, {0, ""}, DprecKind::kNothing, 0, 0, 1},  // a %dprec would stop it merging
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.lost.dprec) + c.lost.merge + " " + std::to_string(c.won.dprec) +
                 c.won.merge);
    ParseMeeting meeting{symbol(grammar, "e"), {1, 0}, {c.lost, c.won}, true};
    DprecAdvice advice = dprec_advice(grammar, meeting);
    EXPECT_EQ(c.kind, advice.kind);
    EXPECT_EQ(c.add_lost, advice.add[0]);
    EXPECT_EQ(c.add_won, advice.add[1]);
    EXPECT_EQ(c.chosen, advice.chosen);
  }
  // Where the parses differ elsewhere too, or meet by one rule, nothing is said.
  ParseMeeting elsewhere{symbol(grammar, "e"), {1, 0}, {}, false};
  EXPECT_EQ(DprecKind::kNothing, dprec_advice(grammar, elsewhere).kind);
  ParseMeeting one_rule{symbol(grammar, "e"), {0, 0}, {}, true};
  EXPECT_EQ(DprecKind::kNothing, dprec_advice(grammar, one_rule).kind);
}

}  // namespace
}  // namespace lrexplain

#include "explain/trials.h"

#include <string>
#include <tuple>
#include <vector>

#include "gtest/gtest.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::make_grammar;
using Tuple = std::tuple<int, int, int, int, bool>;

std::vector<Tuple> walk_of(const Grammar& grammar, int first, int second) {
  RuleScans scans;
  compute_rule_scans(grammar, scans);
  std::vector<Trial> trials;
  append_walk(grammar, scans, first, second, trials);
  std::vector<Tuple> tuples;
  for (const Trial& t : trials) {
    tuples.emplace_back(t.pos1, t.pos2, t.scan_end1, t.scan_end2, t.anchored);
  }
  return tuples;
}

TEST(AppendWalk, AlignsByTotalLengthThenFirstPositionUpToTheFirstAnchoredMismatch) {
  Grammar grammar = make_grammar(
      {"a", "c", "d", "e"}, {"X", "B", "N", "M"},
      {"X: a B c", "X: a d", "B:", "X: N N N", "X: a c e", "N:", "X: M", "M:", "X:", "X: d c e"});
  struct Case {
    int first;
    int second;
    std::vector<Tuple> trials;
  };
  const Case kCases[] = {
      // a against a goes on; B is nullable; c against d stops the walk.
      {0, 1, {{0, 0, 2, 1, true}, {1, 1, 2, 2, false}, {2, 1, 3, 2, true}}},
      {1, 0, {{0, 0, 1, 2, true}, {1, 1, 2, 2, false}, {1, 2, 2, 3, true}}},
      // No nullable symbols: the diagonal, up to d against c.
      {1, 4, {{0, 0, 1, 1, true}, {1, 1, 2, 2, true}}},
      // a against d at once: one trial.
      {4, 9, {{0, 0, 1, 1, true}}},
      // Three nullable symbols against three others: six trials, none anchored.
      {3,
       4,
       {{0, 0, 3, 1, false},
        {1, 0, 3, 1, false},
        {1, 1, 3, 2, false},
        {2, 0, 3, 1, false},
        {2, 1, 3, 2, false},
        {2, 2, 3, 3, false}}},
      // All nullable on both sides: every pair of positions.
      {3, 6, {{0, 0, 3, 1, false}, {1, 0, 3, 1, false}, {2, 0, 3, 1, false}}},
      {8, 0, {}},
      {0, 8, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.first) + " against " + std::to_string(c.second));
    EXPECT_EQ(c.trials, walk_of(grammar, c.first, c.second));
  }
}

TEST(CheckTokenMatch, FindsTheFirstPositionOrGoesThroughTheLeftHandSide) {
  // 1 S: T x   2 T: A   3 T: B   4 A: a   5 B: a   6 U: P q y   7 P:   8 Q: q
  Grammar grammar =
      make_grammar({"x", "a", "q", "y"}, {"S", "T", "A", "B", "U", "P", "Q"},
                   {"S: T x", "T: A", "T: B", "A: a", "B: a", "U: P Q y", "P:", "Q: q"});
  Relations relations = testing::build_relations(grammar);
  int x = 0;
  int q = 2;
  using Kind = TokenMatch::Kind;
  struct Case {
    int rule;
    int token;
    int first;
    int last;
    Kind kind;
    int pos;
  };
  const Case kCases[] = {
      {1, x, 1, 1, Kind::kAfterRule, kNone},  // past the end of T: A; x follows T in rule 1
      {0, x, 1, 1, Kind::kAtSymbol, 1},       // x itself at position 1
      {0, q, 2, 2, Kind::kNoMatch, kNone},    // past the end of S: nothing follows S
      {5, q, 0, 9, Kind::kAtSymbol, 1},       // q starts Q at position 1; last lowered to the end
      {5, q, 2, 1, Kind::kNoMatch, kNone},    // first beyond last
      {5, x, 0, 2, Kind::kNoMatch, kNone},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rule);
    TokenMatch match =
        check_token_match(relations, grammar.rules[c.rule], c.token, c.first, c.last);
    EXPECT_EQ(c.kind, match.kind);
    EXPECT_EQ(c.pos, match.pos);
    EXPECT_EQ(c.kind != Kind::kNoMatch, match.found());
  }
}

TEST(CheckTokenMatch, MatchAfterTheRuleWhateverTheWitnessRuleNumber) {
  for (int number : {0, -5, 7}) {
    SCOPED_TRACE(number);
    Grammar grammar = make_grammar({"x", "a"}, {"S", "T"}, {"S: T x", "T: a"}, {number, 9});
    Relations relations = testing::build_relations(grammar);
    TokenMatch match = check_token_match(relations, grammar.rules[1], 0, 1, 1);
    EXPECT_EQ(TokenMatch::Kind::kAfterRule, match.kind);
  }
}

}  // namespace
}  // namespace lrexplain

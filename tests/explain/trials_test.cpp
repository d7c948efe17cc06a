#include "explain/trials.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "relations/adjacency.h"
#include "relations/start_end.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::make_grammar;
using Tuple = std::tuple<int, int, int, int, int>;

std::vector<Tuple> trials_of(const Grammar& grammar, int first, int second) {
  std::vector<Trial> trials;
  build_trials_vector(grammar, grammar.rules[first], grammar.rules[second], trials);
  std::vector<Tuple> tuples;
  for (const Trial& t : trials) {
    tuples.emplace_back(t.pos1, t.pos2, t.scan_end1, t.scan_end2, t.anchored);
  }
  return tuples;
}

TEST(BuildTrialsVector, AlignsByTotalLengthThenFirstPosition) {
  Grammar grammar =
      make_grammar({"a", "c", "d", "e"}, {"X", "B", "N", "M"},
                   {"X: a B c", "X: a d", "B:", "X: N N N", "X: a c e", "N:", "X: M", "M:", "X:"});
  struct Case {
    int first;
    int second;
    std::vector<Tuple> trials;
  };
  const Case kCases[] = {
      {0, 1, {{0, 0, 2, 1, 1}, {1, 1, 2, 2, 0}, {2, 1, 3, 2, 1}}},
      {1, 0, {{0, 0, 1, 2, 1}, {1, 1, 2, 2, 0}, {1, 2, 2, 3, 1}}},
      // No nullable symbols: the diagonal only.
      {1, 4, {{0, 0, 1, 1, 1}, {1, 1, 2, 2, 1}}},
      // Three nullable symbols against three others: six trials, as many as there are.
      {3,
       4,
       {{0, 0, 3, 1, 0},
        {1, 0, 3, 1, 0},
        {1, 1, 3, 2, 0},
        {2, 0, 3, 1, 0},
        {2, 1, 3, 2, 0},
        {2, 2, 3, 3, 0}}},
      // All nullable on both sides: every pair of positions, none anchored.
      {3, 6, {{0, 0, 3, 1, 0}, {1, 0, 3, 1, 0}, {2, 0, 3, 1, 0}}},
      {8, 0, {}},
      {0, 8, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.first) + " against " + std::to_string(c.second));
    EXPECT_EQ(c.trials, trials_of(grammar, c.first, c.second));
  }
  EXPECT_EQ(3, max_nrhs(grammar));
}

TEST(CheckTokenMatch, FindsTheFirstPositionOrGoesThroughTheLeftHandSide) {
  // 1 S: T x   2 T: A   3 T: B   4 A: a   5 B: a   6 U: P q y   7 P:   8 Q: q
  Grammar grammar =
      make_grammar({"x", "a", "q", "y"}, {"S", "T", "A", "B", "U", "P", "Q"},
                   {"S: T x", "T: A", "T: B", "A: a", "B: a", "U: P Q y", "P:", "Q: q"});
  Relations relations = testing::build_relations(grammar);
  int x = 0;
  int q = 2;
  struct Case {
    int rule;
    int token;
    int first;
    int last;
    int match;
  };
  const Case kCases[] = {
      {1, x, 1, 1, -1},  // past the end of T: A; x follows T in rule 1
      {0, x, 1, 1, 2},   // x itself at position 1
      {0, q, 2, 2, 0},   // past the end of S: nothing follows S
      {5, q, 0, 9, 2},   // q starts Q at position 1; last lowered to the end
      {5, q, 2, 1, 0},   // first beyond last
      {5, x, 0, 2, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(c.match, check_token_match(grammar, relations, grammar.rules[c.rule], c.token,
                                         c.first, c.last));
  }
}

TEST(CheckTokenMatch, MatchThroughTheLeftHandSideIsNegativeForAnyRuleNumber) {
  // The witness is rule "S: T x", numbered `number`; a number below 1 still reads as -1.
  const std::pair<int, int> kCases[] = {{0, -1}, {-5, -1}, {7, -7}, {1, -1}};
  for (const auto& [number, expected] : kCases) {
    SCOPED_TRACE(number);
    Grammar grammar = make_grammar({"x", "a"}, {"S", "T"}, {"S: T x", "T: a"}, {number, 9});
    Relations relations = testing::build_relations(grammar);
    EXPECT_EQ(expected, check_token_match(grammar, relations, grammar.rules[1], 0, 1, 1));
  }
}

}  // namespace
}  // namespace lrexplain

/*
 * Pins the exact text printed for rules and for the chains of rules that put one symbol at the
 * start or end of another, and checks the chain walk against a plain reference. The printing tests
 * build a small grammar, derive its relations where a chain is wanted and compare the captured
 * output, so indents and numbers count. Symbols are passed by index: tokens from 0, then two
 * further indices, then the nonterminals in the order given, so with two tokens the first
 * nonterminal is 4.
 */
#include "explain/chains.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "gtest/gtest.h"
#include "relations/adjacency.h"
#include "relations/start_end.h"
#include "testing/capture.h"
#include "testing/grammar_builder.h"
#include "testing/random_grammar.h"

namespace lrexplain {
namespace {

using testing::make_grammar;
using testing::output_of;

const auto build = testing::build_relations;

TEST(PrintRule, NumbersPositionsMarksNullablesAndTheDot) {
  // T has an empty rule, so it is printed in parentheses.
  Grammar grammar = make_grammar({"'+'"}, {"E", "T", "A"}, {"E: E '+' T", "T:", "A:"});
  // The rule has 3 symbols: a dot at 2 stands before the last, at 3 after it, and 4 or -1 prints
  // none. The rule is given by an index from 0, while the chains below print numbers from 1.
  const std::pair<int, const char*> kCases[] = {
      {0, "E -> [0:] E [1:] '+' [2:] (T)"},   {2, "E -> [0:] E [1:] '+' . [2:] (T)"},
      {3, "E -> [0:] E [1:] '+' [2:] (T) ."}, {4, "E -> [0:] E [1:] '+' [2:] (T)"},
      {-1, "E -> [0:] E [1:] '+' [2:] (T)"},
  };
  for (const auto& [dot, text] : kCases) {
    EXPECT_EQ(text, output_of([&] { print_rule(grammar, 0, dot); }));
  }
  EXPECT_EQ("A -> /* empty */", output_of([&] { print_rule(grammar, 2, 1); }));
}

// The last argument is the indent, and a chain from a symbol to itself prints nothing.
TEST(ShowStartDerivation, PrintsFromTheTargetDownToTheToken) {
  Grammar grammar = make_grammar({"a", "b"}, {"S", "A", "B"}, {"S: A B", "A:", "A: a", "B: b"});
  Relations relations = build(grammar);
  EXPECT_EQ(
      "    [A] occurs at the start of [S] (rule 1 : S -> [0:] (A) [1:] B)\n"
      "    [a] occurs at the start of [A] (rule 3 : A -> [0:] a)\n",
      output_of([&] { show_start_derivation(grammar, relations, 0, 4, 4); }));
  EXPECT_EQ("[b] occurs at the start of [B] (rule 4 : B -> [0:] b)\n",
            output_of([&] { show_start_derivation(grammar, relations, 1, 6, 0); }));
  EXPECT_EQ("", output_of([&] { show_start_derivation(grammar, relations, 5, 5, 4); }));
}

// Z -> Y, Y -> S, X -> S, S -> X, S -> t: the table walk from t toward Z goes t, S, X, S, ...
// and would never end; the chain printed is the shortest one over the direct pairs.
TEST(ShowStartDerivation, ChainThroughACycleIsFoundBreadthFirst) {
  // With one token the nonterminals start at 3: Z is 3, Y 4, X 5 and S 6.
  Grammar grammar =
      make_grammar({"t"}, {"Z", "Y", "X", "S"}, {"Z: Y", "Y: S", "X: S", "S: X", "S: t"});
  Relations relations = build(grammar);
  EXPECT_EQ(
      "  [Y] occurs at the start of [Z] (rule 1 : Z -> [0:] Y)\n"
      "  [S] occurs at the start of [Y] (rule 2 : Y -> [0:] S)\n"
      "  [t] occurs at the start of [S] (rule 5 : S -> [0:] t)\n",
      output_of([&] { show_start_derivation(grammar, relations, 0, 3, 2); }));
  // Toward X the table walk ends by itself: t, S, X.
  EXPECT_EQ(
      "[S] occurs at the start of [X] (rule 3 : X -> [0:] S)\n"
      "[t] occurs at the start of [S] (rule 5 : S -> [0:] t)\n",
      output_of([&] { show_start_derivation(grammar, relations, 0, 5, 0); }));
}

// The end chain starts at the token and climbs, the reverse of the order in which the start
// derivation prints its lines.
TEST(ShowEndChain, WalksUpwardsInTheOrderOfTheWalk) {
  Grammar grammar = make_grammar({"';'", "NUM"}, {"stmt", "expr", "term"},
                                 {"stmt: expr ';'", "expr: term", "term: NUM"});
  Relations relations = build(grammar);
  EXPECT_EQ(
      "  [NUM] occurs at end of [term] (rule 3 : term -> [0:] NUM)\n"
      "  [term] occurs at end of [expr] (rule 2 : expr -> [0:] term)\n",
      output_of([&] { show_end_chain(grammar, relations, 1, 5, "occurs at end of"); }));
}

// The table walk with the set of the symbols it has passed, as a walk is defined.
bool walk_with_set(const Grammar& grammar, const Relations& relations, Direction direction,
                   int from, int to, std::vector<ChainStep>& steps) {
  // `from` counts as passed at the outset, so coming back to it ends the walk too. When `from`
  // equals `to` the loop does not run, and the walk succeeds with no steps.
  std::unordered_set<int> passed{from};
  for (int c = from; c != to;) {
    int rule = direction == Direction::kStart ? relations.start(c, to) : relations.end(c, to);
    if (rule == kNone) return false;
    // The step is stored before the check for a repeated symbol, so a walk that comes back leaves
    // steps behind, while one with no rule at its first symbol leaves none. The test below tells
    // the two apart by this.
    steps.push_back(ChainStep{c, rule});
    c = grammar.rules[rule].lhs;
    if (!passed.insert(c).second) return false;
  }
  return true;
}

// Tangled grammars are full of unit cycles and mutual recursion, where walks come back.
TEST(WalkChain, ComesBackExactlyWhenTheWalkWithASetDoes) {
  int came_back = 0;
  for (int seed = 1; seed <= 60; ++seed) {
    // The second argument varies with the seed from 5 to 44, and the same seed is named in the
    // failure message so that a case can be run again.
    Grammar grammar = testing::random_grammar(seed, 5 + seed % 40, testing::GrammarStyle::kTangled);
    Relations relations = build(grammar);
    for (Direction direction : {Direction::kStart, Direction::kEnd}) {
      for (int from = 0; from < grammar.n_symbols(); ++from) {
        for (int to = 0; to < grammar.n_symbols(); ++to) {
          std::vector<ChainStep> expected;
          std::vector<ChainStep> actual;
          bool walked = walk_with_set(grammar, relations, direction, from, to, expected);
          // Every ordered pair of symbols is tried in both directions, a symbol with itself
          // included. The steps are compared only where the walk arrives.
          ASSERT_EQ(walked, walk_chain(grammar, relations, direction, from, to, actual))
              << "seed " << seed << ", from " << from << " to " << to;
          if (!walked) {
            came_back += !expected.empty();
            continue;
          }
          // Equal sizes are asserted first because the loop indexes both lists.
          ASSERT_EQ(expected.size(), actual.size());
          for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(expected[k].symbol, actual[k].symbol);
            EXPECT_EQ(expected[k].rule, actual[k].rule);
          }
        }
      }
    }
  }
  // Guards against an empty success: if the random grammars hardly ever led a walk astray, the
  // agreement above would say little about cycles.
  EXPECT_GE(came_back, 100);
}

}  // namespace
}  // namespace lrexplain

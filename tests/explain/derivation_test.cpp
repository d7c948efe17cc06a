/*
 * Checks the text that the derivation printers write, captured by output_of and compared whole, so
 * spacing and line order count. Each test builds a small grammar, and the chain tests also derive
 * its relations before asking for a path between two symbols. Symbols and rules are passed as
 * indices, while printed rule numbers start at 1.
 */
#include "explain/derivation.h"

#include <string>

#include "gtest/gtest.h"
#include "relations/adjacency.h"
#include "relations/start_end.h"
#include "testing/capture.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::make_grammar;
using testing::output_of;

const auto build = testing::build_relations;

TEST(PrintRule, NumbersPositionsMarksNullablesAndTheDot) {
  Grammar grammar = make_grammar({"'+'"}, {"E", "T", "A"}, {"E: E '+' T", "T:", "A:"});
  // The right-hand side has three symbols, so a dot of 3 stands at the end. Dots 0, 4 and -1 print
  // no dot at all.
  const std::pair<int, const char*> kCases[] = {
      {0, "E -> [0:] E [1:] '+' [2:] (T)"},   {2, "E -> [0:] E [1:] '+' . [2:] (T)"},
      {3, "E -> [0:] E [1:] '+' [2:] (T) ."}, {4, "E -> [0:] E [1:] '+' [2:] (T)"},
      {-1, "E -> [0:] E [1:] '+' [2:] (T)"},
  };
  for (const auto& [dot, text] : kCases) {
    EXPECT_EQ(text, output_of([&] { print_rule(grammar, 0, dot); }));
  }
  // Index 2 is the third rule, whose empty right-hand side has no positions to number.
  EXPECT_EQ("A -> /* empty */", output_of([&] { print_rule(grammar, 2, 1); }));
}

TEST(ShowStartDerivation, PrintsFromTheTargetDownToTheToken) {
  // Nonterminals start two past the last terminal: a is 0, b is 1, S is 4, A is 5, B is 6.
  Grammar grammar = make_grammar({"a", "b"}, {"S", "A", "B"}, {"S: A B", "A:", "A: a", "B: b"});
  Relations relations = build(grammar);
  // The last argument is the indentation. A's empty rule 2 cannot start with a, so rule 3 is
  // cited.
  EXPECT_EQ(
      "    [A] occurs at the start of [S] (rule 1 : S -> [0:] (A) [1:] B)\n"
      "    [a] occurs at the start of [A] (rule 3 : A -> [0:] a)\n",
      output_of([&] { show_start_derivation(grammar, relations, 0, 4, 4); }));
  EXPECT_EQ("[b] occurs at the start of [B] (rule 4 : B -> [0:] b)\n",
            output_of([&] { show_start_derivation(grammar, relations, 1, 6, 0); }));
  // Token and target are the same symbol, so there is no step to print.
  EXPECT_EQ("", output_of([&] { show_start_derivation(grammar, relations, 5, 5, 4); }));
}

// Z -> Y, Y -> S, X -> S, S -> X, S -> t: the table walk from t toward Z goes t, S, X, S, ...
// and would never end; the chain printed is the shortest one over the direct pairs.
TEST(ShowStartDerivation, ChainThroughACycleIsFoundBreadthFirst) {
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

TEST(ShowEndChain, WalksUpwardsInTheOrderOfTheWalk) {
  Grammar grammar = make_grammar({"';'", "NUM"}, {"stmt", "expr", "term"},
                                 {"stmt: expr ';'", "expr: term", "term: NUM"});
  Relations relations = build(grammar);
  // Symbol 5 is expr, where the walk stops, so rule 1 is not printed.
  EXPECT_EQ(
      "  [NUM] occurs at end of [term] (rule 3 : term -> [0:] NUM)\n"
      "  [term] occurs at end of [expr] (rule 2 : expr -> [0:] term)\n",
      output_of([&] { show_end_chain(grammar, relations, 1, 5, "occurs at end of"); }));
}

}  // namespace
}  // namespace lrexplain

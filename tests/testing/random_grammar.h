// tests/testing/random_grammar.h: seeded random grammars for the differential test of the
// relation builders and for the benchmark. A seed and a size always give the same grammar,
// whatever the standard library: only the raw output of std::mt19937 is used, reduced with %.
#pragma once

#include <cstdint>
#include <string>

#include "report/grammar.h"

namespace lrexplain::testing {

enum class GrammarStyle {
  // Small and knotted: nullable chains, rules whose symbols are all nullable, direct and
  // mutual left and right recursion, cycles of unit rules, repeated symbols in a right-hand
  // side, empty rules, duplicated rules, rules out of left-hand side order.
  kTangled,
  // Large and shaped like a real grammar: layers of nonterminals, each with 2 or 3 rules of
  // 1 to 6 symbols drawn mostly from the next layers, some list recursion, some empty rules.
  kRealistic,
};

// A resolved grammar with its nullable marks (built by make_grammar) of exactly n_symbols
// symbols, "$default" and "$" included; n_symbols is at least 5. Terminals are named t0,
// t1, ..., nonterminals N0, N1, ...
Grammar random_grammar(std::uint32_t seed, int n_symbols, GrammarStyle style);

// "lhs: a b c" for a rule ("lhs:" for an empty one), as make_grammar reads it.
std::string rule_text(const Rule& rule);

}  // namespace lrexplain::testing

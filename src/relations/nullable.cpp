/*
 * Repeats passes over the rules until one finds no new nullable symbol, since a rule may depend on
 * later ones.
 */
#include "relations/nullable.h"

#include <algorithm>

namespace lrexplain {

namespace {

bool all_nullable(const Grammar& grammar, const Rule& rule) {
  // True for an empty right-hand side, which seeds the first pass.
  return std::all_of(rule.rhs.begin(), rule.rhs.end(),
                     [&](int symbol) { return grammar.nullable(symbol); });
}

}  // namespace

void find_epsilons(Grammar& grammar) {
  for (Symbol& symbol : grammar.symbols) symbol.eps_rule = kNone;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int r = 0; r < grammar.n_rules(); ++r) {
      const Rule& rule = grammar.rules[r];
      // Passing over symbols already nullable keeps their first rule and lets the loop end.
      if (grammar.nullable(rule.lhs) || !all_nullable(grammar, rule)) continue;
      grammar.symbols[rule.lhs].eps_rule = r;
      changed = true;
    }
  }
}

}  // namespace lrexplain

#include "relations/nullable.h"

#include <algorithm>
#include <utility>
#include <vector>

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

int find_derivation_cycle(const Grammar& grammar) {
  // The edges A -> B of the rules A: x B y with x and y nullable; a cycle of them is a
  // derivation of A from A alone. Depth first, iterative, with the usual three colours.
  int n = grammar.n_symbols();
  std::vector<std::vector<int>> edges(n);
  for (const Rule& rule : grammar.rules) {
    if (rule.lhs < 0) continue;
    int not_nullable = 0;
    for (int symbol : rule.rhs) not_nullable += grammar.nullable(symbol) ? 0 : 1;
    for (int symbol : rule.rhs) {
      bool others = not_nullable == (grammar.nullable(symbol) ? 0 : 1);
      if (grammar.symbols[symbol].is_nonterm && others) edges[rule.lhs].push_back(symbol);
    }
  }
  std::vector<char> colour(n, 0);  // 0 unseen, 1 on the path, 2 done
  for (int root = 0; root < n; ++root) {
    if (colour[root] != 0) continue;
    std::vector<std::pair<int, std::size_t>> path{{root, 0}};
    colour[root] = 1;
    while (!path.empty()) {
      auto& [node, next] = path.back();
      if (next == edges[node].size()) {
        colour[node] = 2;
        path.pop_back();
        continue;
      }
      int to = edges[node][next++];
      if (colour[to] == 1) return to;
      if (colour[to] == 0) {
        colour[to] = 1;
        path.push_back({to, 0});
      }
    }
  }
  return kNone;
}

}  // namespace lrexplain

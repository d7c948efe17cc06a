#include "testing/reference_lookaheads.h"

#include <vector>

namespace lrexplain::testing {

namespace {

using Goto = std::pair<int, int>;  // (state, nonterminal)
using Sets = std::map<Goto, std::set<int>>;

// The state after the first `count` symbols from `state`, kNone past a missing transition.
int walk_along(const Automaton& automaton, int state, const std::vector<int>& symbols, int count) {
  for (int k = 0; k < count && state != kNone; ++k) {
    state = transition(automaton, state, symbols[k]);
  }
  return state;
}

// The tokens after the dot in the state's items and their closure, and its shifts of tokens.
std::set<int> read_directly(const Grammar& grammar, const Automaton& automaton, int state) {
  std::set<int> tokens;
  std::vector<Item> items = automaton.states[state].items;
  std::set<int> expanded;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Rule& rule = grammar.rules[items[k].rule];
    if (items[k].dot >= rule.nrhs) continue;
    int next = rule.rhs[items[k].dot];
    if (!grammar.symbols[next].is_nonterm) {
      tokens.insert(next);
    } else if (expanded.insert(next).second) {
      for (int r : grammar.rules_by_lhs[next]) items.push_back({r, 0});
    }
  }
  for (const Action& action : automaton.states[state].actions) {
    if (action.kind == ActionKind::kShift) tokens.insert(action.token);
  }
  return tokens;
}

bool add_all(std::set<int>& into, const std::set<int>& from) {
  std::size_t before = into.size();
  into.insert(from.begin(), from.end());
  return into.size() != before;
}

}  // namespace

std::map<std::pair<int, int>, std::set<int>> reference_lookaheads(const Grammar& grammar,
                                                                  const Automaton& automaton) {
  std::vector<Goto> gotos;
  for (int state = 0; state < static_cast<int>(automaton.states.size()); ++state) {
    for (const Action& go : automaton.states[state].gotos) gotos.push_back({state, go.token});
  }
  Sets follow;
  for (const Goto& x : gotos) {
    follow[x] = read_directly(grammar, automaton, transition(automaton, x.first, x.second));
  }
  // Reads: (p, A) gets what (goto(p, A), C) reads, for every nullable C.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Goto& x : gotos) {
      int target = transition(automaton, x.first, x.second);
      for (const Action& go : automaton.states[target].gotos) {
        if (grammar.nullable(go.token)) changed |= add_all(follow[x], follow[{target, go.token}]);
      }
    }
  }
  // Includes: (p, A) gets what (p', B) follows for B -> beta A gamma, gamma nullable, and
  // beta leading from p' to p.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Goto& y : gotos) {
      for (int r : grammar.rules_by_lhs[y.second]) {
        const Rule& rule = grammar.rules[r];
        for (int k = rule.nrhs - 1; k >= 0; --k) {
          int p = walk_along(automaton, y.first, rule.rhs, k);
          Goto x{p, rule.rhs[k]};
          if (p != kNone && follow.count(x) != 0) changed |= add_all(follow[x], follow[y]);
          if (!grammar.nullable(rule.rhs[k])) break;
        }
      }
    }
  }
  std::map<std::pair<int, int>, std::set<int>> lookaheads;
  for (const Goto& y : gotos) {
    for (int r : grammar.rules_by_lhs[y.second]) {
      int q = walk_along(automaton, y.first, grammar.rules[r].rhs, grammar.rules[r].nrhs);
      if (q != kNone) add_all(lookaheads[{q, r}], follow[y]);
    }
  }
  return lookaheads;
}

}  // namespace lrexplain::testing

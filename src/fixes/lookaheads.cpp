#include "fixes/lookaheads.h"

#include <vector>

namespace lrexplain {

namespace {

// note [lookaheads from the model]: DeRemer and Pennello's sets on the report's states. The
// transitions on nonterminals are the gotos; a transition (p, A) directly reads the tokens that
// the items of goto(p, A) have after their dot (the shifts of the table before precedence took
// any away), reads what a transition on a nullable symbol out of goto(p, A) follows, and
// includes what (p', B) follows for every rule B -> beta A gamma with gamma nullable and a path
// beta from p' to p. The follow sets are closed by iterating to a fixed point; a reduction by
// A -> omega in q looks back along omega to every p with a goto on A.

struct Transitions {
  std::vector<std::pair<int, int>> at;  // transition -> (state, nonterminal)
  std::vector<std::map<int, int>> of;   // state -> nonterminal -> transition
};

Transitions transitions_of(const Automaton& automaton) {
  Transitions result;
  result.of.resize(automaton.states.size());
  for (int state = 0; state < static_cast<int>(automaton.states.size()); ++state) {
    for (const Action& go : automaton.states[state].gotos) {
      result.of[state][go.token] = static_cast<int>(result.at.size());
      result.at.push_back({state, go.token});
    }
  }
  return result;
}

// The state reached from `state` along the symbols, kNone when a transition is missing.
int walk(const Automaton& automaton, int state, const std::vector<int>& symbols, int count) {
  for (int k = 0; k < count && state != kNone; ++k)
    state = transition(automaton, state, symbols[k]);
  return state;
}

// The terminals after the dot in the state's items, closed, and its terminal shifts; the
// completed rules, the empty ones of the closure included.
void read_state(const Grammar& grammar, const Automaton& automaton, int state,
                std::vector<int>& tokens, std::vector<int>& completed) {
  std::vector<char> expanded(grammar.n_symbols(), 0), seen(grammar.n_symbols(), 0);
  std::vector<Item> items = automaton.states[state].items;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::vector<int>& rhs = grammar.rules[items[k].rule].rhs;
    if (items[k].dot >= static_cast<int>(rhs.size())) {
      completed.push_back(items[k].rule);
      continue;
    }
    int next = rhs[items[k].dot];
    if (!grammar.symbols[next].is_nonterm) {
      if (!seen[next]) tokens.push_back(next);
      seen[next] = 1;
    } else if (!expanded[next]) {
      expanded[next] = 1;
      for (int rule : grammar.rules_by_lhs[next]) items.push_back({rule, 0});
    }
  }
  for (const Action& action : automaton.states[state].actions) {
    if (action.kind == ActionKind::kShift && !seen[action.token]) tokens.push_back(action.token);
    seen[action.token] = 1;
  }
}

bool or_into(BitMatrix& sets, int into, int from) {
  bool changed = false;
  std::uint64_t* target = sets.row(into);
  const std::uint64_t* source = sets.row(from);
  for (int w = 0; w < sets.words_per_row(); ++w) {
    std::uint64_t merged = target[w] | source[w];
    changed |= merged != target[w];
    target[w] = merged;
  }
  return changed;
}

using Edges = std::vector<std::pair<int, int>>;  // (x, y): x gets what y has

Edges reads_edges(const Grammar& grammar, const Automaton& automaton,
                  const Transitions& transitions) {
  Edges edges;
  for (int x = 0; x < static_cast<int>(transitions.at.size()); ++x) {
    auto [state, nonterm] = transitions.at[x];
    int target = transition(automaton, state, nonterm);
    for (const auto& [symbol, y] : transitions.of[target]) {
      if (grammar.nullable(symbol)) edges.push_back({x, y});
    }
  }
  return edges;
}

Edges includes_edges(const Grammar& grammar, const Automaton& automaton,
                     const Transitions& transitions) {
  Edges edges;
  for (int y = 0; y < static_cast<int>(transitions.at.size()); ++y) {
    auto [from, lhs] = transitions.at[y];
    for (int rule : grammar.rules_by_lhs[lhs]) {
      const std::vector<int>& rhs = grammar.rules[rule].rhs;
      for (int k = static_cast<int>(rhs.size()) - 1; k >= 0; --k) {
        if (grammar.symbols[rhs[k]].is_nonterm) {
          int p = walk(automaton, from, rhs, k);
          auto x = p == kNone ? transitions.of[0].end() : transitions.of[p].find(rhs[k]);
          if (p != kNone && x != transitions.of[p].end()) edges.push_back({x->second, y});
        }
        if (!grammar.nullable(rhs[k])) break;
      }
    }
  }
  return edges;
}

}  // namespace

Lookaheads compute_lookaheads(const Grammar& grammar, const Automaton& automaton) {
  Lookaheads result;
  Transitions transitions = transitions_of(automaton);
  int n = static_cast<int>(transitions.at.size());
  BitMatrix follow(n, grammar.n_symbols());
  for (int x = 0; x < n; ++x) {
    std::vector<int> tokens, completed;
    read_state(grammar, automaton,
               transition(automaton, transitions.at[x].first, transitions.at[x].second), tokens,
               completed);
    for (int token : tokens) follow.set(x, token);
  }
  // The tokens read first, then what the including transitions follow.
  for (const Edges& edges : {reads_edges(grammar, automaton, transitions),
                             includes_edges(grammar, automaton, transitions)}) {
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& [x, y] : edges) changed |= or_into(follow, x, y);
    }
  }
  std::vector<std::pair<std::pair<int, int>, int>> lookbacks;  // (state, rule) <- transition
  for (int y = 0; y < n; ++y) {
    auto [from, lhs] = transitions.at[y];
    for (int rule : grammar.rules_by_lhs[lhs]) {
      int q = walk(automaton, from, grammar.rules[rule].rhs, grammar.rules[rule].nrhs);
      if (q == kNone) continue;
      auto [entry, added] = result.row.insert({{q, rule}, static_cast<int>(result.row.size())});
      lookbacks.push_back({entry->first, y});
    }
  }
  result.tokens = BitMatrix(static_cast<int>(result.row.size()), grammar.n_symbols());
  for (const auto& [reduction, y] : lookbacks) {
    std::uint64_t* target = result.tokens.row(result.row[reduction]);
    const std::uint64_t* source = follow.row(y);
    for (int w = 0; w < follow.words_per_row(); ++w) target[w] |= source[w];
  }
  return result;
}

}  // namespace lrexplain

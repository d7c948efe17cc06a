#include "examples/paths.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <utility>

namespace lrexplain {

namespace {

// A token `error` counts as this many: a string with one stands behind every string without.
constexpr long long kErrorCost = 1LL << 20;

long long add_costs(long long a, long long b) { return std::min(kNoYield, a + b); }

// Terminals cost 1 (`error` more, the end token nothing); each nonterminal the cheapest of its
// rules, found by relaxing every rule until nothing changes (at most one round per
// nonterminal, since each round settles at least one more).
void compute_yields(Paths& paths) {
  const Grammar& grammar = paths.grammar;
  paths.yield_cost.assign(grammar.n_symbols(), kNoYield);
  paths.yield_rule.assign(grammar.n_symbols(), kNone);
  for (int symbol = 0; symbol < grammar.n_symbols(); ++symbol) {
    if (grammar.symbols[symbol].is_nonterm) continue;
    paths.yield_cost[symbol] = symbol == paths.automaton.error_token ? kErrorCost : 1;
  }
  if (paths.automaton.end_token != kNone) paths.yield_cost[paths.automaton.end_token] = 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (int r = 0; r < grammar.n_rules(); ++r) {
      const Rule& rule = grammar.rules[r];
      long long cost = 0;
      for (int symbol : rule.rhs) cost = add_costs(cost, paths.yield_cost[symbol]);
      if (cost < paths.yield_cost[rule.lhs]) {
        paths.yield_cost[rule.lhs] = cost;
        paths.yield_rule[rule.lhs] = r;
        changed = true;
      }
    }
  }
}

template <typename Visit>
void for_each_edge(const ParserState& state, Visit visit) {
  for (const Action& action : state.actions) {
    if (action.kind == ActionKind::kShift) visit(Edge{action.target, action.token});
  }
  for (const Action& action : state.gotos) visit(Edge{action.target, action.token});
}

// Dijkstra from state 0, each edge weighing the yield cost of its symbol.
void compute_distances(Paths& paths) {
  int n_states = static_cast<int>(paths.automaton.states.size());
  paths.distance.assign(n_states, kNoYield);
  paths.cheapest.assign(n_states, Edge{});
  using Entry = std::pair<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  paths.distance[0] = 0;
  queue.push({0, 0});
  while (!queue.empty()) {
    long long cost = queue.top().first;
    int state = queue.top().second;
    queue.pop();
    if (cost != paths.distance[state]) continue;
    for_each_edge(paths.automaton.states[state], [&](Edge edge) {
      long long through = add_costs(cost, paths.yield_cost[edge.symbol]);
      if (through < paths.distance[edge.state]) {
        paths.distance[edge.state] = through;
        paths.cheapest[edge.state] = Edge{state, edge.symbol};
        queue.push({through, edge.state});
      }
    });
  }
}

// Breadth first from state 0, and every state's predecessors, cheapest first.
void compute_fewest_and_predecessors(Paths& paths) {
  int n_states = static_cast<int>(paths.automaton.states.size());
  paths.fewest.assign(n_states, Edge{});
  paths.predecessors.assign(n_states, {});
  std::vector<char> seen(n_states, 0);
  std::deque<int> queue{0};
  seen[0] = 1;
  while (!queue.empty()) {
    int state = queue.front();
    queue.pop_front();
    for_each_edge(paths.automaton.states[state], [&](Edge edge) {
      if (seen[edge.state] == 0) {
        seen[edge.state] = 1;
        paths.fewest[edge.state] = Edge{state, edge.symbol};
        queue.push_back(edge.state);
      }
    });
  }
  for (int state = 0; state < n_states; ++state) {
    for_each_edge(paths.automaton.states[state], [&](Edge edge) {
      paths.predecessors[edge.state].push_back(Edge{state, edge.symbol});
    });
  }
  for (std::vector<Edge>& edges : paths.predecessors) {
    std::stable_sort(edges.begin(), edges.end(), [&](const Edge& a, const Edge& b) {
      return paths.distance[a.state] < paths.distance[b.state];
    });
  }
}

std::vector<int> path_by(const std::vector<Edge>& last, int state) {
  std::vector<int> symbols;
  for (int at = state; at > 0 && last[at].state != kNone && symbols.size() < last.size();
       at = last[at].state) {
    symbols.push_back(last[at].symbol);
  }
  std::reverse(symbols.begin(), symbols.end());
  return symbols;
}

}  // namespace

void compute_paths(Paths& paths) {
  compute_yields(paths);
  compute_distances(paths);
  compute_fewest_and_predecessors(paths);
}

bool reached(const Paths& paths, int state) {
  return state == 0 || paths.fewest[state].state != kNone;
}

std::vector<int> cheapest_path(const Paths& paths, int state) {
  return path_by(paths.cheapest, state);
}

std::vector<int> fewest_path(const Paths& paths, int state) { return path_by(paths.fewest, state); }

bool append_yields(const Paths& paths, const std::vector<int>& symbols, std::vector<int>& out,
                   std::size_t limit) {
  std::vector<int> pending(symbols.rbegin(), symbols.rend());
  // Every nonterminal expanded yields a token, so a long chain of unit rules is the most that
  // can stand between two tokens; the budget covers that and stops a runaway table.
  std::size_t budget = 64 * limit + 100000;
  while (!pending.empty()) {
    int symbol = pending.back();
    pending.pop_back();
    if (paths.yield_cost[symbol] >= kNoYield || budget-- == 0) return false;
    if (paths.yield_cost[symbol] == 0) continue;  // the empty string
    if (!paths.grammar.symbols[symbol].is_nonterm) {
      if (symbol == paths.automaton.end_token) continue;
      if (out.size() >= limit) return false;
      out.push_back(symbol);
      continue;
    }
    const std::vector<int>& rhs = paths.grammar.rules[paths.yield_rule[symbol]].rhs;
    pending.insert(pending.end(), rhs.rbegin(), rhs.rend());
  }
  return true;
}

long long tail_cost(const Paths& paths, int rule, int from) {
  long long cost = 0;
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  for (std::size_t k = from; k < rhs.size(); ++k) cost = add_costs(cost, paths.yield_cost[rhs[k]]);
  return cost;
}

}  // namespace lrexplain

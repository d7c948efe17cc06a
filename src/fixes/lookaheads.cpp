#include "fixes/lookaheads.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace lrexplain {

namespace {

// note [lookaheads from the model]: DeRemer and Pennello's sets on the report's states. The
// transitions on nonterminals are the gotos; a transition (p, A) directly reads the tokens that
// the items of goto(p, A) have after their dot (the shifts of the table before precedence took
// any away), reads what a transition on a nullable symbol out of goto(p, A) follows, and
// includes what (p', B) follows for every rule B -> beta A gamma with gamma nullable and a path
// beta from p' to p. The follow sets are closed by the digraph walk; a reduction by
// A -> omega in q looks back along omega to every p with a goto on A.

// The transitions are the gotos of the states in order, numbered from 0: a state's come after
// those of the states before it, in its sorted list of gotos.
struct Transitions {
  std::vector<std::pair<int, int>> at;  // transition -> (state, nonterminal)
  std::vector<int> first;               // state -> its first transition; one more at the end
};

Transitions transitions_of(const Automaton& automaton) {
  Transitions result;
  result.first.reserve(automaton.states.size() + 1);
  for (int state = 0; state < static_cast<int>(automaton.states.size()); ++state) {
    result.first.push_back(static_cast<int>(result.at.size()));
    for (const Action& go : automaton.states[state].gotos) result.at.push_back({state, go.token});
  }
  result.first.push_back(static_cast<int>(result.at.size()));
  return result;
}

// The transition on the nonterminal out of the state, kNone without one.
int transition_number(const Automaton& automaton, const Transitions& transitions, int state,
                      int nonterm) {
  const std::vector<Action>& gotos = automaton.states[state].gotos;
  auto found = std::lower_bound(gotos.begin(), gotos.end(), nonterm,
                                [](const Action& go, int symbol) { return go.token < symbol; });
  if (found == gotos.end() || found->token != nonterm) return kNone;
  return transitions.first[state] + static_cast<int>(found - gotos.begin());
}

// Marks by symbol, cleared by a new stamp rather than by a pass over them.
struct SymbolMarks {
  int stamp = 0;
  std::vector<int> expanded;  // symbol -> stamp when its rules are in the closure
  std::vector<int> seen;      // symbol -> stamp when it is among the tokens
};

// The terminals after the dot in the state's items, closed, and its terminal shifts; the
// completed rules, the empty ones of the closure included.
void read_state(const Grammar& grammar, const Automaton& automaton, int state, SymbolMarks& marks,
                std::vector<Item>& items, std::vector<int>& tokens, std::vector<int>& completed) {
  int stamp = ++marks.stamp;
  items = automaton.states[state].items;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::vector<int>& rhs = grammar.rules[items[k].rule].rhs;
    if (items[k].dot >= static_cast<int>(rhs.size())) {
      completed.push_back(items[k].rule);
      continue;
    }
    int next = rhs[items[k].dot];
    if (!grammar.symbols[next].is_nonterm) {
      if (marks.seen[next] != stamp) tokens.push_back(next);
      marks.seen[next] = stamp;
    } else if (marks.expanded[next] != stamp) {
      marks.expanded[next] = stamp;
      for (int rule : grammar.rules_by_lhs[next]) items.push_back({rule, 0});
    }
  }
  for (const Action& action : automaton.states[state].actions) {
    if (action.kind == ActionKind::kShift && marks.seen[action.token] != stamp) {
      tokens.push_back(action.token);
    }
    marks.seen[action.token] = stamp;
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

// The least sets that hold, for every edge (x, y), all that y has in x: DeRemer and Pennello's
// digraph walk, in one pass. A depth-first walk from each transition ORs in the sets of those it
// reaches; the transitions of a cycle (a strongly connected component, Tarjan's way) end with
// the set of its root. The walk keeps its own stack, so a long chain does not run out of stack.
void close_sets(int n, const Edges& edges, BitMatrix& sets) {
  std::vector<int> start(n + 1, 0);
  for (const auto& edge : edges) ++start[edge.first + 1];
  for (int x = 0; x < n; ++x) start[x + 1] += start[x];
  std::vector<int> to(edges.size());
  std::vector<int> next(start.begin(), start.end() - 1);
  for (const auto& [x, y] : edges) to[next[x]++] = y;
  constexpr int kDone = std::numeric_limits<int>::max();
  std::vector<int> depth(n, 0);  // 0: not reached; kDone: its set is final
  std::vector<int> stack;        // the transitions reached whose component is open
  struct Frame {
    int x;
    int depth;
    int edge;  // the next of its edges to follow
  };
  std::vector<Frame> frames;
  auto enter = [&](int x) {
    stack.push_back(x);
    depth[x] = static_cast<int>(stack.size());
    frames.push_back(Frame{x, depth[x], start[x]});
  };
  for (int root = 0; root < n; ++root) {
    if (depth[root] != 0) continue;
    enter(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      int x = frame.x;
      if (frame.edge < start[x + 1]) {
        int y = to[frame.edge++];
        if (depth[y] == 0) {
          enter(y);
        } else {
          depth[x] = std::min(depth[x], depth[y]);
          or_into(sets, x, y);
        }
        continue;
      }
      if (depth[x] == frame.depth) {
        for (int member = kNone; member != x;) {
          member = stack.back();
          stack.pop_back();
          depth[member] = kDone;
          if (member != x) or_into(sets, member, x);
        }
      }
      frames.pop_back();
      if (!frames.empty()) {
        int parent = frames.back().x;
        depth[parent] = std::min(depth[parent], depth[x]);
        or_into(sets, parent, x);
      }
    }
  }
}

Edges reads_edges(const Grammar& grammar, const Automaton& automaton,
                  const Transitions& transitions) {
  Edges edges;
  for (int x = 0; x < static_cast<int>(transitions.at.size()); ++x) {
    auto [state, nonterm] = transitions.at[x];
    int target = transition(automaton, state, nonterm);
    for (int y = transitions.first[target]; y < transitions.first[target + 1]; ++y) {
      if (grammar.nullable(transitions.at[y].second)) edges.push_back({x, y});
    }
  }
  return edges;
}

using Lookbacks = std::vector<std::pair<std::pair<int, int>, int>>;  // (state, rule) <- transition

// The includes edges, and the lookbacks of the reductions, from one walk along each rule of
// each transition's nonterminal: the states it passes, kNone from a missing transition on.
Edges includes_edges(const Grammar& grammar, const Automaton& automaton,
                     const Transitions& transitions, Lookaheads& result, Lookbacks& lookbacks) {
  Edges edges;
  std::vector<int> path;
  for (int y = 0; y < static_cast<int>(transitions.at.size()); ++y) {
    auto [from, lhs] = transitions.at[y];
    for (int rule : grammar.rules_by_lhs[lhs]) {
      const std::vector<int>& rhs = grammar.rules[rule].rhs;
      path.assign(1, from);
      for (int symbol : rhs) {
        path.push_back(path.back() == kNone ? kNone : transition(automaton, path.back(), symbol));
      }
      for (int k = static_cast<int>(rhs.size()) - 1; k >= 0; --k) {
        if (grammar.symbols[rhs[k]].is_nonterm) {
          int p = path[k];
          int x = p == kNone ? kNone : transition_number(automaton, transitions, p, rhs[k]);
          if (x != kNone) edges.push_back({x, y});
        }
        if (!grammar.nullable(rhs[k])) break;
      }
      int q = path.back();
      if (q == kNone) continue;
      auto [entry, added] = result.row.insert({{q, rule}, static_cast<int>(result.row.size())});
      lookbacks.push_back({entry->first, y});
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
  SymbolMarks marks{0, std::vector<int>(grammar.n_symbols(), 0),
                    std::vector<int>(grammar.n_symbols(), 0)};
  std::vector<Item> items;
  std::vector<int> tokens;
  std::vector<int> completed;
  // What a state reads is the same for every transition into it: read once per state.
  int n_states = static_cast<int>(automaton.states.size());
  BitMatrix reads(n_states, grammar.n_symbols());
  std::vector<bool> read(n_states, false);
  for (int x = 0; x < n; ++x) {
    int target = transition(automaton, transitions.at[x].first, transitions.at[x].second);
    if (!read[target]) {
      tokens.clear();
      completed.clear();
      read_state(grammar, automaton, target, marks, items, tokens, completed);
      for (int token : tokens) reads.set(target, token);
      read[target] = true;
    }
    std::copy(reads.row(target), reads.row(target) + reads.words_per_row(), follow.row(x));
  }
  // The tokens read first, then what the including transitions follow.
  close_sets(n, reads_edges(grammar, automaton, transitions), follow);
  Lookbacks lookbacks;
  close_sets(n, includes_edges(grammar, automaton, transitions, result, lookbacks), follow);
  result.tokens = BitMatrix(static_cast<int>(result.row.size()), grammar.n_symbols());
  for (const auto& [reduction, y] : lookbacks) {
    std::uint64_t* target = result.tokens.row(result.row[reduction]);
    const std::uint64_t* source = follow.row(y);
    for (int w = 0; w < follow.words_per_row(); ++w) target[w] |= source[w];
  }
  return result;
}

}  // namespace lrexplain

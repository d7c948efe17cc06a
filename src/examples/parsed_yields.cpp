#include "examples/parsed_yields.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <queue>
#include <tuple>

#include "examples/bounds.h"

namespace lrexplain {

namespace {

long long add_costs(long long a, long long b) { return std::min(kNoYield, a + b); }

std::uint64_t key_of(int state, int symbol, int lookahead) {
  return (static_cast<std::uint64_t>(state) << 42) | (static_cast<std::uint64_t>(symbol) << 21) |
         static_cast<std::uint64_t>(lookahead + 1);
}

std::uint64_t pair_key(int a, int b) {
  return (static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b + 1);
}

bool is_token(const Paths& paths, int symbol) {
  return paths.grammar.symbols[symbol].is_nonterm == 0;
}

// A token is read by its shift, whatever comes after it.
ParsedYield token_yield(const Paths& paths, int state, int token) {
  if (token == paths.automaton.end_token) return {};
  Action action = action_of(paths.automaton, state, token);
  if (action.kind != ActionKind::kShift || action.target == kNone) return {};
  return {paths.yield_cost[token], token, kNone};
}

struct Reader {
  const Paths& paths;
  ParsedYields& yields;
};

ParsedYield lookup(Reader& reader, int state, int symbol, int lookahead, int depth, int& taint);

// The states the parser goes through reading rhs[dot..] from the state; false where a shift or
// goto is missing.
bool states_through(const Paths& paths, int state, int rule, int dot, std::vector<int>& states) {
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  states.assign(1, state);
  for (std::size_t k = dot; k < rhs.size(); ++k) {
    int next = transition(paths.automaton, states.back(), rhs[k]);
    if (next == kNone) return false;
    states.push_back(next);
  }
  return true;
}

// rhs[dot..] read from the state and then reduced by the rule on the lookahead: each symbol's
// string found from the right, since the token after it decides how the parser reads it.
ParsedYield rest_of(Reader& reader, int state, int rule, int dot, int lookahead, int depth,
                    int& taint) {
  const Paths& paths = reader.paths;
  std::vector<int> states;
  if (!states_through(paths, state, rule, dot, states)) return {};
  Action action = action_of(paths.automaton, states.back(), lookahead);
  if (action.kind != ActionKind::kReduce || action.target != rule) return {};
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  ParsedYield rest{0, kNone, rule};
  int next = lookahead;
  for (int k = static_cast<int>(rhs.size()) - 1; k >= dot; --k) {
    ParsedYield part = lookup(reader, states[k - dot], rhs[k], next, depth, taint);
    if (part.cost >= kNoYield) return {};
    rest.cost = add_costs(rest.cost, part.cost);
    if (part.first != kNone) rest.first = next = part.first;
  }
  return rest;
}

// Drops the failures that assumed the frame at `depth` had none: it is closed now.
void close_frame(ParsedYields& yields, int depth) {
  auto& list = yields.provisional;
  auto keep = std::remove_if(list.begin(), list.end(), [&](const auto& entry) {
    if (entry.second < depth) return false;
    yields.known.erase(entry.first);
    return true;
  });
  list.erase(keep, list.end());
}

// The cheapest rule of a nonterminal, found by recursion over its right-hand sides. A symbol
// met again with the same state and lookahead while it is being computed counts as having no
// string there (a shortest string never holds itself); a failure that rests on that is kept
// only until the frame it assumed is closed, a success for good, so that every string kept is
// built from strings kept before it.
ParsedYield lookup(Reader& reader, int state, int symbol, int lookahead, int depth, int& taint) {
  const Paths& paths = reader.paths;
  ParsedYields& yields = reader.yields;
  if (is_token(paths, symbol)) return token_yield(paths, state, symbol);
  std::uint64_t key = key_of(state, symbol, lookahead);
  if (const ParsedYield* found = yields.known.find(key)) return *found;
  if (const int* found = yields.open.find(key)) {
    taint = std::min(taint, *found);
    return {};
  }
  if (depth >= kSearchBounds.parsed_depth || yields.work >= kSearchBounds.parsed_work) {
    taint = 0;
    return {};
  }
  yields.open.try_emplace(key, depth);
  ParsedYield best;
  int own_taint = INT_MAX;
  for (int rule : paths.grammar.rules_by_lhs[symbol]) {
    ++yields.work;
    ParsedYield candidate = rest_of(reader, state, rule, 0, lookahead, depth + 1, own_taint);
    if (candidate.cost < best.cost) best = candidate;
  }
  yields.open.erase(key);
  close_frame(yields, depth);
  yields.known[key] = best;
  if (own_taint < depth) {
    taint = std::min(taint, own_taint);
    if (best.cost >= kNoYield) yields.provisional.push_back({key, own_taint});
  }
  return best;
}

// One symbol to spell out: read from `state` with `lookahead` after it.
struct Pending {
  int state;
  int symbol;
  int lookahead;
};

// The symbols of the rule's rest as they were read, each with its state and lookahead.
bool parts_of_rest(const Paths& paths, int state, int rule, int dot, int lookahead,
                   std::vector<Pending>& parts) {
  std::vector<int> states;
  if (!states_through(paths, state, rule, dot, states)) return false;
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  parts.clear();
  int next = lookahead;
  for (int k = static_cast<int>(rhs.size()) - 1; k >= dot; --k) {
    int at = states[k - dot];
    ParsedYield part;
    if (is_token(paths, rhs[k])) {
      part = token_yield(paths, at, rhs[k]);
    } else if (const ParsedYield* found = paths.parsed->known.find(key_of(at, rhs[k], next))) {
      part = *found;
    }
    if (part.cost >= kNoYield) return false;
    parts.push_back({at, rhs[k], next});
    if (part.first != kNone) next = part.first;
  }
  return true;
}

// Spells out the pending symbols, last first on the list, as the strings found for them.
bool spell(const Paths& paths, std::vector<Pending> pending, std::vector<int>& out,
           std::size_t limit) {
  std::vector<Pending> parts;
  while (!pending.empty()) {
    Pending top = pending.back();
    pending.pop_back();
    if (is_token(paths, top.symbol)) {
      if (top.symbol == paths.automaton.end_token) continue;
      if (out.size() >= limit) return false;
      out.push_back(top.symbol);
      continue;
    }
    const ParsedYield* found =
        paths.parsed->known.find(key_of(top.state, top.symbol, top.lookahead));
    if (found == nullptr || found->cost >= kNoYield) return false;
    if (!parts_of_rest(paths, top.state, found->rule, 0, top.lookahead, parts)) {
      return false;
    }
    pending.insert(pending.end(), parts.begin(), parts.end());
  }
  return true;
}

ParsedYield top_lookup(const Paths& paths, int state, int symbol, int lookahead) {
  Reader reader{paths, *paths.parsed};
  reader.yields.work = 0;
  int taint = INT_MAX;
  ParsedYield found = lookup(reader, state, symbol, lookahead, 0, taint);
  close_frame(reader.yields, 0);
  return found;
}

// The rest of the item read from the state with the lookahead after it; `kept` turns false
// when the answer is not kept for the run (a failure that ran out of work).
ParsedYield top_rest(const Paths& paths, int state, int rule, int dot, int lookahead, bool& kept) {
  const Grammar& grammar = paths.grammar;
  std::uint64_t item = static_cast<std::uint64_t>(rule) * 256 + std::min(dot, 255);
  std::uint64_t key =
      (static_cast<std::uint64_t>(state) * grammar.n_rules() * 256 + item) * grammar.n_symbols() +
      static_cast<std::uint64_t>(lookahead);
  auto [found, added] = paths.parsed->rests.try_emplace(key, ParsedYield{});
  if (!added) return *found;
  Reader reader{paths, *paths.parsed};
  reader.yields.work = 0;
  int taint = INT_MAX;
  ParsedYield rest = rest_of(reader, state, rule, dot, lookahead, 0, taint);
  close_frame(reader.yields, 0);
  // A failure that ran out of work may pass another time.
  if (rest.cost < kNoYield || taint == INT_MAX) {
    paths.parsed->rests[key] = rest;
  } else {
    paths.parsed->rests.erase(key);
    kept = false;
  }
  return rest;
}

}  // namespace

ParsedYield parsed_yield(const Paths& paths, int state, int symbol, int lookahead) {
  if (paths.parsed == nullptr) return {};
  return top_lookup(paths, state, symbol, lookahead);
}

bool append_parsed(const Paths& paths, int state, int symbol, int lookahead, std::vector<int>& out,
                   std::size_t limit) {
  if (parsed_yield(paths, state, symbol, lookahead).cost >= kNoYield) return false;
  return spell(paths, {{state, symbol, lookahead}}, out, limit);
}

namespace {

// A stack the prefix search has reached: `state` on top with `lookahead` next, and above it
// (by `symbol`) the node it was reached from.
struct PrefixNode {
  int state;
  int lookahead;
  int above;
  int symbol;
  long long cost;
};

// A* back from the stack's lowest state to state 0 over (state, lookahead): each edge into a
// state is read as its symbol's parsed string, which gives the lookahead below it; the
// cheapest path's cost to a state bounds what is left from below.
bool prefix_below(const Paths& paths, int state, int lookahead, std::vector<Pending>& pending) {
  std::vector<PrefixNode> nodes{{state, lookahead, kNone, kNone, 0}};
  FlatMap<long long> settled;
  using Entry = std::pair<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  queue.push({paths.distance[state], 0});
  for (int looked = 0; !queue.empty() && looked < kSearchBounds.parsed_prefix_states; ++looked) {
    int index = queue.top().second;
    queue.pop();
    PrefixNode node = nodes[index];
    if (!settled.try_emplace(pair_key(node.state, node.lookahead), node.cost).second) continue;
    if (node.state == 0) {
      for (int at = index; nodes[at].above != kNone; at = nodes[at].above) {
        const PrefixNode& up = nodes[nodes[at].above];
        pending.push_back({nodes[at].state, nodes[at].symbol, up.lookahead});
      }
      return true;
    }
    for (const Edge& edge : paths.predecessors[node.state]) {
      if (paths.distance[edge.state] >= kNoYield) continue;
      ParsedYield part = top_lookup(paths, edge.state, edge.symbol, node.lookahead);
      if (part.cost >= kNoYield) continue;
      int below = part.first == kNone ? node.lookahead : part.first;
      if (settled.find(pair_key(edge.state, below)) != nullptr) continue;
      long long cost = add_costs(node.cost, part.cost);
      nodes.push_back({edge.state, below, index, edge.symbol, cost});
      queue.push({add_costs(cost, paths.distance[edge.state]), static_cast<int>(nodes.size()) - 1});
    }
  }
  return false;
}

}  // namespace

bool parsed_prefix(const Paths& paths, const std::vector<int>& states,
                   const std::vector<int>& symbols, int lookahead, std::vector<int>& u) {
  if (paths.parsed == nullptr || states.empty()) return false;
  // The stack's own symbols, from the top down; then the part below its lowest state.
  std::vector<Pending> above;
  int next = lookahead;
  for (int k = static_cast<int>(states.size()) - 1; k > 0; --k) {
    ParsedYield part = top_lookup(paths, states[k - 1], symbols[k], next);
    if (part.cost >= kNoYield) return false;
    above.push_back({states[k - 1], symbols[k], next});
    if (part.first != kNone) next = part.first;
  }
  // The part below is the same for every stack with the same lowest state and lookahead.
  auto [lower, added] =
      paths.parsed->lower_parts.emplace(pair_key(states.front(), next), std::vector<int>{kNone});
  if (added) {
    std::vector<Pending> below;
    std::vector<int> tokens;
    // `below` runs from state 0 up; spell takes the last first.
    if (prefix_below(paths, states.front(), next, below) &&
        spell(paths, std::vector<Pending>(below.rbegin(), below.rend()), tokens,
              paths.bounds.tokens)) {
      lower->second = std::move(tokens);
    }
  }
  if (!lower->second.empty() && lower->second.front() == kNone) return false;
  u = lower->second;
  // `above` runs from the top down: spell takes the last first.
  return spell(paths, std::move(above), u, paths.bounds.tokens);
}

namespace {

// A place of the completion: the first `depth` + 1 states of the stack, then `state`.
struct Place {
  int depth;
  int state;
};

// An item closed at a place: from place `from` to place `to`.
struct Closure {
  int from;
  int to;
  int rule;
  int dot;
};

// Every place the items of the stack's states lead to, within the bound.
void places_of(const Paths& paths, const std::vector<int>& stack, std::vector<Place>& places,
               std::vector<Closure>& closures) {
  FlatMap<int> index;
  places.assign(1, {static_cast<int>(stack.size()) - 2, stack.back()});
  index.try_emplace(pair_key(places[0].depth, places[0].state), 0);
  for (std::size_t at = 0;
       at < places.size() && places.size() < kSearchBounds.parsed_completion_places; ++at) {
    Place place = places[at];
    for (const Item& item : paths.automaton.states[place.state].items) {
      if (item.dot == 0 || item.dot > place.depth + 1) continue;
      int below = stack[place.depth + 1 - item.dot];
      int target = transition(paths.automaton, below, paths.grammar.rules[item.rule].lhs);
      if (target == kNone) continue;
      Place next{place.depth + 1 - item.dot, target};
      auto [found, added] =
          index.try_emplace(pair_key(next.depth, next.state), static_cast<int>(places.size()));
      if (added) places.push_back(next);
      closures.push_back({static_cast<int>(at), *found, item.rule, item.dot});
    }
  }
}

// Dijkstra back from the places that shift the end token, over (place, lookahead): an item
// closed at a place reads the rest of its rule as the parser does with the lookahead that
// follows, which gives the lookahead before it. Done at the stack's own place, whatever comes
// first there. `kept` turns false when a rest it was given may come out otherwise later.
bool find_parsed_completion(const Paths& paths, const std::vector<int>& stack, KeptCompletion& out,
                            bool& kept) {
  const Automaton& automaton = paths.automaton;
  std::vector<int>& v = out.v;
  std::vector<Place> places;
  std::vector<Closure> closures;
  places_of(paths, stack, places, closures);
  // The closures into each place, in their order: those into place p at into[starts[p]..].
  std::vector<int> starts(places.size() + 1, 0);
  for (const Closure& closure : closures) ++starts[closure.to + 1];
  for (std::size_t p = 0; p < places.size(); ++p) starts[p + 1] += starts[p];
  std::vector<int> into(closures.size());
  std::vector<int> filled(starts.begin(), starts.end() - 1);
  for (std::size_t k = 0; k < closures.size(); ++k)
    into[filled[closures[k].to]++] = static_cast<int>(k);
  struct Node {
    int place;
    int lookahead;
    int closure;  // the closure that leads on from here, kNone at the end
    int next;     // the node it leads to
  };
  std::vector<Node> nodes;
  // Per (place, lookahead): the cheapest cost it has been queued with (a node that costs no
  // less would only be settled after it, and is never queued), or kSettled.
  constexpr long long kSettled = -1;
  FlatMap<long long> reached;
  std::size_t settled = 0;
  using Entry = std::tuple<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (places[k].depth != 0 ||
        transition(automaton, places[k].state, automaton.end_token) == kNone) {
      continue;
    }
    nodes.push_back({static_cast<int>(k), automaton.end_token, kNone, kNone});
    queue.push({0, static_cast<int>(nodes.size()) - 1});
    reached.try_emplace(pair_key(static_cast<int>(k), automaton.end_token), 0);
  }
  while (!queue.empty() && settled < kSearchBounds.parsed_completion_nodes) {
    auto [cost, index] = queue.top();
    queue.pop();
    Node node = nodes[index];
    long long* mark = reached.find(pair_key(node.place, node.lookahead));  // queued, so there
    if (*mark == kSettled) continue;
    *mark = kSettled;
    ++settled;
    if (node.place == 0) {
      out.wrote = true;
      v.clear();
      for (int at = index; nodes[at].closure != kNone; at = nodes[at].next) {
        const Closure& closure = closures[nodes[at].closure];
        std::vector<Pending> parts;
        if (!parts_of_rest(paths, places[closure.from].state, closure.rule, closure.dot,
                           nodes[nodes[at].next].lookahead, parts) ||
            !spell(paths, parts, v, paths.bounds.tokens)) {
          return false;
        }
      }
      return true;
    }
    for (int at = starts[node.place]; at < starts[node.place + 1]; ++at) {
      int k = into[at];
      const Closure& closure = closures[k];
      ParsedYield rest = top_rest(paths, places[closure.from].state, closure.rule, closure.dot,
                                  node.lookahead, kept);
      if (rest.cost >= kNoYield) continue;
      int before = rest.first == kNone ? node.lookahead : rest.first;
      long long through = add_costs(cost, rest.cost);
      auto [best, added] = reached.try_emplace(pair_key(closure.from, before), through);
      if (!added && (*best == kSettled || through >= *best)) continue;
      *best = through;
      nodes.push_back({closure.from, before, k, index});
      queue.push({through, static_cast<int>(nodes.size()) - 1});
    }
  }
  return false;
}

}  // namespace

// The search depends only on the stack and on the rests it is given: once these are all kept,
// the same stack gets the same completion, which is then kept too (the searches of a run meet
// the same stacks again and again).
bool parsed_completion(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v) {
  if (paths.parsed == nullptr || stack.size() < 2) return false;
  auto& completions = paths.parsed->completions;
  auto known = completions.find(stack);
  if (known == completions.end()) {
    KeptCompletion found;
    bool kept = true;
    found.found = find_parsed_completion(paths, stack, found, kept);
    if (!kept) return hand_over(found, v);
    known = completions.emplace(stack, std::move(found)).first;
  }
  return hand_over(known->second, v);
}

}  // namespace lrexplain

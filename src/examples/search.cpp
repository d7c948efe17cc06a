#include "examples/search.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <deque>
#include <functional>
#include <iterator>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "examples/parsed_yields.h"
#include "support/flat_map.h"
#include "support/ints_hash.h"

namespace lrexplain {
namespace {

using Stacks = std::unordered_set<std::vector<int>, IntsHash>;

// A stack context: the states from `state` (the lowest known) up to the conflict's state,
// built by extending the context `above` one state down; `symbol` leads from `state` to the
// lowest state of `above`.
struct Context {
  long long cost = 0;  // the yield cost of the input that builds the whole context
  int above = kNone;
  int state = kNone;
  int symbol = kNone;
  int depth = 1;
};

// kBlocked: an error on the token (its state in `need`); kLoops: the reductions go round for
// ever (a state of the loop in `need`); kNoGoto: a goto the stack lacks, so that no parser
// builds it.
enum class Outcome { kShifted, kDeeper, kBlocked, kLoops, kNoGoto };

// Where the reductions of a context go on from: the stack from the context's lowest state up,
// the rule to reduce by next, and whether that is still the option's own reduction.
struct Resume {
  std::vector<int> stack;
  int rule = kNone;
  bool forced = true;
};

struct Search {
  const Paths& paths;
  const Option& option;
  std::vector<Context> contexts;
  std::vector<Resume> resumes;   // per context
  Stacks tried;                  // stacks that needed a deeper context, with their rule
  int searched_completions = 0;  // completions found by search_completion, the dear way
  Stacks parsed_prefixes;        // the prefixes built from parsed strings
  Stacks completed;              // the stacks after the token tried so far
  int parsed_trials = 0;
  int parsed_completions = 0;
  std::vector<int> stack;  // follow_reductions' own, kept for its room from call to call
};

// The states of a context, lowest first.
std::vector<int> states_of(const Search& search, int index) {
  std::vector<int> states;
  for (int at = index; at != kNone; at = search.contexts[at].above) {
    states.push_back(search.contexts[at].state);
  }
  return states;
}

// Runs the reductions that follow the option on the context, from where its resume point says,
// until the token is shifted (the stack with the state it is shifted into goes to `need`), the
// parser fails, or a reduction reaches below the context (its stack and rule go to `need`, and
// the resume point moves there, for the deeper contexts to go on from). An acceptance counts as
// a shift: it is not a failure.
Outcome follow_reductions(Search& search, int index, std::vector<int>& need) {
  const Automaton& automaton = search.paths.automaton;
  if (search.option.kind == ActionKind::kShift) return Outcome::kShifted;
  Resume& resume = search.resumes[index];
  if (resume.stack.empty()) {
    // The stack of the context it extends, which has been followed, with the new lowest state.
    const Context& context = search.contexts[index];
    const std::vector<int>& above = search.resumes[context.above].stack;
    resume.stack.reserve(above.size() + 1);
    resume.stack.push_back(context.state);
    resume.stack.insert(resume.stack.end(), above.begin(), above.end());
  }
  std::vector<int>& stack = search.stack;
  stack = resume.stack;
  int rule = resume.rule;
  ReductionChain chain;
  for (bool first = true;; first = false) {
    if (stack.size() <= search.paths.grammar.rules[rule].rhs.size()) {
      need.reserve(stack.size() + 1);
      need.assign(stack.begin(), stack.end());
      need.push_back(rule);
      resume.stack = stack;
      resume.rule = rule;
      resume.forced = resume.forced && first;
      return Outcome::kDeeper;
    }
    // The option's own reduction is made once; one the tables call for may repeat for ever.
    bool own = first && resume.forced;
    if (!reduce_by(search.paths.grammar, automaton, rule, stack)) return Outcome::kNoGoto;
    if ((!own && pushes_again(search.paths.grammar, rule, stack)) || chain.endless(stack)) {
      need.assign(1, stack.back());
      return Outcome::kLoops;
    }
    Action action = action_of(automaton, stack.back(), search.option.token);
    if (action.kind == ActionKind::kShift || action.kind == ActionKind::kAccept) {
      need.clear();
      if (action.kind == ActionKind::kShift) {
        need.reserve(stack.size() + 1);
        need.assign(stack.begin(), stack.end());
        need.push_back(action.target);
      }
      return Outcome::kShifted;
    }
    if (action.kind == ActionKind::kError) {
      need.assign(1, stack.back());
      return Outcome::kBlocked;
    }
    rule = action.target;
  }
}

// The contexts one state deeper: one for each state that leads into the lowest.
template <typename Push>
void extend(Search& search, int index, Push push) {
  const Context context = search.contexts[index];
  for (const Edge& edge : search.paths.predecessors[context.state]) {
    long long below = search.paths.distance[edge.state];
    if (below >= kNoYield) continue;
    long long cost = context.cost - search.paths.distance[context.state] + below +
                     search.paths.yield_cost[edge.symbol];
    search.contexts.push_back(
        {std::min(cost, kNoYield), index, edge.state, edge.symbol, context.depth + 1});
    // Its stack is built when it is followed (see follow_reductions): most are never.
    Resume resume{{}, search.resumes[index].rule, search.resumes[index].forced};
    search.resumes.push_back(std::move(resume));
    push(static_cast<int>(search.contexts.size()) - 1);
  }
}

// True when the context's lowest state is also one above it at the same cost: a cycle of
// symbols that read nothing, which would keep the cheapest contexts going round it. A context
// costs no less than the one it extends (the cheapest path to a state costs no more than one
// through a state that leads into it), so the walk up stops at the first cheaper one.
bool free_cycle(const Search& search, int index) {
  const Context& lowest = search.contexts[index];
  for (int at = lowest.above; at != kNone; at = search.contexts[at].above) {
    const Context& context = search.contexts[at];
    if (context.cost < lowest.cost) return false;
    if (context.state == lowest.state && context.cost == lowest.cost) return true;
  }
  return false;
}

// The symbols that build the context: the cheapest path to its lowest state, then its own.
std::vector<int> symbols_of(const Search& search, int index) {
  std::vector<int> symbols = cheapest_path(search.paths, search.contexts[index].state);
  for (int at = index; search.contexts[at].above != kNone; at = search.contexts[at].above) {
    symbols.push_back(search.contexts[at].symbol);
  }
  return symbols;
}

// Runs u and the token with the option, completes the input from the stack that gives, and
// keeps it if the simulator accepts it whole.
bool try_prefix(Search& search, std::vector<int> u, Example& example) {
  Example trial{std::move(u), search.option.token, {}};
  const Automaton& automaton = search.paths.automaton;
  if (trial.token == automaton.end_token) {
    if (!accepts(search.paths, trial, search.option)) return false;
    example = std::move(trial);
    return true;
  }
  ParseRun run = simulate(search.paths.grammar, automaton, trial, search.option, true);
  if (!run.reached) return false;
  if (!search.completed.insert(run.stack).second) return false;
  for (auto finder : {complete, parsed_completion, search_completion}) {
    if (finder == search_completion &&
        search.searched_completions++ >= search.paths.bounds.searched_completions) {
      break;
    }
    if (finder == parsed_completion &&
        search.parsed_completions++ >= search.paths.bounds.parsed_completions) {
      continue;
    }
    if (finder(search.paths, run.stack, trial.v) && accepts(search.paths, trial, search.option)) {
      example = std::move(trial);
      return true;
    }
  }
  return false;
}

// Strings of the symbol that differ at their right end, where they meet the token: per rule
// (cheapest first), its other symbols as their shortest strings and its last symbol varied in
// turn, `depth` levels down.
void right_variants(const Paths& paths, int symbol, int depth,
                    std::vector<std::vector<int>>& variants) {
  const Grammar& grammar = paths.grammar;
  if (!grammar.symbols[symbol].is_nonterm || depth == 0) {
    variants.push_back({symbol});
    return;
  }
  std::vector<std::pair<long long, int>> rules;
  for (int rule : grammar.rules_by_lhs[symbol]) rules.push_back({tail_cost(paths, rule, 0), rule});
  std::sort(rules.begin(), rules.end());
  for (std::size_t k = 0;
       k < rules.size() && k < paths.bounds.variant_rules && rules[k].first < kNoYield; ++k) {
    const std::vector<int>& rhs = grammar.rules[rules[k].second].rhs;
    if (rhs.empty()) {
      variants.push_back({});
      continue;
    }
    std::vector<std::vector<int>> ends;
    right_variants(paths, rhs.back(), depth - 1, ends);
    for (std::vector<int>& end : ends) {
      std::vector<int> variant(rhs.begin(), rhs.end() - 1);
      variant.insert(variant.end(), end.begin(), end.end());
      variants.push_back(std::move(variant));
    }
  }
}

// Tries the context's input, then inputs whose last symbol ends otherwise; counts the trials.
bool try_context(Search& search, int index, bool vary, int& trials, Example& example) {
  std::vector<int> symbols = symbols_of(search, index);
  std::vector<std::vector<int>> variants;
  if (!vary) variants.push_back(symbols);
  if (vary && !symbols.empty()) {
    std::vector<std::vector<int>> ends;
    right_variants(search.paths, symbols.back(), search.paths.bounds.variant_depth, ends);
    symbols.pop_back();
    for (const std::vector<int>& end : ends) {
      variants.push_back(symbols);
      variants.back().insert(variants.back().end(), end.begin(), end.end());
    }
  }
  Stacks seen;
  for (const std::vector<int>& variant : variants) {
    std::vector<int> u;
    if (trials == search.paths.bounds.trials) return false;
    if (!append_yields(search.paths, variant, u, search.paths.bounds.tokens) ||
        !seen.insert(u).second) {
      continue;
    }
    ++trials;
    if (try_prefix(search, std::move(u), example)) return true;
  }
  return false;
}

// The context's input built from the strings the parser reads as its symbols, with the token
// next: for where the shortest strings make the parser go elsewhere.
bool try_parsed_context(Search& search, int index, Example& example) {
  if (search.parsed_trials >= search.paths.bounds.parsed_trials) return false;
  std::vector<int> states = states_of(search, index);
  std::vector<int> symbols(1, kNone);
  for (int at = index; search.contexts[at].above != kNone; at = search.contexts[at].above) {
    symbols.push_back(search.contexts[at].symbol);
  }
  std::vector<int> u;
  if (!parsed_prefix(search.paths, states, symbols, search.option.token, u) ||
      !search.parsed_prefixes.insert(u).second) {
    return false;
  }
  ++search.parsed_trials;
  return try_prefix(search, std::move(u), example);
}

}  // namespace

bool accepts(const Paths& paths, const Example& example, const Option& option) {
  return simulate(paths.grammar, paths.automaton, example, option, false).accepted;
}

bool find_example(const Paths& paths, const Option& option, Example& example, SearchStats& stats) {
  Search search{paths, option, {}, {}, {}, 0, {}, {}, 0, 0, {}};
  // Cost, then depth and context in one word: the cheapest first, then the shallowest, then
  // the first made.
  using Entry = std::pair<long long, std::uint64_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  auto push = [&](int index) {
    const Context& context = search.contexts[index];
    if (context.cost < kNoYield && !free_cycle(search, index)) {
      queue.push({context.cost, static_cast<std::uint64_t>(context.depth) << 32 |
                                    static_cast<std::uint32_t>(index)});
    }
  };
  search.contexts.push_back({paths.distance[option.state], kNone, option.state, kNone, 1});
  search.resumes.push_back({{option.state}, option.rule, true});
  push(0);
  int trials = 0;
  std::vector<int> shifted;  // the contexts in which the token is shifted, cheapest first
  bool bounded = false;
  std::vector<int> need;
  for (int looked = 0; !queue.empty() && !bounded; ++looked) {
    bounded = looked == paths.bounds.contexts || trials == paths.bounds.trials;
    int index = static_cast<int>(queue.top().second & 0xFFFFFFFFU);
    queue.pop();
    Outcome outcome = follow_reductions(search, index, need);
    if (outcome != Outcome::kShifted && outcome != Outcome::kDeeper) continue;
    if (outcome == Outcome::kDeeper && !search.tried.insert(std::move(need)).second) continue;
    if (outcome == Outcome::kShifted) {
      if (try_context(search, index, false, trials, example)) return true;
      if (try_parsed_context(search, index, example)) return true;
      shifted.push_back(index);
    }
    extend(search, index, push);
  }
  // Then the cheapest of those contexts again, with the last symbol ending otherwise.
  trials = 0;
  for (std::size_t k = 0; k < shifted.size() && k < paths.bounds.varied_contexts; ++k) {
    if (try_context(search, shifted[k], true, trials, example)) return true;
  }
  if (bounded || trials == paths.bounds.trials) ++stats.bound_hits;
  return false;
}

namespace {

// A place in the completion: the stack is the first `depth` + 1 states of the stack it
// started from with `state` on top; reached from `from` by closing the item (rule, dot) of
// the state on top there.
struct Closing {
  int depth = 0;
  int state = kNone;
  int from = kNone;
  int rule = kNone;
  int dot = 0;
};

// The strings that close the items of the completion, from its start to `index`.
bool strings_of(const Paths& paths, const std::vector<Closing>& places, int index,
                std::vector<int>& v) {
  std::vector<int> chain;
  for (int at = index; places[at].from != kNone; at = places[at].from) chain.push_back(at);
  v.clear();
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    const Rule& rule = paths.grammar.rules[places[*at].rule];
    std::vector<int> rest(rule.rhs.begin() + places[*at].dot, rule.rhs.end());
    if (!append_yields(paths, rest, v, paths.bounds.tokens)) return false;
  }
  return true;
}

// Dijkstra over places: from the stack's top state, closing an item A -> x . y (x not empty)
// reads the shortest string of y, pops x and takes the goto on A from the state below it.
// Done when the stack is state 0 and a state that shifts the end token. Gives the place
// reached at the end and its cost, or kNone.
int close_items(const Paths& paths, const std::vector<int>& stack, int budget,
                std::vector<Closing>& places, long long& total) {
  const Automaton& automaton = paths.automaton;
  if (stack.size() < 2) return kNone;
  places.assign(1, {static_cast<int>(stack.size()) - 2, stack.back()});
  FlatMap<long long> settled;
  using Entry = std::pair<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  queue.push({0, 0});
  for (int steps = 0; !queue.empty() && steps < budget; ++steps) {
    auto [cost, index] = queue.top();
    queue.pop();
    Closing place = places[index];
    long long key = static_cast<long long>(place.depth) << 32 | place.state;
    if (!settled.try_emplace(static_cast<std::uint64_t>(key), cost).second) continue;
    if (place.depth == 0 && transition(automaton, place.state, automaton.end_token) != kNone) {
      total = cost;
      return index;
    }
    for (const Item& item : automaton.states[place.state].items) {
      if (item.dot == 0 || item.dot > place.depth + 1) continue;
      int below = stack[place.depth + 1 - item.dot];
      int target = transition(automaton, below, paths.grammar.rules[item.rule].lhs);
      long long through = cost + tail_cost(paths, item.rule, item.dot);
      if (target == kNone || through >= kNoYield) continue;
      places.push_back({place.depth + 1 - item.dot, target, index, item.rule, item.dot});
      queue.push({through, static_cast<int>(places.size()) - 1});
    }
  }
  return kNone;
}

long long completion_cost(const Paths& paths, const std::vector<int>& stack) {
  std::vector<Closing> places;
  long long cost = kNoYield;
  close_items(paths, stack, paths.bounds.estimate_places, places, cost);
  return cost;
}

// Feeds one token: the reductions it calls for, then its shift. False on an error, or on an
// acceptance (which only the end token may reach, see accepts_end).
bool feed(const Paths& paths, std::vector<int>& stack, int token, int& work) {
  ReductionChain chain;
  for (; work > 0; --work) {
    Action action = action_of(paths.automaton, stack.back(), token);
    if (action.kind == ActionKind::kShift && action.target != kNone) {
      stack.push_back(action.target);
      return true;
    }
    if (action.kind != ActionKind::kReduce ||
        !reduce_on(paths.grammar, paths.automaton, action.target, stack) || chain.endless(stack)) {
      return false;
    }
  }
  return false;
}

// True when the end token, read now, is accepted.
bool accepts_end(const Paths& paths, std::vector<int> stack, int& work) {
  for (int shifts = 0; shifts < paths.bounds.end_token_shifts; ++shifts) {
    Action action = action_of(paths.automaton, stack.back(), paths.automaton.end_token);
    if (action.kind == ActionKind::kAccept) return true;
    if (!feed(paths, stack, paths.automaton.end_token, work)) {
      return action_of(paths.automaton, stack.back(), paths.automaton.end_token).kind ==
             ActionKind::kAccept;
    }
  }
  return false;
}

// The tokens the parser can act on next: those with their own action in the top state and in
// the states its default reductions lead to (which depend on the stack alone, so that an
// endless chain of them is told as one on a fixed lookahead is). Neither the end token nor
// `error`.
std::vector<int> next_tokens(const Paths& paths, std::vector<int> stack) {
  std::vector<int> tokens;
  std::vector<int> own;
  std::vector<int> merged;
  for (ReductionChain chain;;) {
    const ParserState& state = paths.automaton.states[stack.back()];
    own.clear();
    for (const Action& action : state.actions) {
      if (action.kind != ActionKind::kShift && action.kind != ActionKind::kReduce) continue;
      if (action.token == paths.automaton.end_token ||
          action.token == paths.automaton.error_token) {
        continue;
      }
      own.push_back(action.token);
    }
    // Each state's own are ascending, each once, as its actions are.
    if (tokens.empty()) {
      tokens.swap(own);
    } else if (!own.empty()) {
      merged.clear();
      std::set_union(tokens.begin(), tokens.end(), own.begin(), own.end(),
                     std::back_inserter(merged));
      tokens.swap(merged);
    }
    if (state.default_rule == kNone ||
        !reduce_on(paths.grammar, paths.automaton, state.default_rule, stack) ||
        chain.endless(stack)) {
      break;
    }
  }
  return tokens;
}

// A parser configuration of the completion search, reached from `from` by feeding `token`.
struct Configuration {
  std::vector<int> stack;
  int from = kNone;
  int token = kNone;
  int fed = 0;
};

// complete's search, into `out`.
void close_completion(const Paths& paths, const std::vector<int>& stack, KeptCompletion& out) {
  std::vector<Closing> places;
  long long cost = 0;
  int end = close_items(paths, stack, paths.bounds.closing_places, places, cost);
  out.wrote = end != kNone;
  out.found = out.wrote && strings_of(paths, places, end, out.v);
}

// Best first over the parser's own configurations, token by token, each ranked by the tokens
// fed so far plus the cost of closing its items: slower than closing the items alone, but it
// sees every lookahead the parser acts on.
bool parser_completion(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v) {
  std::vector<Configuration> configurations{{stack}};
  Stacks seen{stack};
  using Entry = std::pair<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  queue.push({completion_cost(paths, stack), 0});
  int work = paths.bounds.completion_reductions;
  for (int expanded = 0;
       !queue.empty() && expanded < paths.bounds.completion_expansions && work > 0; ++expanded) {
    int index = queue.top().second;
    queue.pop();
    if (accepts_end(paths, configurations[index].stack, work)) {
      v.clear();
      for (int at = index; configurations[at].from != kNone; at = configurations[at].from) {
        v.push_back(configurations[at].token);
      }
      std::reverse(v.begin(), v.end());
      return true;
    }
    for (int token : next_tokens(paths, configurations[index].stack)) {
      if (configurations.size() >= paths.bounds.configurations) return false;
      std::vector<int> next = configurations[index].stack;
      if (!feed(paths, next, token, work) || !seen.insert(next).second) continue;
      long long rest = completion_cost(paths, next);
      if (rest >= kNoYield) continue;
      int fed = configurations[index].fed + 1;
      configurations.push_back({std::move(next), index, token, fed});
      queue.push({fed + rest, static_cast<int>(configurations.size()) - 1});
    }
  }
  return false;
}

void search_parser_completion(const Paths& paths, const std::vector<int>& stack,
                              KeptCompletion& out) {
  out.found = out.wrote = parser_completion(paths, stack, out.v);
}

// The completion of the stack kept in the map, else the one `find` gives, which is kept (both
// searches depend on the stack and the tables alone).
template <typename Find>
bool kept_completion(const Paths& paths,
                     std::unordered_map<std::vector<int>, KeptCompletion, IntsHash>* kept,
                     const std::vector<int>& stack, std::vector<int>& v, Find find) {
  KeptCompletion found;
  if (kept == nullptr) {
    find(paths, stack, found);
    return hand_over(found, v);
  }
  auto at = kept->find(stack);
  if (at == kept->end()) {
    find(paths, stack, found);
    at = kept->emplace(stack, std::move(found)).first;
  }
  return hand_over(at->second, v);
}

}  // namespace

bool complete(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v) {
  return kept_completion(paths, paths.parsed ? &paths.parsed->closed : nullptr, stack, v,
                         close_completion);
}

bool search_completion(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v) {
  return kept_completion(paths, paths.parsed ? &paths.parsed->searched : nullptr, stack, v,
                         search_parser_completion);
}

namespace {

bool accepts_both(const Paths& paths, const Example& example, const Option options[2]) {
  return accepts(paths, example, options[0]) && accepts(paths, example, options[1]);
}

// A quick bound on what closing the stack costs: the cheapest rest of an item of each state
// on it, from the top down as far as the items' dots reach.
long long close_estimate(const Paths& paths, const std::vector<int>& stack) {
  long long cost = 0;
  for (std::size_t depth = stack.size(); depth-- > 1;) {
    long long cheapest = kNoYield;
    int dot = 1;
    for (const Item& item : paths.automaton.states[stack[depth]].items) {
      long long rest = tail_cost(paths, item.rule, item.dot);
      if (item.dot > 0 && rest < cheapest) {
        cheapest = rest;
        dot = item.dot;
      }
    }
    if (cheapest >= kNoYield) return kNoYield;
    cost += cheapest;
    depth -= std::min<std::size_t>(depth - 1, dot - 1);
  }
  return cost;
}

// Best first over pairs of the parser's configurations, both fed the same tokens, each pair
// ranked by the tokens fed and the dearer of the two items' completions; done when both
// accept the end token.
bool joint_completion(const Paths& paths, const std::vector<int>& one,
                      const std::vector<int>& other, std::vector<int>& v) {
  struct Pair {
    std::vector<int> stacks[2];
    int from = kNone;
    int token = kNone;
    int fed = 0;
  };
  std::vector<Pair> pairs{{{one, other}}};
  std::set<std::pair<std::vector<int>, std::vector<int>>> seen{{one, other}};
  using Entry = std::pair<long long, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  queue.push({0, 0});
  int work = kSearchBounds.joint_work;
  while (!queue.empty() && work > 0) {
    int index = queue.top().second;
    queue.pop();
    if (accepts_end(paths, pairs[index].stacks[0], work) &&
        accepts_end(paths, pairs[index].stacks[1], work)) {
      v.clear();
      for (int at = index; pairs[at].from != kNone; at = pairs[at].from) {
        v.push_back(pairs[at].token);
      }
      std::reverse(v.begin(), v.end());
      return true;
    }
    std::vector<int> tokens = next_tokens(paths, pairs[index].stacks[0]);
    std::vector<int> also = next_tokens(paths, pairs[index].stacks[1]);
    for (int token : tokens) {
      if (!std::binary_search(also.begin(), also.end(), token)) continue;
      if (pairs.size() >= kSearchBounds.joint_configurations) return false;
      Pair next{
          {pairs[index].stacks[0], pairs[index].stacks[1]}, index, token, pairs[index].fed + 1};
      if (!feed(paths, next.stacks[0], token, work) || !feed(paths, next.stacks[1], token, work) ||
          !seen.insert({next.stacks[0], next.stacks[1]}).second) {
        continue;
      }
      long long rest =
          std::max(close_estimate(paths, next.stacks[0]), close_estimate(paths, next.stacks[1]));
      if (rest >= kNoYield) continue;
      queue.push({next.fed + rest, static_cast<int>(pairs.size())});
      pairs.push_back(std::move(next));
    }
  }
  return false;
}

// The example's u and token, with a v that both options' runs accept.
bool common_after(const Paths& paths, const Option options[2], const Example& from,
                  const Example& other, bool joint, Example& common) {
  Example trial{from.u, from.token, other.v};
  if (accepts_both(paths, trial, options)) {
    common = std::move(trial);
    return true;
  }
  if (!joint || trial.token == paths.automaton.end_token) return false;
  ParseRun runs[2];
  for (int k = 0; k < 2; ++k) {
    runs[k] = simulate(paths.grammar, paths.automaton, trial, options[k], true);
    if (!runs[k].reached) return false;
  }
  if (joint_completion(paths, runs[0].stack, runs[1].stack, trial.v) &&
      accepts_both(paths, trial, options)) {
    common = std::move(trial);
    return true;
  }
  return false;
}

}  // namespace

bool find_common(const Paths& paths, const Option options[2], const Example examples[2], bool joint,
                 Example& common) {
  for (int k = 0; k < 2; ++k) {
    if (common_after(paths, options, examples[k], examples[1 - k], joint, common)) return true;
  }
  return false;
}

namespace {

// True when the parser can stand in the option's state with the token next: state 0, a state
// entered by a shift, or one entered by a goto after a reduction that the report's tables make
// on the token (the option itself is taken only once the parser stands there). A state is
// entered on one symbol only, by every edge into it.
bool entered_on_token(const Paths& paths, const Option& option, int& symbol) {
  const std::vector<Edge>& into = paths.predecessors[option.state];
  if (option.state == 0 || into.empty()) return true;
  symbol = into.front().symbol;
  if (paths.grammar.symbols[symbol].is_nonterm == 0) return true;
  for (const Edge& edge : into) {
    for (int rule : paths.grammar.rules_by_lhs[edge.symbol]) {
      int state = edge.state;
      for (int part : paths.grammar.rules[rule].rhs) {
        if (state != kNone) state = transition(paths.automaton, state, part);
      }
      if (state == kNone) continue;
      Action action = action_of(paths.automaton, state, option.token);
      if (action.kind == ActionKind::kReduce && action.target == rule) return true;
    }
  }
  return false;
}

// The states a reduction that pops `count` states can expose below the stack's known part:
// those that lead into its lowest state by the symbols popped below it.
std::set<int> exposed_below(const Paths& paths, const std::vector<int>& known, int rule,
                            std::size_t count) {
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  std::set<int> at{known.front()};
  for (std::size_t k = count - known.size() + 1; k-- > 0 && !at.empty();) {
    std::set<int> below;
    for (int top : at) {
      for (const Edge& edge : paths.predecessors[top]) {
        if (edge.symbol == rhs[k]) below.insert(edge.state);
      }
    }
    at.swap(below);
  }
  return at;
}

// False when no input leads the parser to acceptance from the stack's known top states, on
// any stack the automaton has below them, with the lookahead next (kNone: any token). The
// parser's moves are followed over (top states, lookahead), the top states cut to the last
// few, a reduction that pops below them goes on from every state that can lie there, and the
// tokens that a state's default reduction takes stay "any token" after it: more moves than the
// parser has on any one stack, so that a false holds for every stack. True also when the
// search passes its bound.
bool may_accept_from(const Paths& paths, const std::vector<int>& top, int lookahead) {
  const Automaton& automaton = paths.automaton;
  constexpr std::size_t kKept = kSearchBounds.known_states;
  static_assert(kKept >= 2, "a reduction below the known states leaves two");
  // The known top states (lowest first) and the lookahead.
  struct Place {
    std::array<int, kKept> states{};
    std::size_t size = 0;
    int next = kNone;
    bool operator==(const Place&) const = default;
  };
  struct PlaceHash {
    std::size_t operator()(const Place& place) const {
      std::uint64_t hash = place.size;
      for (int value : place.states)
        hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ULL;
      hash = (hash ^ static_cast<std::uint32_t>(place.next)) * 0x100000001B3ULL;
      return static_cast<std::size_t>((hash ^ (hash >> 29)) * 0x9E3779B97F4A7C15ULL >> 32);
    }
  };
  // The places seen, found by an open-addressed table of their indices (a power of two at
  // least twice their number): a search of thousands of places takes a few arrays, not a node
  // each.
  std::vector<Place> seen;
  std::vector<int> slots(64, kNone);
  auto insert = [&](const Place& place) {
    if (2 * (seen.size() + 1) > slots.size()) {
      slots.assign(2 * slots.size(), kNone);
      for (std::size_t k = 0; k < seen.size(); ++k) {
        std::size_t at = PlaceHash{}(seen[k]) & (slots.size() - 1);
        while (slots[at] != kNone) at = (at + 1) & (slots.size() - 1);
        slots[at] = static_cast<int>(k);
      }
    }
    for (std::size_t at = PlaceHash{}(place) & (slots.size() - 1);;
         at = (at + 1) & (slots.size() - 1)) {
      if (slots[at] == kNone) {
        slots[at] = static_cast<int>(seen.size());
        seen.push_back(place);
        return true;
      }
      if (seen[slots[at]] == place) return false;
    }
  };
  std::vector<Place> work;
  // The states, one more than are kept at most: the lowest goes.
  auto visit = [&](const int* states, std::size_t size, int next) {
    assert(size <= kKept + 1);
    std::size_t from = size > kKept ? 1 : 0;
    Place place;
    std::copy(states + from, states + size, place.states.begin());
    place.size = size - from;
    place.next = next;
    if (insert(place)) work.push_back(place);
  };
  visit(top.data(), top.size(), lookahead);
  std::vector<int> known;
  while (!work.empty()) {
    if (seen.size() > kSearchBounds.acceptance_places) return true;
    Place place = work.back();
    work.pop_back();
    known.assign(place.states.begin(), place.states.begin() + place.size);
    int next = place.next;
    const ParserState& state = automaton.states[known.back()];
    if (next == kNone && state.default_accept) return true;
    if (next == kNone) {
      // Any token: those with their own action, and the rest as the default reduction takes
      // them, still any token after it (a superset of what each of them does).
      for (const Action& action : state.actions) visit(known.data(), known.size(), action.token);
      if (state.default_rule == kNone) continue;
    }
    Action action = next == kNone ? Action{kNone, ActionKind::kReduce, state.default_rule}
                                  : action_of(automaton, known.back(), next);
    if (action.kind == ActionKind::kAccept) return true;
    if (action.kind == ActionKind::kShift && action.target != kNone) {
      known.push_back(action.target);
      visit(known.data(), known.size(), next == automaton.end_token ? next : kNone);
    } else if (action.kind == ActionKind::kReduce) {
      const Rule& rule = paths.grammar.rules[action.target];
      std::size_t count = rule.rhs.size();
      if (count < known.size()) {
        known.resize(known.size() - count);
        int target = transition(automaton, known.back(), rule.lhs);
        if (target != kNone) known.push_back(target);
        if (target != kNone) visit(known.data(), known.size(), next);
        continue;
      }
      for (int below : exposed_below(paths, known, action.target, count)) {
        int target = transition(automaton, below, rule.lhs);
        int states[2] = {below, target};
        if (target != kNone) visit(states, 2, next);
      }
    }
  }
  return false;
}

// The same for a stack the token has just been shifted onto, kept for the run.
bool may_accept_after(const Paths& paths, const std::vector<int>& stack, int token) {
  int next = token == paths.automaton.end_token ? token : kNone;
  std::vector<int> top(stack.end() - std::min(stack.size(), kSearchBounds.known_states),
                       stack.end());
  if (paths.parsed == nullptr) return may_accept_from(paths, top, next);
  std::vector<int> key = top;
  key.push_back(next);
  auto [found, added] = paths.parsed->acceptance.emplace(key, true);
  if (added) found->second = may_accept_from(paths, top, next);
  return found->second;
}

// True when the reductions after the option, run on every stack the automaton has below the
// option's state (more than the parser builds), end in an error on the token; the states of
// those errors go to `blocked`. Two stacks that need the same deeper state for the same rule
// go on alike, so each such need is followed once, and the stacks looked at stay few.
bool reductions_always_fail(const Paths& paths, const Option& option, std::set<int>& blocked,
                            std::set<int>& looping, std::set<int>& dead) {
  if (option.kind != ActionKind::kReduce) return false;
  Search search{paths, option, {}, {}, {}, 0, {}, {}, 0, 0, {}};
  search.contexts.push_back({paths.distance[option.state], kNone, option.state, kNone, 1});
  search.resumes.push_back({{option.state}, option.rule, true});
  std::deque<int> queue{0};
  std::vector<int> need;
  for (int looked = 0; !queue.empty(); ++looked) {
    if (looked == kSearchBounds.proof_contexts) return false;
    int index = queue.front();
    queue.pop_front();
    switch (follow_reductions(search, index, need)) {
      case Outcome::kShifted:
        if (need.empty() || may_accept_after(paths, need, option.token)) return false;
        dead.insert(need.back());
        break;
      case Outcome::kBlocked:
        blocked.insert(need.front());
        break;
      case Outcome::kLoops:
        looping.insert(need.front());
        break;
      case Outcome::kNoGoto:
        break;
      case Outcome::kDeeper:
        if (search.tried.insert(std::move(need)).second) {
          extend(search, index, [&](int deeper) {
            if (search.contexts[deeper].cost < kNoYield) queue.push_back(deeper);
          });
        }
        break;
    }
  }
  return true;
}

std::string states_text(const std::set<int>& states) {
  std::string text = states.size() == 1 ? "state " : "states ";
  std::size_t k = 0;
  for (int state : states) {
    if (k > 0) text += k + 1 == states.size() ? " or " : ", ";
    if (k == 3 && states.size() > 4) {
      text += "others";
      break;
    }
    text += std::to_string(state);
    ++k;
  }
  return text;
}

// The reason of why_no_input, found afresh.
std::string reason_for(const Paths& paths, const Option& option) {
  const Grammar& grammar = paths.grammar;
  const std::string& token = "[" + grammar.symbols[option.token].name + "]";
  int symbol = kNone;
  if (!entered_on_token(paths, option, symbol)) {
    const std::string& name = grammar.symbols[symbol].name;
    return "state " + std::to_string(option.state) + " is entered only on " + name +
           ", and no reduction to " + name + " that leads there is made on " + token;
  }
  if (option.kind == ActionKind::kShift) {
    int target = transition(paths.automaton, option.state, option.token);
    if (target == kNone || may_accept_after(paths, {option.state, target}, option.token)) {
      return "";
    }
    return "after " + token + " is shifted into state " + std::to_string(target) +
           ", no input is accepted";
  }
  std::set<int> blocked;
  std::set<int> looping;
  std::set<int> dead;
  if (!reductions_always_fail(paths, option, blocked, looping, dead)) return "";
  std::string below = "on every stack below state " + std::to_string(option.state);
  std::vector<std::string> ends;
  if (!blocked.empty()) ends.push_back(token + " meets an error in " + states_text(blocked));
  if (!looping.empty()) {
    ends.push_back("the parser reduces on " + token + " without end in " + states_text(looping));
  }
  if (!dead.empty()) {
    ends.push_back(token + " is shifted into " + states_text(dead) +
                   ", after which no input is accepted");
  }
  if (ends.empty()) {
    return "no stack that the automaton has below state " + std::to_string(option.state) +
           " takes the reductions that follow it";
  }
  std::string text = "after the reduction, " + ends[0];
  for (std::size_t k = 1; k < ends.size(); ++k) text += ", or " + ends[k];
  return text + (ends.size() > 1 || !dead.empty() ? ", " : " ") + below;
}

}  // namespace

std::string why_no_input(const Paths& paths, const Option& option) {
  if (paths.parsed == nullptr) return reason_for(paths, option);
  std::vector<int> key{option.state, option.token, static_cast<int>(option.kind), option.rule};
  auto [found, added] = paths.parsed->reasons.emplace(key, "");
  if (added) found->second = reason_for(paths, option);
  return found->second;
}

}  // namespace lrexplain

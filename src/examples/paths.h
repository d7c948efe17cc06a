// examples/paths.h: what every example search of a run shares, computed once: the shortest
// terminal string of each symbol (which keeps away from `error` where it can), the shortest
// way from state 0 to each state, and the states that lead into each state.
#pragma once

#include <vector>

#include "automaton/automaton.h"
#include "examples/bounds.h"
#include "report/grammar.h"

namespace lrexplain {

// Long enough for any example worth printing; costs saturate here.
inline constexpr long long kNoYield = 1LL << 50;

struct Edge {
  int state = kNone;   // the other end of the shift or goto
  int symbol = kNone;  // what it reads
};

struct ParsedYields;

struct Paths {
  const Grammar& grammar;
  const Automaton& automaton;
  SearchBounds bounds;                // the limits of every search over these paths
  std::vector<long long> yield_cost;  // per symbol: tokens of its shortest string, `error` dear
  std::vector<int> yield_rule;        // per nonterminal: the rule index that gives that string
  std::vector<long long> distance;    // per state: yield cost of its cheapest path from state 0
  std::vector<Edge> cheapest;         // per state: the last edge of that path
  std::vector<Edge> fewest;           // per state: the last edge of a path of fewest symbols
  std::vector<std::vector<Edge>> predecessors;  // per state: edges into it, cheapest first
  ParsedYields* parsed = nullptr;               // the strings read per lookahead, kept as found
};

// Fills every table; the automaton is usable.
void compute_paths(Paths& paths);

// True when a path leads from state 0 to the state, however dear its input: the paths of
// fewest symbols, which cannot saturate as the costs do.
bool reached(const Paths& paths, int state);

// The symbols of the cheapest path from state 0 to the state (empty for state 0).
std::vector<int> cheapest_path(const Paths& paths, int state);
// The symbols of a path of fewest symbols from state 0 to the state.
std::vector<int> fewest_path(const Paths& paths, int state);

// Appends the shortest terminal string of each symbol to out; false (and out partly filled)
// when a symbol has none or out would grow past `limit` tokens.
bool append_yields(const Paths& paths, const std::vector<int>& symbols, std::vector<int>& out,
                   std::size_t limit);

// The yield cost of the symbols of a right-hand side from position `from` on.
long long tail_cost(const Paths& paths, int rule, int from);

}  // namespace lrexplain

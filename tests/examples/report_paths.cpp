// tests/examples/report_paths.cpp: the transitions read from the state section, and a
// breadth-first search from state 0 for the shortest distances.
#include "examples/report_paths.h"

#include <algorithm>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/chain_check.h"

namespace lrexplain::testing {

namespace {

// The symbol and target of a transition line, or false.
bool read_transition(const std::string& line, std::string& symbol, int& target) {
  // The order counts: " go to state " also occurs inside " shift, and go to state ". Tried first,
  // it would match a shift line too and leave "t  shift, and" as the symbol.
  static const char* const kArrows[] = {" shift, and go to state ", " go to state "};
  for (const char* arrow : kArrows) {
    std::size_t at = line.find(arrow);
    if (at == std::string::npos) continue;
    // The symbol is what stands before the arrow without its padding, so "    NUM  shift, and go
    // to state 4" gives "NUM" and 4. A line with nothing before the arrow is refused.
    std::size_t first = line.find_first_not_of(' ');
    std::size_t last = line.find_last_not_of(' ', at);
    if (first >= at || last == std::string::npos) return false;
    symbol = line.substr(first, last - first + 1);
    target = std::stoi(line.substr(at + std::string(arrow).size()));
    return true;
  }
  return false;
}

// A state enters the map when it is first reached, and the queue hands states out by growing
// distance, so that first entry is the shortest one and cycles end. States that cannot be reached
// have no entry.
std::map<int, int> distances_from(const Transitions& transitions, int start) {
  std::map<int, int> distance{{start, 0}};
  std::deque<int> queue{start};
  while (!queue.empty()) {
    int state = queue.front();
    queue.pop_front();
    auto found = transitions.find(state);
    if (found == transitions.end()) continue;
    for (const auto& [symbol, target] : found->second) {
      if (distance.emplace(target, distance[state] + 1).second) queue.push_back(target);
    }
  }
  return distance;
}

}  // namespace

Transitions read_transitions(const std::string& report) {
  Transitions transitions;
  std::istringstream lines(report);
  // Until the first "State " line there is no row to fill, so indented lines before it are passed
  // over.
  int state = -1;
  for (std::string line; std::getline(lines, line);) {
    std::string symbol;
    int target = 0;
    if (line.starts_with("State ")) {
      state = std::stoi(line.substr(6));
    } else if (state >= 0 && line.starts_with("    ") && read_transition(line, symbol, target)) {
      transitions[state][symbol] = target;
    }
  }
  return transitions;
}

// Walks the printed symbols from state 0, bridges a cut by distances alone, and compares the total
// length with the shortest distance only once the walk is known to end at `state`.
std::string check_path(const Transitions& transitions, const std::string& path, int state) {
  std::vector<std::string> symbols = names_of(path);
  // A long path is cut: its first symbols, "... (N more symbols)" and its last one, if it fits.
  std::size_t cut = std::find(symbols.begin(), symbols.end(), "...") - symbols.begin();
  int left_out = 0;
  bool cut_whole = false;  // the count stands for the last symbol too
  std::string last;
  if (cut < symbols.size()) {
    std::size_t size = symbols.size();
    // With "a b ... (3 more symbols) z" the cut is at 2 and there are 7 names, cut + 5; without
    // the "z" there are 6. The size is tested first because the names after the cut are read by
    // index.
    bool more = (size == cut + 4 || size == cut + 5) && symbols[cut + 1].starts_with("(") &&
                symbols[cut + 2] == "more" &&
                symbols[cut + 3] == (symbols[cut + 1] == "(1" ? "symbol)" : "symbols)");
    if (!more || cut == 0) return "an unreadable cut in the path";
    left_out = std::stoi(symbols[cut + 1].substr(1));
    cut_whole = size == cut + 4;
    if (!cut_whole) last = symbols.back();
    symbols.resize(cut);
  }
  int at = 0;
  for (const std::string& symbol : symbols) {
    auto from = transitions.find(at);
    // The empty iterator only fills the place of a missing row; the test below looks at `from`
    // first and then never compares it.
    auto to = from == transitions.end() ? std::map<std::string, int>::const_iterator{}
                                        : from->second.find(symbol);
    if (from == transitions.end() || to == from->second.end()) {
      return "the path has no transition on " + symbol + " from state " + std::to_string(at);
    }
    at = to->second;
  }
  int length = static_cast<int>(symbols.size());
  if (cut_whole) {
    // Stretches of a shortest path are shortest themselves, so the left out symbols must be
    // exactly the distance between their two ends, not just some walk of that length.
    std::map<int, int> on = distances_from(transitions, at);
    if (!on.contains(state) || on[state] != left_out) {
      return "state " + std::to_string(state) + " is not " + std::to_string(left_out) +
             " symbols on from state " + std::to_string(at);
    }
    length += left_out;
    at = state;
  } else if (!last.empty()) {
    // The symbols left out lead on from there to a state that the last one leaves for `state`.
    bool leads_on = false;
    for (const auto& [from, distance] : distances_from(transitions, at)) {
      auto row = transitions.find(from);
      if (distance != left_out || row == transitions.end()) continue;
      auto to = row->second.find(last);
      leads_on = leads_on || (to != row->second.end() && to->second == state);
    }
    if (!leads_on) {
      return "no " + std::to_string(left_out) + " symbols from state " + std::to_string(at) +
             " lead on to a state that " + last + " leaves for state " + std::to_string(state);
    }
    // For "a b ... (3 more symbols) z" the length is 2 + 3 + 1 = 6, the last symbol being counted
    // apart from those left out.
    length += left_out + 1;
    at = state;
  }
  if (at != state) return "the path leads to state " + std::to_string(at);
  // By now `state` has been reached from state 0, so the lookup finds an entry and does not insert
  // a 0.
  int shortest = distances_from(transitions, 0)[state];
  if (length > shortest) {
    return "the path has " + std::to_string(length) + " symbols, a shortest one " +
           std::to_string(shortest);
  }
  return "";
}

}  // namespace lrexplain::testing

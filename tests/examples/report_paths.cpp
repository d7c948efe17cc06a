// tests/examples/report_paths.cpp: the transitions read from the state section, and a
// breadth-first search from state 0 for the shortest distances.
#include "examples/report_paths.h"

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
  // The longer arrow must be tried first because it contains the shorter one, which would leave
  // "shift, and" in the symbol.
  static const char* const kArrows[] = {" shift, and go to state ", " go to state "};
  for (const char* arrow : kArrows) {
    std::size_t at = line.find(arrow);
    if (at == std::string::npos) continue;
    std::size_t first = line.find_first_not_of(' ');
    // Steps back over the padding before the arrow: in "    NUM  shift, and go to state 3" the
    // arrow is found at 8, `first` is 4 and `last` is 6, which cuts out NUM.
    std::size_t last = line.find_last_not_of(' ', at);
    if (first >= at || last == std::string::npos) return false;
    symbol = line.substr(first, last - first + 1);
    target = std::stoi(line.substr(at + std::string(arrow).size()));
    return true;
  }
  return false;
}

// The queue hands out states in order of distance, and emplace refuses a state already entered, so
// the first distance recorded is the shortest and cycles end. States that cannot be reached have
// no entry.
std::map<int, int> distances_from_start(const Transitions& transitions) {
  std::map<int, int> distance{{0, 0}};
  std::deque<int> queue{0};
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
  // Stays -1 until the first "State " line, so indented lines ahead of it are not taken for
  // transitions.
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

// Walks the path from state 0 and reports the first fault: a missing transition, then a wrong
// final state, then excess length.
std::string check_path(const Transitions& transitions, const std::string& path, int state) {
  std::vector<std::string> symbols = names_of(path);
  int at = 0;
  for (const std::string& symbol : symbols) {
    auto from = transitions.find(at);
    // With no transitions out of `at`, `to` is only a placeholder; the test below checks `from`
    // first and so never compares it.
    auto to = from == transitions.end() ? std::map<std::string, int>::const_iterator{}
                                        : from->second.find(symbol);
    if (from == transitions.end() || to == from->second.end()) {
      return "the path has no transition on " + symbol + " from state " + std::to_string(at);
    }
    at = to->second;
  }
  if (at != state) return "the path leads to state " + std::to_string(at);
  // The walk has just reached `state`, so the search has an entry for it and [] does not invent a
  // 0.
  int shortest = distances_from_start(transitions)[state];
  // A path that got here cannot be shorter than the shortest, so only a longer one is tested for:
  // 4 symbols against a distance of 3 is rejected.
  if (static_cast<int>(symbols.size()) > shortest) {
    return "the path has " + std::to_string(symbols.size()) + " symbols, a shortest one " +
           std::to_string(shortest);
  }
  return "";
}

}  // namespace lrexplain::testing

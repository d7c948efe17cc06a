#include "examples/parse_count.h"

#include "examples/bounds.h"
#include "examples/simulator.h"

namespace lrexplain {

namespace {

// One way being followed: its stack and how many tokens it has read (past the input's size once
// it has shifted the end token).
struct Way {
  std::vector<int> stack;
  std::size_t pos = 0;
};

// The actions of the state on the token: the winning one, then the reductions that lost to it.
std::vector<Action> all_actions(const Automaton& automaton, int state, int token) {
  std::vector<Action> actions{action_of(automaton, state, token)};
  for (const Action& lost : automaton.states[state].bracketed) {
    if (lost.token == token) actions.push_back(lost);
  }
  return actions;
}

}  // namespace

ParseCount count_parses(const Grammar& grammar, const Automaton& automaton,
                        const std::vector<int>& tokens) {
  // Every way at once, one taken from the pile at a time: the order does not change the count.
  std::vector<Way> ways{Way{{0}, 0}};
  long long actions = 0;
  int accepted = 0;
  while (!ways.empty() && accepted < 2) {
    Way way = std::move(ways.back());
    ways.pop_back();
    int lookahead = way.pos < tokens.size() ? tokens[way.pos] : automaton.end_token;
    for (const Action& action : all_actions(automaton, way.stack.back(), lookahead)) {
      if (++actions > kSearchBounds.parse_count_actions) return ParseCount::kUnknown;
      if (action.kind == ActionKind::kAccept) {
        accepted += way.pos >= tokens.size() ? 1 : 0;
      } else if (action.kind == ActionKind::kReduce && action.target != kNone) {
        Way next = way;
        if (reduce_by(grammar, automaton, action.target, next.stack)) ways.push_back(next);
      } else if (action.kind == ActionKind::kShift && action.target != kNone &&
                 way.pos < tokens.size() + kSearchBounds.end_token_shifts) {
        // The old layouts' tables shift the end token twice before they accept.
        Way next = way;
        next.stack.push_back(action.target);
        ++next.pos;
        ways.push_back(next);
      }
    }
  }
  if (accepted >= 2) return ParseCount::kMany;
  return accepted == 1 ? ParseCount::kOne : ParseCount::kNoParse;
}

}  // namespace lrexplain

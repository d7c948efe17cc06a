#include "examples/parse_count.h"

#include "examples/bounds.h"

namespace lrexplain {

namespace {

// The stacks of all the ways as one tree: a state and the node below it. A way's stack is the
// path from its node down to the root, so that a step copies nothing and a run's memory is one
// node per action.
struct Node {
  int state;
  int below;  // kNone at the root
};

// One way being followed: the top of its stack and how many tokens it has read (past the
// input's size once it has shifted the end token).
struct Way {
  int top;
  std::size_t pos;
};

// The actions of the state on the token: the winning one, then the reductions that lost to it.
std::vector<Action> all_actions(const Automaton& automaton, int state, int token) {
  std::vector<Action> actions{action_of(automaton, state, token)};
  for (const Action& lost : automaton.states[state].bracketed) {
    if (lost.token == token) actions.push_back(lost);
  }
  return actions;
}

// The node of the stack after the reduction by the rule from `top`, kNone where the stack is
// too short or the state below has no goto.
int reduced(const Grammar& grammar, const Automaton& automaton, int rule, int top,
            std::vector<Node>& nodes) {
  const Rule& entry = grammar.rules[rule];
  for (std::size_t k = 0; k < entry.rhs.size(); ++k) {
    top = nodes[top].below;
    if (top == kNone) return kNone;
  }
  int target = transition(automaton, nodes[top].state, entry.lhs);
  if (target == kNone) return kNone;
  nodes.push_back({target, top});
  return static_cast<int>(nodes.size()) - 1;
}

}  // namespace

int parses_up_to(const Grammar& grammar, const Automaton& automaton, const std::vector<int>& tokens,
                 int limit) {
  // Every way at once, one taken from the pile at a time: the order does not change the count.
  std::vector<Node> nodes{{0, kNone}};
  std::vector<Way> ways{{0, 0}};
  long long actions = 0;
  int accepted = 0;
  while (!ways.empty() && accepted < limit) {
    Way way = ways.back();
    ways.pop_back();
    int lookahead = way.pos < tokens.size() ? tokens[way.pos] : automaton.end_token;
    for (const Action& action : all_actions(automaton, nodes[way.top].state, lookahead)) {
      if (++actions > kSearchBounds.parse_count_actions) return kNone;
      if (action.kind == ActionKind::kAccept) {
        accepted += way.pos >= tokens.size() ? 1 : 0;
      } else if (action.kind == ActionKind::kReduce && action.target != kNone) {
        int top = reduced(grammar, automaton, action.target, way.top, nodes);
        if (top != kNone) ways.push_back({top, way.pos});
      } else if (action.kind == ActionKind::kShift && action.target != kNone &&
                 way.pos < tokens.size() + kSearchBounds.end_token_shifts) {
        // The old layouts' tables shift the end token twice before they accept.
        nodes.push_back({action.target, way.top});
        ways.push_back({static_cast<int>(nodes.size()) - 1, way.pos + 1});
      }
    }
  }
  return accepted;
}

ParseCount count_parses(const Grammar& grammar, const Automaton& automaton,
                        const std::vector<int>& tokens) {
  int parses = parses_up_to(grammar, automaton, tokens, 2);
  if (parses == kNone) return ParseCount::kUnknown;
  if (parses >= 2) return ParseCount::kMany;
  return parses == 1 ? ParseCount::kOne : ParseCount::kNoParse;
}

}  // namespace lrexplain

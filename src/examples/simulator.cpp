#include "examples/simulator.h"

namespace lrexplain {

namespace {

// The chains of reductions that are not looked at for an endless loop: any grammar's own.
constexpr int kUncheckedReductions = 256;

// The action in the option's state: the option's own.
Action forced_action(const Automaton& automaton, const Option& option, int lookahead) {
  if (option.kind == ActionKind::kShift) {
    return {lookahead, ActionKind::kShift, transition(automaton, option.state, lookahead)};
  }
  return {lookahead, ActionKind::kReduce, option.rule};
}

}  // namespace

bool ReductionChain::endless(const std::vector<int>& stack) {
  if (++reductions_ <= kUncheckedReductions) return false;
  std::size_t depth = stack.size();
  int top = stack.back();
  while (!seen_.empty() && seen_.back().depth > depth) seen_.pop_back();
  for (Seen& seen : seen_) {
    // At its own depth, the same state is the same stack; above it, the same steps follow
    // unless the chain has come down to that depth in between (and read the state below).
    if (seen.state == top && (seen.depth == depth || !seen.replaced)) {
      grows_ = seen.depth < depth;
      return true;
    }
    if (seen.depth == depth) seen.replaced = true;
  }
  seen_.push_back({top, depth, false});
  return false;
}

void ReductionChain::restart() {
  reductions_ = 0;
  seen_.clear();
}

bool reduce_by(const Grammar& grammar, const Automaton& automaton, int rule,
               std::vector<int>& stack) {
  const Rule& entry = grammar.rules[rule];
  if (stack.size() <= entry.rhs.size()) return false;
  stack.resize(stack.size() - entry.rhs.size());
  int target = transition(automaton, stack.back(), entry.lhs);
  if (target == kNone) return false;
  stack.push_back(target);
  return true;
}

bool reduce_on(const Grammar& grammar, const Automaton& automaton, int rule,
               std::vector<int>& stack) {
  return reduce_by(grammar, automaton, rule, stack) && !pushes_again(grammar, rule, stack);
}

bool pushes_again(const Grammar& grammar, int rule, const std::vector<int>& stack) {
  std::size_t size = stack.size();
  return grammar.rules[rule].rhs.empty() && size >= 2 && stack[size - 1] == stack[size - 2];
}

std::vector<int> tokens_of(const Automaton& automaton, const Example& example) {
  std::vector<int> tokens = example.u;
  if (example.token != automaton.end_token) tokens.push_back(example.token);
  tokens.insert(tokens.end(), example.v.begin(), example.v.end());
  return tokens;
}

ParseRun simulate(const Grammar& grammar, const Automaton& automaton, const Example& example,
                  const Option& option, bool stop_after_token, bool record) {
  ParseRun run;
  std::vector<int> tokens = tokens_of(automaton, example);
  std::size_t split = example.u.size();
  std::size_t pos = 0;
  bool forced = option.state == kNone;
  bool tracing = false;
  std::vector<int>& stack = run.stack;
  stack.assign(1, 0);
  // A cyclic grammar's tables can reduce without end between two shifts, damaged ones shift
  // the end token without end; every other step reads a token.
  ReductionChain chain;
  for (int end_shifts = 0; end_shifts <= kSearchBounds.end_token_shifts;) {
    int state = stack.back();
    int lookahead = pos < tokens.size() ? tokens[pos] : automaton.end_token;
    Action action;
    if (!forced && pos == split && state == option.state) {
      forced = true;
      tracing = option.kind == ActionKind::kReduce;
      chain.restart();
      action = forced_action(automaton, option, lookahead);
    } else {
      action = action_of(automaton, state, lookahead);
    }
    if (action.kind == ActionKind::kAccept) {
      // Only with state 0 and the start symbol's state below the end token: the old reports'
      // tables also accept with more on the stack (note [genuine acceptance] in exact.h).
      run.accepted = forced && pos == tokens.size() &&
                     stack.size() == 2 + static_cast<std::size_t>(end_shifts);
      return run;
    }
    if (action.kind == ActionKind::kError || action.target == kNone) {
      run.rejected = action.kind == ActionKind::kError;
      return run;
    }
    if (action.kind == ActionKind::kReduce) {
      bool first = tracing && run.after_option.empty();
      if (!reduce_by(grammar, automaton, action.target, stack)) return run;
      bool again = !first && pushes_again(grammar, action.target, stack);
      if (again || chain.endless(stack)) {
        run.overflowed = again || chain.grows();
        run.rejected = run.overflowed;
        return run;
      }
      if (tracing) run.after_option.push_back({action.target, stack.back()});
      if (first && record) run.option_step = static_cast<int>(run.steps.size());
      if (record) run.steps.push_back({action.target, static_cast<int>(pos)});
      continue;
    }
    if (record) run.steps.push_back({kNone, static_cast<int>(pos)});
    if (pos == split && !run.reached) {
      if (!forced) return run;
      run.reached = true;
      if (tracing) run.shift_state = state;
      if (option.kind == ActionKind::kShift && option.state != kNone && record) {
        run.option_step = static_cast<int>(run.steps.size()) - 1;
      }
      tracing = false;
      if (stop_after_token) {
        stack.push_back(action.target);
        return run;
      }
    }
    stack.push_back(action.target);
    chain.restart();
    if (pos < tokens.size()) {
      ++pos;
    } else {
      ++end_shifts;
    }
  }
  return run;
}

}  // namespace lrexplain

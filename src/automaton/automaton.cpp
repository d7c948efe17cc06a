#include "automaton/automaton.h"

#include <algorithm>

namespace lrexplain {

namespace {

bool by_token(const Action& a, const Action& b) { return a.token < b.token; }

// Sorts each state's actions and gotos by symbol and checks every target; a token with two
// winning actions keeps the first.
bool finish_states(Automaton& automaton) {
  int n_states = static_cast<int>(automaton.states.size());
  bool in_range = n_states > 0;
  for (ParserState& state : automaton.states) {
    for (std::vector<Action>* list : {&state.actions, &state.gotos}) {
      std::stable_sort(list->begin(), list->end(), by_token);
      list->erase(std::unique(list->begin(), list->end(),
                              [](const Action& a, const Action& b) { return a.token == b.token; }),
                  list->end());
      for (const Action& action : *list) {
        if (action.kind == ActionKind::kShift && action.target >= n_states) in_range = false;
      }
    }
  }
  return in_range;
}

// The end token: rule 0's last symbol in the colon layout ("$accept: S $end"), "$" in the
// arrow layouts.
int end_token_of(const Grammar& grammar, Layout layout) {
  if (layout == Layout::kColonRules) {
    int rule = find_rule(grammar, 0);
    if (rule == kNone || grammar.rules[rule].rhs.empty()) return kNone;
    return grammar.rules[rule].rhs.back();
  }
  return find_symbol(grammar, "$");
}

int shift_target(const std::vector<Action>& list, int symbol) {
  auto found = std::lower_bound(list.begin(), list.end(), Action{symbol}, by_token);
  if (found == list.end() || found->token != symbol || found->kind != ActionKind::kShift) {
    return kNone;
  }
  return found->target;
}

// A record of the model: false when it makes the model unusable.
bool add_record(const Grammar& grammar, const StateLine& record, ParserState& state) {
  if (record.kind == LineKind::kItem) {
    int rule = find_rule(grammar, record.number);
    if (record.fault == LineFault::kSound && rule != kNone && record.dot != kNone &&
        record.fields == grammar.rules[rule].nrhs) {
      state.items.push_back({rule, record.dot});
    }
    return true;
  }
  bool action = record.kind == LineKind::kAction || record.kind == LineKind::kBracketed ||
                record.kind == LineKind::kGoto || record.kind == LineKind::kDefault;
  if (!action || !record.exact) return true;
  int token = find_symbol(grammar, record.token);
  if (token == kNone) return false;
  if (record.kind == LineKind::kGoto || record.action == ActionKind::kShift) {
    if (record.number == kNone) return true;
    bool nonterm = grammar.symbols[token].is_nonterm;
    (nonterm ? state.gotos : state.actions).push_back({token, ActionKind::kShift, record.number});
    return record.number >= 0;
  }
  if (record.action == ActionKind::kReduce) {
    int rule = find_rule(grammar, record.number);
    if (rule == kNone) return false;
    if (record.kind == LineKind::kBracketed) {
      state.bracketed.push_back({token, ActionKind::kReduce, rule});  // the parser never takes it
      return true;
    }
    if (record.kind == LineKind::kDefault) {
      state.default_rule = rule;
    } else {
      state.actions.push_back({token, ActionKind::kReduce, rule});
    }
  } else if (record.kind == LineKind::kDefault) {
    state.default_accept = true;
  } else {
    state.actions.push_back({token, record.action, kNone});
  }
  return true;
}

}  // namespace

void read_automaton(const Grammar& grammar, Layout layout, const std::vector<StateLine>& records,
                    Automaton& automaton) {
  automaton = Automaton();
  bool broken = false;
  for (const StateLine& record : records) {
    if (record.kind == LineKind::kState) {
      if (record.number != static_cast<int>(automaton.states.size())) broken = true;
      automaton.states.emplace_back();
    } else if (!automaton.states.empty() && !record.after_state_line &&
               !add_record(grammar, record, automaton.states.back())) {
      broken = true;
    }
  }
  automaton.end_token = end_token_of(grammar, layout);
  automaton.error_token = find_symbol(grammar, "error");
  bool in_range = finish_states(automaton);
  automaton.usable = !broken && in_range && automaton.end_token != kNone;
}

Action action_of(const Automaton& automaton, int state, int token) {
  const ParserState& entry = automaton.states[state];
  auto found =
      std::lower_bound(entry.actions.begin(), entry.actions.end(), Action{token}, by_token);
  if (found != entry.actions.end() && found->token == token) return *found;
  if (entry.default_rule != kNone) return {token, ActionKind::kReduce, entry.default_rule};
  if (entry.default_accept) return {token, ActionKind::kAccept, kNone};
  return {token, ActionKind::kError, kNone};
}

int transition(const Automaton& automaton, int state, int symbol) {
  const ParserState& entry = automaton.states[state];
  int target = shift_target(entry.gotos, symbol);
  return target != kNone ? target : shift_target(entry.actions, symbol);
}

}  // namespace lrexplain

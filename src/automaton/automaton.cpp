/*
 * Turns the records of a report's state section into parser tables and answers lookups on them.
 * add_state_line appends states and unsorted lists as records arrive; finish_automaton then sorts
 * and checks them before it builds the hash index and the goto rows, since both are filled from
 * sorted lists that hold each symbol once. Input that makes no sense sets `broken` or fails the
 * range check, and ends as a model with `usable` false. action_of and transition read the index
 * when it has heads and otherwise search the states' lists, which must then be sorted; neither
 * checks the state number it is given.
 */
#include "automaton/automaton.h"

#include <algorithm>
#include <climits>

#include "report/fields.h"
#include "report/sections.h"

namespace lrexplain {

namespace {

bool by_token(const Action& a, const Action& b) { return a.token < b.token; }

// Sorts each state's actions and gotos by symbol and checks every target; a token with two
// winning actions keeps the first.
bool finish_states(Automaton& automaton) {
  int n_states = static_cast<int>(automaton.states.size());
  // A model without states starts out false here and so ends up unusable.
  bool in_range = n_states > 0;
  for (ParserState& state : automaton.states) {
    for (std::vector<Action>* list : {&state.actions, &state.gotos}) {
      // The sort must be stable: equal tokens stay in report order, so unique keeps the one
      // printed first.
      std::stable_sort(list->begin(), list->end(), by_token);
      list->erase(std::unique(list->begin(), list->end(),
                              [](const Action& a, const Action& b) { return a.token == b.token; }),
                  list->end());
      for (const Action& action : *list) {
        // Only shifts are compared, as a reduction's target is a rule index. The check waits until
        // now because a shift may lead to a state listed later.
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
    // kNone here makes finish_automaton mark the model unusable.
    if (rule == kNone || grammar.rules[rule].rhs.empty()) return kNone;
    return grammar.rules[rule].rhs.back();
  }
  return find_symbol(grammar, "$");
}

// Keeps a goto's key apart from an action's in the shared table. Symbols are non-negative ints, so
// bit 31 is free.
constexpr std::uint32_t kGotoBit = std::uint32_t{1} << 31;

// Multiplicative hash that keeps the top bits of the 32-bit product: with shift 29 (8 slots), key
// 1 gives slot 4 and key 2 gives slot 1. Shifting a 32-bit value by 32 is undefined, hence the
// separate case.
std::uint32_t home_slot(std::uint32_t key, int shift) {
  return shift >= 32 ? 0 : (key * 0x9E3779B1U) >> shift;
}

// Each state's actions and gotos into its part of the index (the lists hold each symbol once).
void fill_index(Automaton& automaton) {
  ActionIndex& index = automaton.index;
  index.heads.clear();
  std::uint32_t end = 0;
  for (const ParserState& state : automaton.states) {
    std::size_t count = state.actions.size() + state.gotos.size();
    // Finds the smallest power of two that is at least twice the count: 3 entries need 6, so bits
    // is 3, size 8 and shift 29. At least half the slots stay empty, which is what ends every
    // probe.
    int bits = 0;
    while ((std::size_t{1} << bits) < 2 * count) ++bits;
    std::uint32_t size = count == 0 ? 0 : std::uint32_t{1} << bits;
    index.heads.push_back({end, size, state.default_rule, static_cast<std::uint8_t>(32 - bits),
                           state.default_accept});
    end += size;
  }
  // The first pass fixed every start and size, so the array is allocated once and the pointers
  // into it stay valid while it is filled.
  index.slots.assign(end, ActionIndex::Slot{});
  for (std::size_t number = 0; number < automaton.states.size(); ++number) {
    const ParserState& state = automaton.states[number];
    const ActionIndex::Head& head = index.heads[number];
    ActionIndex::Slot* part = index.slots.data() + head.start;
    for (bool goto_list : {false, true}) {
      for (const Action& action : goto_list ? state.gotos : state.actions) {
        std::uint32_t key = static_cast<std::uint32_t>(action.token) | (goto_list ? kGotoBit : 0);
        // A taken slot sends the entry to the next one, wrapping by the mask: in a part of 8, slot
        // 7 is followed by slot 0.
        std::uint32_t at = home_slot(key, head.shift);
        while (part[at].key != ActionIndex::kEmptyKey) at = (at + 1) & (head.size - 1);
        part[at] = {key, action.kind, action.target};
      }
    }
  }
}

// The goto rows, where they fit.
void fill_goto_rows(Automaton& automaton) {
  ActionIndex& index = automaton.index;
  int first = INT_MAX;
  int last = INT_MIN;
  for (const ParserState& state : automaton.states) {
    if (state.gotos.empty()) continue;
    // The lists are sorted, so the front and back hold a state's lowest and highest goto symbols.
    first = std::min(first, state.gotos.front().token);
    last = std::max(last, state.gotos.back().token);
  }
  index.goto_rows.clear();
  index.goto_first = 0;
  index.goto_span = 0;
  // Without any goto, first is still INT_MAX and last INT_MIN, so the rows stay empty.
  if (first > last || first < 0) return;
  std::size_t span = static_cast<std::size_t>(last - first) + 1;
  // Leaves goto_span at 0, which sends transition to the hash slots for its gotos.
  if (span * automaton.states.size() > ActionIndex::kMaxGotoCells) return;
  index.goto_first = first;
  index.goto_span = static_cast<int>(span);
  index.goto_rows.assign(span * automaton.states.size(), kNone);
  for (std::size_t number = 0; number < automaton.states.size(); ++number) {
    for (const Action& go : automaton.states[number].gotos) {
      // One row per state: with goto_first 40 and a span of 5, state 2 on symbol 43 is cell 2 * 5
      // + 3 = 13.
      index.goto_rows[number * span + static_cast<std::size_t>(go.token - first)] = go.target;
    }
  }
}

// The state's action (or, with `goto_list`, goto) on the symbol, nullptr without one.
const ActionIndex::Slot* find_slot(const ActionIndex& index, const ActionIndex::Head& head,
                                   int symbol, bool goto_list) {
  // A part of size 0 has no slot to read, and a negative symbol cast to unsigned would have the
  // goto bit set.
  if (head.size == 0 || symbol < 0) return nullptr;
  std::uint32_t key = static_cast<std::uint32_t>(symbol) | (goto_list ? kGotoBit : 0);
  const ActionIndex::Slot* part = index.slots.data() + head.start;
  // Follows the same probe order as fill_index. Entries are never removed, so an empty slot proves
  // the key is absent.
  for (std::uint32_t at = home_slot(key, head.shift);; at = (at + 1) & (head.size - 1)) {
    if (part[at].key == key) return &part[at];
    if (part[at].key == ActionIndex::kEmptyKey) return nullptr;
  }
}

int shift_target(const std::vector<Action>& list, int symbol) {
  auto found = std::lower_bound(list.begin(), list.end(), Action{symbol}, by_token);
  // The kind matters because a reduction's target is a rule index and must not be returned as a
  // state.
  if (found == list.end() || found->token != symbol || found->kind != ActionKind::kShift) {
    return kNone;
  }
  return found->target;
}

// A record of the model: false when it makes the model unusable.
bool add_record(const Grammar& grammar, const StateLine& record, ParserState& state) {
  if (record.kind == LineKind::kItem) {
    int rule = find_rule(grammar, record.number);
    // An item that does not agree with its rule is dropped, and the model stays usable.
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
  // A symbol the grammar lacks breaks the whole model, unlike the records passed over above.
  if (token == kNone) return false;
  if (record.kind == LineKind::kGoto || record.action == ActionKind::kShift) {
    if (record.number == kNone) return true;
    // The grammar, not the kind of record, decides which list the entry joins.
    bool nonterm = grammar.symbols[token].is_nonterm;
    (nonterm ? state.gotos : state.actions).push_back({token, ActionKind::kShift, record.number});
    // A negative state breaks the model at once; the upper bound is left to finish_states.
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
    // Kept as an entry of its own, so that action_of finds it before it turns to the state's
    // default.
    state.actions.push_back({token, record.action, kNone});
  }
  return true;
}

}  // namespace

void add_state_line(const Grammar& grammar, const StateLine& record, AutomatonBuilder& builder) {
  Automaton& automaton = builder.automaton;
  if (record.kind == LineKind::kState) {
    // A state's number is its index in the vector, so numbers must run 0, 1, 2 and so on. If 5
    // follows 3, the model is broken, but a state is still appended to take the records after it.
    if (record.number != static_cast<int>(automaton.states.size())) builder.broken = true;
    automaton.states.emplace_back();
  } else if (!automaton.states.empty() && !record.after_state_line &&
             !add_record(grammar, record, automaton.states.back())) {
    builder.broken = true;
  }
}

void finish_automaton(const Grammar& grammar, Layout layout, AutomatonBuilder& builder) {
  Automaton& automaton = builder.automaton;
  automaton.end_token = end_token_of(grammar, layout);
  automaton.error_token = find_symbol(grammar, "error");
  bool in_range = finish_states(automaton);
  fill_index(automaton);
  fill_goto_rows(automaton);
  // A missing error token does not count against the model, a missing end token does.
  automaton.usable = !builder.broken && in_range && automaton.end_token != kNone;
}

void read_automaton(const Grammar& grammar, Layout layout, const std::vector<StateLine>& records,
                    Automaton& automaton) {
  // Clears what an earlier report left, since add_state_line numbers states by the current length
  // of the vector.
  automaton = Automaton();
  AutomatonBuilder builder{automaton};
  for (const StateLine& record : records) add_state_line(grammar, record, builder);
  finish_automaton(grammar, layout, builder);
}

void read_report_parser(std::string_view report, Grammar& grammar, Automaton& automaton) {
  Layout layout = detect_layout(report);
  ReportText text{report};
  read_grammar(grammar, layout, text);
  // The grammar has to be filled by now: each record's symbols and rule numbers are looked up in
  // it.
  read_automaton(grammar, layout, read_state_lines(layout, text), automaton);
}

Action action_of(const Automaton& automaton, int state, int token) {
  if (!automaton.index.heads.empty()) {
    const ActionIndex::Head& head = automaton.index.heads[state];
    if (const ActionIndex::Slot* found = find_slot(automaton.index, head, token, false)) {
      return {token, found->kind, found->target};
    }
    // Reached only when the token has no entry, so an explicit error entry wins over the default
    // reduction.
    if (head.default_rule != kNone) return {token, ActionKind::kReduce, head.default_rule};
    if (head.default_accept) return {token, ActionKind::kAccept, kNone};
    return {token, ActionKind::kError, kNone};
  }
  const ParserState& entry = automaton.states[state];
  auto found =
      std::lower_bound(entry.actions.begin(), entry.actions.end(), Action{token}, by_token);
  if (found != entry.actions.end() && found->token == token) return *found;
  if (entry.default_rule != kNone) return {token, ActionKind::kReduce, entry.default_rule};
  if (entry.default_accept) return {token, ActionKind::kAccept, kNone};
  return {token, ActionKind::kError, kNone};
}

int transition(const Automaton& automaton, int state, int symbol) {
  if (!automaton.index.heads.empty()) {
    const ActionIndex& index = automaton.index;
    const ActionIndex::Head& head = index.heads[state];
    // The unsigned cast tests both bounds at once: with goto_first 40, symbol 38 gives -2, which
    // wraps to 4294967294 and is not below the span.
    unsigned column = static_cast<unsigned>(symbol - index.goto_first);
    if (column < static_cast<unsigned>(index.goto_span)) {
      int target = index.goto_rows[static_cast<std::size_t>(state) * index.goto_span + column];
      if (target != kNone) return target;
      // The span runs from the lowest to the highest goto symbol and may include tokens, so an
      // empty cell still leaves a shift to look for.
      const ActionIndex::Slot* found = find_slot(index, head, symbol, false);
      if (found != nullptr && found->kind == ActionKind::kShift && found->target != kNone) {
        return found->target;
      }
      return kNone;
    }
    // With the rows, every goto is in them: outside them only a shift is left to look for.
    for (bool goto_list : {true, false}) {
      if (goto_list && !index.goto_rows.empty()) continue;
      const ActionIndex::Slot* found = find_slot(automaton.index, head, symbol, goto_list);
      if (found != nullptr && found->kind == ActionKind::kShift && found->target != kNone) {
        return found->target;
      }
    }
    return kNone;
  }
  const ParserState& entry = automaton.states[state];
  // add_record puts a symbol in one list only, by whether it is a nonterminal, so trying gotos
  // first costs no shift.
  int target = shift_target(entry.gotos, symbol);
  return target != kNone ? target : shift_target(entry.actions, symbol);
}

}  // namespace lrexplain

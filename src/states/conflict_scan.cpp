#include "states/conflict_scan.h"

#include <algorithm>
#include <string_view>

#include "report/items.h"

namespace lrexplain {

namespace {

// What is recorded for one symbol: it holds for the state of its generation only.
struct Slot {
  int generation = 0;
  bool has_action = false;  // a shift or a reduce
  bool go_to = false;       // a "go to state" line names the symbol (the old layouts' end token)
  ActionKind kind = ActionKind::kShift;
  int ruleno = 0;            // for kReduce
  std::string_view nonterm;  // for kReduce
};

// The working data of one scan. A state line clears every slot at once by starting a new
// generation: a slot of an older generation reads as empty.
struct Scan {
  const Grammar& grammar;
  const ConflictHandler& handle;
  std::vector<Slot> slots;
  int generation = 1;
  int state = kNone;
  std::vector<StateItem> items;
  ScannedStates states;
  std::string_view text;       // the report, which the records' lines view
  std::size_t counted_to = 0;  // the line feeds before this offset of the text are counted
  int line_feeds = 0;
  int state_line = 0;  // the report's line of the current state's line, from 1
};

// The report's line of a record, from 1: one more than the line feeds before it. The states
// come in the report's order, so the count goes on from the last state line.
int line_of(Scan& scan, const StateLine& record) {
  const char* begin = scan.text.data();
  if (record.line.data() < begin || record.line.data() > begin + scan.text.size()) return 0;
  std::size_t at = static_cast<std::size_t>(record.line.data() - begin);
  if (at > scan.counted_to) {
    scan.line_feeds += static_cast<int>(
        std::count(scan.text.begin() + scan.counted_to, scan.text.begin() + at, '\n'));
    scan.counted_to = at;
  }
  return scan.line_feeds + 1;
}

// The symbol's slot, emptied when it is of an older state.
Slot& slot_of(Scan& scan, int symbol) {
  Slot& slot = scan.slots[symbol];
  if (slot.generation != scan.generation) {
    slot = Slot();
    slot.generation = scan.generation;
  }
  return slot;
}

// Notes that the current state holds a conflict; a state's conflicts follow one another.
void note_conflict(Scan& scan) {
  std::vector<int>& with_conflicts = scan.states.with_conflicts;
  if (with_conflicts.empty() || with_conflicts.back() != scan.state) {
    with_conflicts.push_back(scan.state);
  }
}

void open_state(Scan& scan, const StateLine& record) {
  scan.state = record.number;
  scan.state_line = line_of(scan, record);
  scan.states.opened.push_back(record.number);
  ++scan.generation;
  scan.items.clear();
}

// Appends the item of rule number `ruleno` with `fields` right-hand side fields written on its
// line and the dot after `dot` of them.
void add_item(const Grammar& grammar, int ruleno, int dot, int fields,
              std::vector<StateItem>& items) {
  StateItem item;
  item.ruleno = ruleno;
  item.completed = dot == fields;
  item.dot = dot;
  const Rule& rule = grammar.rules[rule_index(grammar, ruleno)];
  item.symbol = !item.completed && dot < rule.nrhs ? rule.rhs[dot] : kNone;
  items.push_back(item);
}

void add_state_item(Scan& scan, const StateLine& record) {
  if (record.closure) return;  // the explanations would depend on the report's options
  add_item(scan.grammar, record.number, record.dot == kNone ? 0 : record.dot, record.fields,
           scan.items);
}

// The conflict between the bracketed reduce and the action recorded for the token.
Conflict make_conflict(const Scan& scan, int token, const StateLine& record, const Slot& slot) {
  Conflict conflict;
  conflict.state = scan.state;
  conflict.state_line = scan.state_line;
  conflict.token = token;
  conflict.token_name = record.token;
  conflict.reduce = {record.number, std::string(record.nonterm)};
  if (slot.kind == ActionKind::kShift) {
    conflict.kind = ConflictKind::kShiftReduce;
    conflict.items = scan.items;
  } else {
    conflict.kind = ConflictKind::kReduceReduce;
    conflict.recorded = {slot.ruleno, std::string(slot.nonterm)};
  }
  return conflict;
}

// A shift or reduce of the token; fatal when the token already has an action in this state. A
// bracketed reduce is a conflict with the token's recorded action, if it has one; beside an
// action or a goto of the token it marks the state as holding a conflict, explained or not
// (the end token's is not).
void record_action(Scan& scan, const StateLine& record) {
  int symbol = lookup_symbol(scan.grammar, record.token);
  Slot& slot = slot_of(scan, symbol);
  if (record.kind == LineKind::kBracketed) {
    if (slot.has_action || slot.go_to) note_conflict(scan);
    if (slot.has_action) scan.handle(make_conflict(scan, symbol, record, slot));
    return;
  }
  if (slot.has_action) {
    fatal(record.action == ActionKind::kShift ? "Action type is known for shift?!\n"
                                              : "Action type is known for reduce?!\n");
  }
  slot.has_action = true;
  slot.kind = record.action;
  slot.ruleno = record.number;
  slot.nonterm = record.nonterm;
}

// A "go to state" line of the symbol; a name that is no symbol is passed over.
void record_goto(Scan& scan, const StateLine& record) {
  int symbol = find_symbol(scan.grammar, record.token);
  if (symbol != kNone) slot_of(scan, symbol).go_to = true;
}

bool is_shift_or_reduce(const StateLine& record) {
  bool action = record.kind == LineKind::kAction || record.kind == LineKind::kDefault ||
                record.kind == LineKind::kBracketed;
  return action && (record.action == ActionKind::kShift || record.action == ActionKind::kReduce);
}

void scan_record(Scan& scan, const StateLine& record) {
  if (record.fault != LineFault::kSound) raise_fault(record);
  if (record.kind == LineKind::kState) {
    open_state(scan, record);
  } else if (record.kind == LineKind::kItem) {
    add_state_item(scan, record);
  } else if (is_shift_or_reduce(record)) {
    record_action(scan, record);
  } else if (record.kind == LineKind::kGoto) {
    record_goto(scan, record);
  }
}

}  // namespace

ScannedStates scan_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                             const ConflictHandler& handle) {
  Scan scan{grammar, handle,     std::vector<Slot>(grammar.symbols.size()), 1, kNone, {},
            {},      report.text};
  for_each_state_line(layout, report, [&](const StateLine& record) { scan_record(scan, record); });
  return scan.states;
}

HeldScan scan_holding_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                                const StateLineVisitor& also) {
  HeldScan held;
  ConflictHandler hold = [&](const Conflict& conflict) { held.conflicts.push_back(conflict); };
  Scan scan{grammar, hold,       std::vector<Slot>(grammar.symbols.size()), 1, kNone, {},
            {},      report.text};
  for_each_state_line(layout, report, [&](const StateLine& record) {
    also(record);
    if (record.kind == LineKind::kBracketed) held.bracketed = true;
    if (held.stop) return;
    // The error is raised once the conflicts before it have been handed over; the records after
    // it still go to `also`, as the parser model reads the whole section.
    try {
      scan_record(scan, record);
    } catch (const FatalError&) {
      held.stop = std::current_exception();
    }
  });
  held.states = std::move(scan.states);
  return held;
}

ScannedStates hand_over(HeldScan& held, const ConflictHandler& handle) {
  for (const Conflict& conflict : held.conflicts) handle(conflict);
  if (held.stop) std::rethrow_exception(held.stop);
  return std::move(held.states);
}

}  // namespace lrexplain

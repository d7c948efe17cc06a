#include "states/conflict_scan.h"

#include <algorithm>
#include <string_view>

#include "report/items.h"

namespace lrexplain {

namespace {

// The action recorded for one symbol: it holds for the state of its generation only.
struct Slot {
  int generation = 0;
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
  std::vector<int> opened;
};

void open_state(Scan& scan, int number) {
  scan.state = number;
  scan.opened.push_back(number);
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
// bracketed reduce is a conflict with the token's recorded action, if it has one.
void record_action(Scan& scan, const StateLine& record) {
  int symbol = lookup_symbol(scan.grammar, record.token);
  Slot& slot = scan.slots[symbol];
  bool recorded = slot.generation == scan.generation;
  if (record.kind == LineKind::kBracketed) {
    if (recorded) scan.handle(make_conflict(scan, symbol, record, slot));
    return;
  }
  if (recorded) {
    fatal(record.action == ActionKind::kShift ? "Action type is known for shift?!\n"
                                              : "Action type is known for reduce?!\n");
  }
  slot = {scan.generation, record.action, record.number, record.nonterm};
}

bool is_shift_or_reduce(const StateLine& record) {
  bool action = record.kind == LineKind::kAction || record.kind == LineKind::kDefault ||
                record.kind == LineKind::kBracketed;
  return action && (record.action == ActionKind::kShift || record.action == ActionKind::kReduce);
}

void scan_record(Scan& scan, const StateLine& record) {
  if (record.fault != LineFault::kSound) raise_fault(record);
  if (record.kind == LineKind::kState) {
    open_state(scan, record.number);
  } else if (record.kind == LineKind::kItem) {
    add_state_item(scan, record);
  } else if (is_shift_or_reduce(record)) {
    record_action(scan, record);
  }
}

}  // namespace

std::vector<int> scan_conflicts(const Grammar& grammar, const std::vector<StateLine>& records,
                                const ConflictHandler& handle) {
  Scan scan{grammar, handle, std::vector<Slot>(grammar.symbols.size()), 1, kNone, {}, {}};
  for (const StateLine& record : records) scan_record(scan, record);
  return scan.opened;
}

std::vector<int> scan_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                                const ConflictHandler& handle) {
  Scan scan{grammar, handle, std::vector<Slot>(grammar.symbols.size()), 1, kNone, {}, {}};
  for_each_state_line(layout, report, [&](const StateLine& record) { scan_record(scan, record); });
  return scan.opened;
}

void check_listed_states_opened(const std::vector<int>& listed, std::vector<int> opened) {
  std::sort(opened.begin(), opened.end());
  for (int state : listed) {
    if (!std::binary_search(opened.begin(), opened.end(), state)) {
      fatal("The report ends before state %d, which it lists with conflicts; is it cut short?\n",
            state);
    }
  }
}

}  // namespace lrexplain

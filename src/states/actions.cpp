/*
 * Keeps what the report says about each symbol in the state being read, and turns a bracketed
 * reduce into a conflict with the action already held for that token. A scanner calls open_state
 * first, then adds the state's items and records its actions in the order of the lines. That order
 * matters, because a conflict is built and explained at once from what has been recorded so far.
 */
#include "states/actions.h"

#include "report/fields.h"
#include "states/conflicts.h"

namespace lrexplain {

namespace {

ActionSlot& slot_of(StateScan& scan, int symbol) {
  ActionSlot& found = scan.slots[symbol];
  // Slots start at generation 0 and the scan at 1, so an untouched slot is reset on first use too.
  // The reset stores the current generation; without it the next lookup would wipe what was just
  // recorded.
  if (found.generation != scan.generation) found = ActionSlot{{}, {}, false, scan.generation};
  return found;
}

// The conflict between the bracketed reduce and the action recorded for the token.
Conflict make_conflict(const StateScan& scan, int token, const std::string& token_name,
                       const ReduceAction& reduce, const ActionSlot& recorded) {
  Conflict conflict;
  conflict.state = scan.state;
  conflict.token = token;
  conflict.token_name = token_name;
  conflict.reduce = reduce;
  if (recorded.type == ActionType::kShift) {
    conflict.kind = ConflictKind::kShiftReduce;
    // A copy of the items read so far, so the item lines must come before the action lines.
    conflict.items = scan.items;
  } else {
    conflict.kind = ConflictKind::kReduceReduce;
    conflict.recorded = recorded.reduce;
  }
  return conflict;
}

// Notes that the current state holds a conflict; a state's conflicts follow one another.
void note_conflict(StateScan& scan) {
  if (scan.conflict_states.empty() || scan.conflict_states.back() != scan.state) {
    scan.conflict_states.push_back(scan.state);
  }
}

}  // namespace

// The slots are indexed by symbol number, so the grammar must hold all its symbols before the scan
// is built.
StateScan::StateScan(const Grammar& g, const Relations& r, const ConflictOptions& o)
    : grammar(g), relations(r), options(o), slots(g.symbols.size()) {}

void open_state(StateScan& scan, int number) {
  scan.state = number;
  scan.opened_states.push_back(number);
  ++scan.generation;
  scan.items.clear();
}

void record_shift(StateScan& scan, const std::string& token) {
  ActionSlot& slot = slot_of(scan, lookup_symbol(scan.grammar, token));
  if (slot.type != ActionType::kEmpty) fatal("Action type is known for shift?!\n");
  slot.type = ActionType::kShift;
}

void record_goto(StateScan& scan, const std::string& symbol) {
  int number = find_symbol(scan.grammar, symbol);
  if (number != kNone) slot_of(scan, number).go_to = true;
}

void record_reduce(StateScan& scan, const std::string& token, const ReduceAction& reduce,
                   bool bracketed) {
  int symbol = lookup_symbol(scan.grammar, token);
  ActionSlot& slot = slot_of(scan, symbol);
  if (!bracketed) {
    if (slot.type != ActionType::kEmpty) fatal("Action type is known for reduce?!\n");
    slot.type = ActionType::kReduce;
    slot.reduce = reduce;
    return;
  }
  // A bracketed reduce leaves the slot as it is. A token with a shift and two bracketed reduces
  // therefore gives two shift/reduce conflicts.
  if (slot.type == ActionType::kEmpty) {
    if (slot.go_to) note_conflict(scan);
    return;
  }
  note_conflict(scan);
  explain_conflict(scan.grammar, scan.relations, scan.explain, scan.options,
                   make_conflict(scan, symbol, token, reduce, slot), scan.counts);
}

std::string get_reduce_nonterm(const std::string& line, std::size_t from) {
  std::size_t open = line.find('(', line.find("reduce using rule", from));
  // A missing phrase or parenthesis carries npos through to close, so the one check below covers
  // each case.
  std::size_t close = open == std::string::npos ? open : line.find(')', open + 1);
  if (close == std::string::npos) {
    fatal("Could not read nonterminal from reduce line [%s]\n", line.c_str());
  }
  return line.substr(open + 1, close - open - 1);
}

int get_reduce_ruleno(const std::string& line, std::size_t from) {
  std::size_t phrase = line.find("reduce using rule ", from);
  int ruleno = 0;
  // 18 is the length of the phrase with its trailing space, so the scan starts at the number.
  if (phrase == std::string::npos || !scan_int(line.c_str() + phrase + 18, ruleno)) {
    fatal("Could not read rule number from reduce line [%s]\n", line.c_str());
  }
  return ruleno;
}

}  // namespace lrexplain

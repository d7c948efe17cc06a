/*
 * Walks the state section line by line and keeps, for the current state, its items and one action
 * slot per symbol. scan_line sorts each line into a new state, an item, a shift or a reduce, and
 * the record functions fill the slots. An unbracketed action must be read before the bracketed
 * reduce for the same token, because the conflict is explained on the spot from the slot and the
 * items gathered so far.
 */
#include "states/state_scanner.h"

#include <cerrno>
#include <cstdlib>

#include "explain/reduce_reduce.h"
#include "report/fields.h"
#include "report/symbols.h"
#include "states/item_line.h"

namespace lrexplain {

namespace {

const char kReducePhrase[] = "reduce using rule";

ActionSlot& slot_of(StateScan& scan, int symbol) {
  ActionSlot& found = scan.slots[symbol];
  // Stale slots are reset here, on first use in a state, which spares open_state a pass over the
  // whole vector.
  if (found.generation != scan.generation) found = ActionSlot{0, std::string(), 0, scan.generation};
  return found;
}

// The number of a state line: strtol from the seventh character, 0 when there is none.
int state_number(const std::string& line) {
  // "state 12" has its number at offset 6; a line of six characters or fewer has nothing there to
  // parse.
  if (line.size() < 7) return 0;
  errno = 0;
  return clamp_to_int(std::strtoll(line.c_str() + 6, nullptr, 10));
}

// The first word of an action line, as a "%s" scan reads it.
std::string first_word(const std::string& line) {
  std::size_t cursor = 0;
  std::string word;
  read_field(line, cursor, word);
  if (word.empty()) fatal("Unexpected error scanning shift token in [%s]\n", line.c_str());
  return word;
}

void read_reduce_line(StateScan& scan, const std::string& line) {
  std::size_t phrase = line.find(kReducePhrase);
  std::string nonterm = get_reduce_nonterm(line);
  int ruleno = get_reduce_ruleno(line);
  // The bracket directly before the phrase marks an action that lost its conflict, as in "[reduce
  // using rule 4 (e)]".
  bool bracketed = phrase > 0 && line[phrase - 1] == '[';
  record_reduce(scan, first_word(line), nonterm, ruleno, bracketed);
}

void scan_line(StateScan& scan, const std::string& line) {
  if (starts_with(line, "state")) {
    open_state(scan, state_number(line));
    return;
  }
  // These checks are not exclusive: a line with an arrow is still searched for the shift and
  // reduce phrases below.
  if (line.find(" -> ") != std::string::npos) parse_state_rule_line(scan.grammar, line, scan.items);
  if (line.find("shift, and go to state") != std::string::npos) {
    record_shift(scan, first_word(line));
  }
  if (line.find(kReducePhrase) != std::string::npos) read_reduce_line(scan, line);
}

}  // namespace

// New slots carry generation 0 and the scan starts at 1, so they read as empty even before the
// first state line.
StateScan::StateScan(const Grammar& g, const Relations& r)
    : grammar(g), relations(r), slots(g.symbols.size()) {}

void open_state(StateScan& scan, int number) {
  scan.state = number;
  ++scan.generation;
  scan.items.clear();
}

void record_shift(StateScan& scan, const std::string& token) {
  ActionSlot& slot = slot_of(scan, lookup_symbol(scan.grammar, token));
  if (slot.type != 0) fatal("Action type is known for shift?!\n");
  slot.type = 1;
}

void record_reduce(StateScan& scan, const std::string& token, const std::string& nonterm,
                   int ruleno, bool bracketed) {
  ActionSlot& slot = slot_of(scan, lookup_symbol(scan.grammar, token));
  if (!bracketed) {
    if (slot.type != 0) fatal("Action type is known for reduce?!\n");
    slot.type = 2;
    slot.nonterm = nonterm;
    slot.ruleno = ruleno;
    return;
  }
  // A bracketed reduce leaves the slot alone, so a second one for the same token is again
  // explained against the winning action. With an empty slot, neither branch runs and nothing is
  // reported.
  ActionSlot recorded = slot;  // the explanation must not see the slot change under it
  if (recorded.type == 1) {
    handle_shift_reduce_conflict(scan.grammar, scan.relations, scan.state, nonterm, token,
                                 ruleno, scan.items);
  } else if (recorded.type == 2) {
    handle_reduce_reduce_conflict(scan.grammar, scan.relations, scan.state, nonterm, token,
                                  recorded.nonterm, ruleno, recorded.ruleno);
  }
}

std::string get_reduce_nonterm(const std::string& line, std::size_t from) {
  // When the phrase is absent, the inner find gives npos, the outer search then finds nothing, and
  // the call ends in fatal.
  std::size_t open = line.find('(', line.find(kReducePhrase, from));
  std::size_t close = open == std::string::npos ? open : line.find(')', open + 1);
  if (close == std::string::npos) {
    fatal("Could not read nonterminal from reduce line [%s]\n", line.c_str());
  }
  return line.substr(open + 1, close - open - 1);
}

int get_reduce_ruleno(const std::string& line, std::size_t from) {
  std::size_t phrase = line.find("reduce using rule ", from);
  int ruleno = 0;
  // 18 is the length of "reduce using rule " with its trailing space, so the scan starts at the
  // number.
  if (phrase == std::string::npos || !scan_int(line.c_str() + phrase + 18, ruleno)) {
    fatal("Could not read rule number from reduce line [%s]\n", line.c_str());
  }
  return ruleno;
}

void scan_state_table(const Grammar& grammar, const Relations& relations, std::FILE* report) {
  StateScan scan(grammar, relations);
  std::string line;
  while (read_line(report, line)) {
    kill_lf(line);
    scan_line(scan, line);
  }
}

}  // namespace lrexplain

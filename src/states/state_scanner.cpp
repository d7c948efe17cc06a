#include "states/state_scanner.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"
#include "report/fields.h"
#include "report/symbols.h"
#include "states/item_line.h"

namespace lrexplain {

namespace {

const char kReducePhrase[] = "reduce using rule";

// The working data of one scan. A state line clears every slot at once by starting a new
// generation: a slot of an older generation reads as empty.
struct Scan {
  Scan(const Grammar& g, const Relations& r) : grammar(g), relations(r), slots(g.symbols.size()) {}
  const Grammar& grammar;
  const Relations& relations;
  int state = kNone;
  int generation = 1;
  std::vector<ActionSlot> slots;
  std::vector<StateItem> items;

  ActionSlot& slot(int symbol) {
    ActionSlot& found = slots[symbol];
    if (found.generation != generation) found = ActionSlot{0, std::string(), 0, generation};
    return found;
  }
};

// The number of a state line: strtol from the seventh character, 0 when there is none.
int state_number(const std::string& line) {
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

void read_shift_line(Scan& scan, const std::string& line) {
  int token = lookup_symbol(scan.grammar, first_word(line));
  ActionSlot& slot = scan.slot(token);
  if (slot.type != 0) fatal("Action type is known for shift?!\n");
  slot.type = 1;
}

void explain_conflict(Scan& scan, const ActionSlot& slot, const std::string& nonterm,
                      const std::string& token, int ruleno) {
  if (slot.type == 1) {
    handle_shift_reduce_conflict(scan.grammar, scan.relations, scan.state, nonterm, token,
                                 ruleno, scan.items);
  } else if (slot.type == 2) {
    handle_reduce_reduce_conflict(scan.grammar, scan.relations, scan.state, nonterm, token,
                                  slot.nonterm, ruleno, slot.ruleno);
  }
}

void read_reduce_line(Scan& scan, const std::string& line) {
  std::size_t phrase = line.find(kReducePhrase);
  std::string nonterm = get_reduce_nonterm(line);
  int ruleno = get_reduce_ruleno(line);
  std::string token = first_word(line);
  ActionSlot& slot = scan.slot(lookup_symbol(scan.grammar, token));
  if (phrase > 0 && line[phrase - 1] == '[') {
    ActionSlot recorded = slot;  // the explanation must not see the slot change under it
    explain_conflict(scan, recorded, nonterm, token, ruleno);
    return;
  }
  if (slot.type != 0) fatal("Action type is known for reduce?!\n");
  slot.type = 2;
  slot.nonterm = nonterm;
  slot.ruleno = ruleno;
}

void scan_line(Scan& scan, const std::string& line) {
  if (starts_with(line, "state")) {
    scan.state = state_number(line);
    ++scan.generation;
    scan.items.clear();
    return;
  }
  if (line.find(" -> ") != std::string::npos) parse_state_rule_line(scan.grammar, line, scan.items);
  if (line.find("shift, and go to state") != std::string::npos) read_shift_line(scan, line);
  if (line.find(kReducePhrase) != std::string::npos) read_reduce_line(scan, line);
}

}  // namespace

std::string get_reduce_nonterm(const std::string& line) {
  std::size_t open = line.find('(', line.find(kReducePhrase));
  std::size_t close = open == std::string::npos ? open : line.find(')', open + 1);
  if (close == std::string::npos) {
    fatal("Could not read nonterminal from reduce line [%s]\n", line.c_str());
  }
  return line.substr(open + 1, close - open - 1);
}

int get_reduce_ruleno(const std::string& line) {
  std::size_t phrase = line.find("reduce using rule ");
  int ruleno = 0;
  if (phrase == std::string::npos || !scan_int(line.c_str() + phrase + 18, ruleno)) {
    fatal("Could not read rule number from reduce line [%s]\n", line.c_str());
  }
  return ruleno;
}

void scan_state_table(const Grammar& grammar, const Relations& relations, std::FILE* report) {
  Scan scan(grammar, relations);
  std::string line;
  while (read_line(report, line)) {
    kill_lf(line);
    scan_line(scan, line);
  }
}

}  // namespace lrexplain

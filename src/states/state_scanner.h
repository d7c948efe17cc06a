// states/state_scanner.h: the state section scanner. Reads every line after the nonterminals
// section, records each state's items and the action of each token, and explains each
// conflict as soon as its bracketed reduce line is read. The recording and the dispatch are
// shared by the readers of both layouts.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "explain/shift_reduce.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// The action recorded for one symbol in the current state.
struct ActionSlot {
  int type = 0;  // 0 none, 1 shift, 2 reduce
  std::string nonterm;
  int ruleno = 0;
  int generation = 0;  // the slot is empty unless this is the current state's generation
};

// The working data of one scan. A state line clears every slot at once by starting a new
// generation: a slot of an older generation reads as empty.
struct StateScan {
  StateScan(const Grammar& g, const Relations& r);
  const Grammar& grammar;
  const Relations& relations;
  int state = kNone;
  int generation = 1;
  std::vector<ActionSlot> slots;
  std::vector<StateItem> items;
};

void open_state(StateScan& scan, int number);
// A shift of the token; fatal when the token already has an action in this state.
void record_shift(StateScan& scan, const std::string& token);
// A reduce of the token; a bracketed one is explained against the token's recorded action.
void record_reduce(StateScan& scan, const std::string& token, const std::string& nonterm,
                   int ruleno, bool bracketed);

void scan_state_table(const Grammar& grammar, const Relations& relations, std::FILE* report);

// The text between the parentheses after "reduce using rule" (searched from `from`); fatal
// without them.
std::string get_reduce_nonterm(const std::string& line, std::size_t from = 0);
// The number after "reduce using rule " (searched from `from`); fatal without one.
int get_reduce_ruleno(const std::string& line, std::size_t from = 0);

}  // namespace lrexplain

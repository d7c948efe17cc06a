// states/state_scanner.h: the state section scanner. Reads every line after the nonterminals
// section, records each state's items and the action of each token, and explains each
// conflict as soon as its bracketed reduce line is read.
#pragma once

#include <cstdio>
#include <string>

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

void scan_state_table(const Grammar& grammar, const Relations& relations, std::FILE* report);

// The text between the parentheses after "reduce using rule"; fatal without them.
std::string get_reduce_nonterm(const std::string& line);
// The number after "reduce using rule "; fatal without one.
int get_reduce_ruleno(const std::string& line);

}  // namespace lrexplain

// explain/shift_reduce.h: the explanation of one shift/reduce conflict. The reduction that
// lost, why the token can follow its nonterminal (by adjacency, or past nullable symbols of
// the items), and the items that could shift the token.
#pragma once

#include <string>
#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// One item of the state being read.
struct StateItem {
  int ruleno = 0;
  int dot = 0;              // symbols before the dot; 0 also for a dot after the last one
  int symbol = kNone;       // the rule's symbol at the dot; kNone when it has none there
  bool completed = false;   // the dot stood after the last right-hand side field
};

void handle_shift_reduce_conflict(const Grammar& grammar, const Relations& relations, int state,
                                  const std::string& nonterm, const std::string& token,
                                  int ruleno, const std::vector<StateItem>& items);

void examine_reduction_method(const Grammar& grammar, const Relations& relations,
                              const std::vector<StateItem>& items, const std::string& nonterm,
                              const std::string& token, int ruleno);

// The first position after the dot whose symbol the token is or starts, with only nullable
// symbols from the dot up to it; 0 for none.
int token_starts_later_symbol(const Grammar& grammar, const Relations& relations, int token,
                              int ruleno, int dot);

void show_possible_shifts(const Grammar& grammar, const Relations& relations,
                          const std::vector<StateItem>& items, const std::string& token);

}  // namespace lrexplain

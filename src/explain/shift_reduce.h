// explain/shift_reduce.h: the explanation of one shift/reduce conflict. The reduction that
// lost, why the token can follow its nonterminal (by adjacency, or past nullable symbols of
// the items), and the items that could shift the token.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"
#include "report/items.h"

namespace lrexplain {

void handle_shift_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                  const Conflict& conflict);

// Why the token can follow the reduced nonterminal.
void examine_reduction_method(const Grammar& grammar, const Relations& relations,
                              const Conflict& conflict);

// The first position after the dot whose symbol the token is or starts, with only nullable
// symbols from the dot up to it; 0 for none.
int token_starts_later_symbol(const Grammar& grammar, const Relations& relations, int token,
                              int ruleno, int dot);

// The items of the state that could shift the token.
void show_possible_shifts(const Grammar& grammar, const Relations& relations,
                          const Conflict& conflict);

}  // namespace lrexplain

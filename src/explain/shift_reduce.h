// explain/shift_reduce.h: the explanation of one shift/reduce conflict. The reduction that
// lost, why the token can follow its nonterminal (by adjacency, or past nullable symbols of
// the items), and the items that could shift the token.
#pragma once

#include <string>
#include <vector>

#include "explain/chains.h"
#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"
#include "report/items.h"

namespace lrexplain {

// What the shift/reduce explanations of one run keep from one conflict to the next: the
// searches for the chains from the token and from the reduced nonterminal, and the ends of
// their lines.
struct ShiftReduceCache {
  ShiftReduceCache();
  ChainSearch token_starts;  // start derivations from the token
  ChainSearch nonterm_ends;  // end chains from the reduced nonterminal
};

void handle_shift_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                  ShiftReduceCache& cache, const Conflict& conflict);

// Why the token can follow the reduced nonterminal.
void examine_reduction_method(const Grammar& grammar, const Relations& relations,
                              ShiftReduceCache& cache, const Conflict& conflict);

// The first position after the dot whose symbol the token is or starts, with only nullable
// symbols from the dot up to it; 0 for none.
int token_starts_later_symbol(const Grammar& grammar, const Relations& relations, int token,
                              int ruleno, int dot);

// The items of the state that could shift the token.
void show_possible_shifts(const Grammar& grammar, const Relations& relations,
                          ShiftReduceCache& cache, const Conflict& conflict);

}  // namespace lrexplain

// relations/nullable.h: which symbols derive the empty string. Sets eps_rule of every symbol
// to the first rule, in the order of the passes, that showed it nullable; and whether some
// nonterminal derives itself alone.
#pragma once

#include "report/grammar.h"

namespace lrexplain {

void find_epsilons(Grammar& grammar);

// A nonterminal that derives itself alone (A =>+ A, through rules whose other symbols are all
// nullable), kNone when none does. Needs find_epsilons first.
int find_derivation_cycle(const Grammar& grammar);

}  // namespace lrexplain

// relations/nullable.h: which symbols derive the empty string. Sets eps_rule of every symbol
// to the first rule, in the order of the passes, that showed it nullable.
#pragma once

#include "report/grammar.h"

namespace lrexplain {

void find_epsilons(Grammar& grammar);

}  // namespace lrexplain

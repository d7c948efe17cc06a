// tests/testing/reference_reduce_reduce.h: the reduce/reduce analysis by the straightforward
// loop. Every ordered pair of rules with a common left-hand side, its alignments built anew
// for each conflict and walked up to the first one anchored on two different symbols. The
// explanation that lrexplain prints must be exactly what this loop prints.
#pragma once

#include <string>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain::testing {

// Writes to the out sink what the meetings part of a reduce/reduce explanation holds.
void reference_analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                                     const std::string& first_nonterm,
                                     const std::string& second_nonterm, const std::string& token);

}  // namespace lrexplain::testing

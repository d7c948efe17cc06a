// tests/testing/reference_closures.h: the start, end and adjacency relations computed by the
// straightforward loops, one row scan of n entries per popped pair. The word-parallel
// builders must record exactly the same entries.
#pragma once

#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain::testing {

std::vector<int> reference_at_starts(const Grammar& grammar);
std::vector<int> reference_at_ends(const Grammar& grammar);
std::vector<AfterRecord> reference_after_records(const Grammar& grammar,
                                                 const std::vector<int>& at_start,
                                                 const std::vector<int>& at_end);

// All three relations by the reference loops, in a Relations (without direct pairs).
Relations reference_relations(const Grammar& grammar);

}  // namespace lrexplain::testing

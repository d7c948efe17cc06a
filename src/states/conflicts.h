// states/conflicts.h: the one place where a conflict that the state scan has recorded is handed
// to the explainers.
#pragma once

#include "explain/conflict.h"
#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// What the explanations of one run keep from one conflict to the next. It holds what it has
// learnt of one grammar and its relations: a cache serves one run only.
struct ExplainCache {
  ShiftReduceCache shift_reduce;
  ReduceReduceCache reduce_reduce;  // built at the first reduce/reduce conflict
};

// Writes the conflict's explanation; the cache is the run's, kept from one conflict to the next.
void explain_conflict(const Grammar& grammar, const Relations& relations, ExplainCache& cache,
                      const Conflict& conflict);

}  // namespace lrexplain

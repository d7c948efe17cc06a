#include "states/conflicts.h"

#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"

namespace lrexplain {

void explain_conflict(const Grammar& grammar, const Relations& relations, ExplainCache& cache,
                      const Conflict& conflict) {
  switch (conflict.kind) {
    case ConflictKind::kShiftReduce:
      handle_shift_reduce_conflict(grammar, relations, cache.shift_reduce, conflict);
      break;
    case ConflictKind::kReduceReduce:
      handle_reduce_reduce_conflict(grammar, relations, cache.reduce_reduce, conflict);
      break;
  }
}

}  // namespace lrexplain

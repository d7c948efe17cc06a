// states/conflicts.h: the one place where a conflict that the state scan has recorded is handed
// to the explainers.
#pragma once

#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// Writes the conflict's explanation.
void explain_conflict(const Grammar& grammar, const Relations& relations, const Conflict& conflict);

}  // namespace lrexplain

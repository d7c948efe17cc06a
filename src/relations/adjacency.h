// relations/adjacency.h: the adjacency relation. For every ordered pair (x, y), whether y can
// come right after x, with a witness rule and positions. Reads the finished start and end
// relations.
#pragma once

#include "relations/tables.h"
#include "relations/worklist.h"
#include "report/grammar.h"

namespace lrexplain {

void compute_after_records(const Grammar& grammar, Relations& relations, Worklist& worklist);

}  // namespace lrexplain

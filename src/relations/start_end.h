// relations/start_end.h: the start and end relations. For every ordered pair (x, y), whether
// x can stand at the very start (end) of something derived from y, and the rule of the first
// step of a chain from x up to y. Also records the direct pairs that chain searches use.
#pragma once

#include "relations/tables.h"
#include "relations/worklist.h"
#include "report/grammar.h"

namespace lrexplain {

void compute_at_starts(const Grammar& grammar, Relations& relations, Worklist& worklist);
void compute_at_ends(const Grammar& grammar, Relations& relations, Worklist& worklist);

}  // namespace lrexplain

// relations/relations.h: the one call that builds the relation tables of a grammar whose
// nullable symbols are marked (find_epsilons): the memory check, then the start, end and
// adjacency relations closed on one worklist.
#pragma once

#include "relations/tables.h"
#include "relations/worklist.h"
#include "report/grammar.h"

namespace lrexplain {

// What one ordered pair of symbols costs while the tables are built: an entry of each table,
// and headroom for the bits a pair takes while the relations close (the direct-pair bitsets and
// the worklist's marks, three bits together).
inline constexpr double kBytesPerPair = sizeof(decltype(Relations::at_start)::value_type) +
                                        sizeof(decltype(Relations::at_end)::value_type) +
                                        sizeof(decltype(Relations::after_records)::value_type) + 2;

// Throws std::bad_alloc (through check_memory) before anything is filled when the tables
// would not fit.
void compute_relations(const Grammar& grammar, Relations& relations);

// The three builders in their order on the caller's worklist, without the memory check: for
// callers that look at the worklist afterwards (the benchmark's memory figures).
void build_relation_tables(const Grammar& grammar, Relations& relations, Worklist& worklist);

}  // namespace lrexplain

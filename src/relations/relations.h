// relations/relations.h: the one call that builds the relation tables of a grammar whose
// nullable symbols are marked (find_epsilons): the memory check, then the start, end and
// adjacency relations closed on one worklist.
#pragma once

#include "relations/tables.h"
#include "relations/worklist.h"
#include "report/grammar.h"

namespace lrexplain {

// What one ordered pair of rows costs at least while the tables are built: the bits of the
// three relations as they close and as they stay, of their columns, of the direct pairs and of
// the worklist's marks, twelve bits together, rounded up. The witnesses take room for the
// pairs in a relation alone, which no count of the rows tells.
inline constexpr double kBytesPerPair = 2;

// Gives the symbols that occur in a rule their rows (in `relations`), and returns the grammar
// with its symbols renumbered by row, on which the tables are built: the same rules in the
// same order, so that witnesses name the same rule indices and positions. Rows keep the order
// of the symbols, so every closure visits and witnesses as it would on the whole grammar.
Grammar index_rows(const Grammar& grammar, Relations& relations);

// Throws std::bad_alloc (through check_memory) before anything is filled when the tables
// would not fit.
void compute_relations(const Grammar& grammar, Relations& relations);

// The rows and the three builders in their order on the caller's worklist, without the memory
// check: for callers that look at the worklist afterwards (the benchmark's memory figures).
void build_relation_tables(const Grammar& grammar, Relations& relations, Worklist& worklist);

}  // namespace lrexplain

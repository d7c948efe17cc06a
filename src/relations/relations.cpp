#include "relations/relations.h"

#include "relations/adjacency.h"
#include "relations/start_end.h"

namespace lrexplain {

void compute_relations(const Grammar& grammar, Relations& relations) {
  double pairs = static_cast<double>(grammar.n_symbols()) * grammar.n_symbols();
  check_memory(pairs * kBytesPerPair);
  Worklist worklist;
  build_relation_tables(grammar, relations, worklist);
}

void build_relation_tables(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  compute_at_starts(grammar, relations, worklist);
  compute_at_ends(grammar, relations, worklist);
  compute_after_records(grammar, relations, worklist);
}

}  // namespace lrexplain

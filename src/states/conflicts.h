// states/conflicts.h: the one place where a conflict that the state scan has recorded is handed
// to the explainers, and where the summary writes its line for it instead. Counts the
// conflicts by kind for the summary's totals.
#pragma once

#include "examples/block.h"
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

// What a run writes for each conflict.
struct ConflictOptions {
  bool summary = false;   // one line per explanation, then the totals, instead of the explanations
  bool examples = false;  // an example input for each way the parser could go
  ExampleSet* example_set = nullptr;  // with examples: what their searches share, set by the run
};

// The explanations written so far (or counted, in a summary), by kind.
struct ConflictCounts {
  int shift_reduce = 0;
  int reduce_reduce = 0;
  int ambiguous = 0;    // with examples: the conflicts where one input reads both ways
  int lose_inputs = 0;  // with examples: those where the parser's choice rejects an input
};

// Writes the conflict's explanation and, with an example set, its examples block after it; or
// with the summary its line, which with an example set ends in the examples' verdict: the
// explanation and the block are still worked out, unseen, so that the messages and the run's
// status stay those of a full run. The cache is the run's, kept from one conflict to the next.
// Ends the run once a write has failed.
void explain_conflict(const Grammar& grammar, const Relations& relations, ExplainCache& cache,
                      const ConflictOptions& options, const Conflict& conflict,
                      ConflictCounts& counts);

// The summary's last line: "4 shift/reduce, 1 reduce/reduce", and with examples
// "; 3 ambiguous, 1 lose inputs".
void print_totals(const ConflictCounts& counts, bool examples);

}  // namespace lrexplain

// driver/dispatch.h: the one place where a conflict that the scan found is handed to the
// explainers, or summed up in a line, and then to the examples block. Counts the conflicts by
// kind for the summary's totals.
#pragma once

#include "driver/options.h"
#include "driver/selection.h"
#include "driver/summary.h"
#include "examples/block.h"
#include "examples/state_blocks.h"
#include "explain/conflict.h"
#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"
#include "fixes/fixes.h"
#include "formats/output.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// What the explanations of one run keep from one conflict to the next. It holds what it has
// learnt of one grammar and its relations: a cache serves one run only.
struct ExplainCache {
  bool related = false;  // the relations are built: at the first conflict, so a run without one
                         // builds none
  ShiftReduceCache shift_reduce;
  ReduceReduceCache reduce_reduce;  // built at the first reduce/reduce conflict
};

// The explanations written so far (or counted, in a summary), by kind.
struct ConflictCounts {
  int shift_reduce = 0;
  int reduce_reduce = 0;
  int ambiguous = 0;    // with examples: the conflicts where one input reads both ways
  int lose_inputs = 0;  // with examples: those where the parser's choice rejects an input
  int need_glr = 0;     // with examples, in a GLR grammar: those where a deterministic parser
                        // would reject an input that the GLR parser accepts
};

// What the conflicts of one run are dispatched with.
struct Dispatch {
  const Grammar& grammar;
  Relations& relations;  // empty until the first conflict
  const ConflictOptions& options;
  ExampleSet* examples = nullptr;         // with --examples: what their searches share
  FormatOutput* format_output = nullptr;  // with a format or a list: the conflicts go there
  ExplainCache cache;
  ConflictCounts counts;
  const FixTable* fixes = nullptr;  // with the summary or the examples: the run's fixes
  SelectionMatches selection;       // with --state, --token or --id: what they matched
  // With the explanations and their examples: the current state's conflicts, explained once
  // the state's last one is known, so that blocks alike but for the token are printed once.
  std::vector<Conflict> pending;
  std::vector<SummaryLine> summary;  // with the summary: the current state's lines
};

// Writes the conflict's explanation and, with an example set, its examples block after it; or
// with the summary its line, which with an example set ends in the examples' verdict: the
// explanation and the block are still worked out, unseen, so that the messages and the run's
// status stay those of a full run. Ends the run once a write has failed.
void dispatch_conflict(Dispatch& dispatch, const Conflict& conflict);

// Prints the conflicts or summary lines kept for the last state: called when the scan ends.
void flush_dispatch(Dispatch& dispatch);

// The summary's last line: "4 shift/reduce, 1 reduce/reduce", and with examples
// "; 3 ambiguous, 2 lose inputs" ("1 loses inputs"; the other words stay as they are for
// every count), in a GLR grammar "; 3 ambiguous, 1 needs GLR"; after a selection,
// " (selected: 4 of 9 conflicts)".
void print_totals(const Dispatch& dispatch, bool examples, bool glr);

}  // namespace lrexplain

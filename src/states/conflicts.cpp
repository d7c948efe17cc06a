/*
 * Takes one conflict at a time, has it explained by the explainer for its kind, and adds it to the
 * running counts. With an example set it then works out the examples and counts their verdict. In
 * a summary both outputs are dropped and a single line is written in their place, which is why
 * that line comes last. The totals are printed separately from the same counts.
 */
#include "states/conflicts.h"

#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"
#include "support/process.h"

namespace lrexplain {

namespace {

void write_explanation(const Grammar& grammar, const Relations& relations, ExplainCache& cache,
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

// The verdict's word at the end of a summary line.
const char* verdict_word(Verdict verdict) {
  // Any other verdict gives an empty string, so the summary line simply ends after the parser's
  // choice.
  if (verdict == Verdict::kAmbiguous) return "; ambiguous";
  if (verdict == Verdict::kLosesInputs) return "; loses-inputs";
  return "";
}

// One line: where, on which token, the two ways, and the one the parser takes (the shift, or
// the reduce recorded first: the bracketed one lost), and with examples, their verdict.
void print_summary_line(const Conflict& conflict, const char* word) {
  const char* token = conflict.token_name.c_str();
  if (conflict.kind == ConflictKind::kShiftReduce) {
    emit(
        "state %d: shift/reduce on [%s]: shift, or reduce using rule %d (%s); the parser "
        "shifts%s\n",
        conflict.state, token, conflict.reduce.ruleno, conflict.reduce.nonterm.c_str(), word);
    return;
  }
  // The bracketed rule is named first and the recorded one second, then again as the choice. With
  // rule 3 recorded and rule 5 bracketed, the line reads "rule 5 (...) or rule 3 (...)" and ends
  // in "rule 3".
  emit(
      "state %d: reduce/reduce on [%s]: rule %d (%s) or rule %d (%s); the parser reduces using "
      "rule %d%s\n",
      conflict.state, token, conflict.reduce.ruleno, conflict.reduce.nonterm.c_str(),
      conflict.recorded.ruleno, conflict.recorded.nonterm.c_str(), conflict.recorded.ruleno, word);
}

}  // namespace

void explain_conflict(const Grammar& grammar, const Relations& relations, ExplainCache& cache,
                      const ConflictOptions& options, const Conflict& conflict,
                      ConflictCounts& counts) {
  {
    // The inner block limits how long output is dropped; the summary line below must be written
    // after both such scopes have closed.
    DiscardOutput unseen(options.summary);
    write_explanation(grammar, relations, cache, conflict);
  }
  if (conflict.kind == ConflictKind::kShiftReduce) {
    ++counts.shift_reduce;
  } else {
    ++counts.reduce_reduce;
  }
  // Stays unknown without an example set, so the summary line then carries no verdict.
  Verdict verdict = Verdict::kUnknown;
  if (options.example_set != nullptr) {
    DiscardOutput unseen(options.summary);
    bool shift = conflict.kind == ConflictKind::kShiftReduce;
    verdict = print_examples(*options.example_set,
                             {conflict.state, conflict.token, conflict.reduce.ruleno,
                              shift ? kNone : conflict.recorded.ruleno});
    counts.ambiguous += verdict == Verdict::kAmbiguous ? 1 : 0;
    counts.lose_inputs += verdict == Verdict::kLosesInputs ? 1 : 0;
  }
  if (options.summary) print_summary_line(conflict, verdict_word(verdict));
  check_output();
}

void print_totals(const ConflictCounts& counts, bool examples) {
  emit("%d shift/reduce, %d reduce/reduce", counts.shift_reduce, counts.reduce_reduce);
  if (examples) emit("; %d ambiguous, %d lose inputs", counts.ambiguous, counts.lose_inputs);
  emit("\n");
}

}  // namespace lrexplain

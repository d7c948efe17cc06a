/*
 * Routes each conflict handed over by the scan to an explanation, a summary line or a format's
 * output, and keeps the run's counts. Explanations with examples and summary lines are held while
 * conflicts of one state keep coming, and written when another state's conflict arrives or the
 * scan ends. The code therefore relies on a state's conflicts arriving one after another, and on
 * flush_dispatch being called after the last. The Dispatch object carries the held items, the
 * caches and the counts from call to call.
 */
#include "driver/dispatch.h"

#include "explain/reduce_reduce.h"
#include "explain/shift_reduce.h"
#include "relations/relations.h"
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
  if (verdict == Verdict::kAmbiguous) return "; ambiguous";
  if (verdict == Verdict::kLosesInputs) return "; loses-inputs";
  if (verdict == Verdict::kNeedsGlr) return "; needs-glr";
  return "";
}

// One line: where, on which token, the two ways, and the one the parser takes (the shift, or
// the reduce recorded first: the bracketed one lost), and with examples, their verdict; the
// caller ends the line.
void print_summary_line(const Conflict& conflict, const char* word) {
  const char* token = conflict.token_name.c_str();
  if (conflict.kind == ConflictKind::kShiftReduce) {
    emit(
        "state %d: shift/reduce on [%s]: shift, or reduce using rule %d (%s); the parser "
        "shifts%s",
        conflict.state, token, conflict.reduce.ruleno, conflict.reduce.nonterm.c_str(), word);
    return;
  }
  // The reduction that lost is named first and the recorded one second and again as the winner:
  // with reduce rule 7 and recorded rule 4, the line reads "rule 7 (...) or rule 4 (...); the
  // parser reduces using rule 4".
  emit(
      "state %d: reduce/reduce on [%s]: rule %d (%s) or rule %d (%s); the parser reduces using "
      "rule %d%s",
      conflict.state, token, conflict.reduce.ruleno, conflict.reduce.nonterm.c_str(),
      conflict.recorded.ruleno, conflict.recorded.nonterm.c_str(), conflict.recorded.ruleno, word);
}

// "; fix: precedence" and the like, when the run's fixes know the conflict.
void print_fix_word(const Grammar& grammar, const FixTable* fixes, const Conflict& conflict) {
  // Filled in by fix_conflict_of, and read only when that call returns true.
  FixConflict known;
  if (fixes == nullptr || !fix_conflict_of(grammar, conflict, known)) return;
  const char* word = fix_word(*fixes, known);
  if (word != nullptr) emit("; fix: %s", word);
}

ExampleConflict example_conflict(const Conflict& conflict) {
  bool shift = conflict.kind == ConflictKind::kShiftReduce;
  // A shift/reduce conflict has no second rule, so kNone stands in its place and `recorded` is not
  // read.
  return {conflict.state, conflict.token, conflict.reduce.ruleno,
          shift ? kNone : conflict.recorded.ruleno};
}

// A verdict adds to one count at most; kUnknown adds to none.
void count_verdict(ConflictCounts& counts, Verdict verdict) {
  counts.ambiguous += verdict == Verdict::kAmbiguous ? 1 : 0;
  counts.lose_inputs += verdict == Verdict::kLosesInputs ? 1 : 0;
  counts.need_glr += verdict == Verdict::kNeedsGlr ? 1 : 0;
}

// The examples blocks of the state's conflicts held so far, then their explanations, each
// followed by its block or by none where an earlier one stands for it.
void explain_pending(Dispatch& dispatch) {
  std::vector<KeptConflict> kept;
  for (const Conflict& conflict : dispatch.pending) {
    KeptConflict block{conflict.state, conflict.token_name, {}, Verdict::kUnknown};
    {
      // The inner scope limits the capture to the examples block; the text must be taken before
      // `keep` goes out of scope.
      KeepOutput keep;
      block.verdict = print_examples(*dispatch.examples, example_conflict(conflict));
      block.block = keep.text();
    }
    count_verdict(dispatch.counts, block.verdict);
    kept.push_back(std::move(block));
  }
  // `kept` has one entry per pending conflict in the same order, so index k fits both lists. The
  // callback reads `pending`, which must stay filled until this call returns.
  print_state_blocks(kept, [&](std::size_t k) {
    write_explanation(dispatch.grammar, dispatch.relations, dispatch.cache, dispatch.pending[k]);
    check_output();
  });
  dispatch.pending.clear();
}

// The conflict's summary line, kept until its state ends.
void keep_summary_line(Dispatch& dispatch, const Conflict& conflict, Verdict verdict) {
  std::string line;
  {
    KeepOutput keep;
    print_summary_line(conflict, verdict_word(verdict));
    print_fix_word(dispatch.grammar, dispatch.fixes, conflict);
    line = keep.text();
  }
  std::vector<SummaryLine>& kept = dispatch.summary;
  // Lines of an earlier state go out before the first line of the next one is added.
  if (!kept.empty() && kept.back().state != conflict.state) print_summary_lines(kept);
  kept.push_back(summary_line(conflict.state, conflict.token_name, line));
}

}  // namespace

// Within a run, either `pending` or `summary` is filled, depending on the summary option, so the
// order of the two steps does not mix their output.
void flush_dispatch(Dispatch& dispatch) {
  if (!dispatch.pending.empty()) explain_pending(dispatch);
  print_summary_lines(dispatch.summary);
  check_output();
}

void dispatch_conflict(Dispatch& dispatch, const Conflict& conflict) {
  const Selection& selection = dispatch.options.selection;
  // This test comes before the relations and the counts: a conflict passed over is not counted and
  // does not cause the relations to be built.
  if (selection.active() &&
      !select_conflict(selection, dispatch.grammar, conflict, dispatch.selection)) {
    if (dispatch.format_output != nullptr) dispatch.format_output->pass_over(conflict);
    return;
  }
  if (!dispatch.cache.related) {
    compute_relations(dispatch.grammar, dispatch.relations);
    dispatch.cache.related = true;
  }
  bool shift = conflict.kind == ConflictKind::kShiftReduce;
  // The conditional picks the counter itself, not a copy. Counting here, ahead of the branches
  // below, covers every route.
  ++(shift ? dispatch.counts.shift_reduce : dispatch.counts.reduce_reduce);
  if (dispatch.examples != nullptr && !dispatch.options.summary) {
    // For conflicts in states 3, 3 and 5, the third call explains the two of state 3 and then
    // holds the one of state 5, which waits for flush_dispatch.
    if (!dispatch.pending.empty() && dispatch.pending.back().state != conflict.state) {
      explain_pending(dispatch);
    }
    dispatch.pending.push_back(conflict);
    return;
  }
  {
    // The explanation is worked out even when its text is discarded, for a format as well as for
    // the summary.
    DiscardOutput unseen(dispatch.options.summary || dispatch.format_output != nullptr);
    write_explanation(dispatch.grammar, dispatch.relations, dispatch.cache, conflict);
  }
  if (dispatch.format_output != nullptr) {
    dispatch.format_output->add(conflict);
    check_output();
    return;
  }
  Verdict verdict = Verdict::kUnknown;
  // With examples, only a summary run gets this far, since the others returned above after holding
  // the conflict. Without examples the verdict stays kUnknown, which adds no word to the line.
  if (dispatch.examples != nullptr) {
    DiscardOutput unseen(dispatch.options.summary);
    verdict = print_examples(*dispatch.examples, example_conflict(conflict));
    count_verdict(dispatch.counts, verdict);
  }
  if (dispatch.options.summary) keep_summary_line(dispatch, conflict, verdict);
  check_output();
}

void print_totals(const Dispatch& dispatch, bool examples, bool glr) {
  const ConflictCounts& counts = dispatch.counts;
  emit("%d shift/reduce, %d reduce/reduce", counts.shift_reduce, counts.reduce_reduce);
  if (examples && glr) {
    emit("; %d ambiguous, %d %s GLR", counts.ambiguous, counts.need_glr,
         counts.need_glr == 1 ? "needs" : "need");
  }
  if (examples && !glr) {
    emit("; %d ambiguous, %d %s inputs", counts.ambiguous, counts.lose_inputs,
         counts.lose_inputs == 1 ? "loses" : "lose");
  }
  if (dispatch.options.selection.active()) {
    emit(" (selected: %d of %d conflicts)", dispatch.selection.selected, dispatch.selection.seen);
  }
  emit("\n");
}

}  // namespace lrexplain

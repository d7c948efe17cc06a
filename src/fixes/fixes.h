// fixes/fixes.h: what to write in the grammar for each conflict of the report. Worked out once
// per run from the rules, the report's parser and the precedence the report shows: for a
// shift/reduce conflict of an operator, a dangling else or an optional tail, the precedence
// lines (and the %prec) that keep the shift or make the reduction win, each with its effect over
// the whole report and the %expect it lowers; else a rule-level %expect with the grammar's total,
// and for a reduce/reduce conflict why no declaration marks it as intended.
// Prints the "Fix :" part of the examples block and the summary's word.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "automaton/automaton.h"
#include "explain/conflict.h"
#include "fixes/dprec.h"
#include "fixes/effect.h"
#include "fixes/precedence.h"
#include "grammar_file/reader.h"
#include "report/grammar.h"

namespace lrexplain {

enum class FixKind { kPrecedence, kPrec, kExpect };

// What Bison said of a fix, run on the grammar with the fix's edit made: in grammar mode only
// the confirmed fixes are printed.
enum class BisonCheck : std::uint8_t { kUnchecked, kConfirmed, kRefused };

struct PrecedenceFix {
  bool keeps_shift = true;  // else the reduction wins
  PrecedenceEdit edit;
  EditEffect effect;
  BisonCheck check = BisonCheck::kUnchecked;
};

// The suggestions for one shift/reduce conflict, in the order printed: at most two.
struct ShiftReduceFixes {
  std::vector<PrecedenceFix> precedence;
  bool expect = false;  // the rule-level %expect follows, or stands alone
  // For an operator `E -> α E` reduced against the item `E -> E . t γ`: the index of that
  // item's rule, whose phrase the fixes group one way or the other; kNone otherwise.
  int grouping_rule = kNone;
};

// One set of precedence lines for the whole grammar: the fixes that keep the shift with no
// action changed anywhere, merged into one line above the grammar's levels where together they
// still change no action.
struct GrammarPlan {
  PrecedenceEdit edit;  // one %right line, and the %prec of the fixes merged
  EditEffect effect;
  int fixes_left = 0;  // such fixes that would change an action beside the others
  BisonCheck check = BisonCheck::kUnchecked;
};

struct FixTable {
  const Grammar* grammar = nullptr;
  bool usable = false;  // the report's parser could be read
  int error_token = kNone;
  ConflictCensus census;
  const GrammarFile* file = nullptr;  // the grammar file, when it is the report's grammar
  std::map<std::pair<int, int>, std::map<int, ShiftReduceFixes>> shift_reduce;  // (state, token)
  GrammarPlan plan;
  // By rule index: for A -> β, the rule A -> β A or A -> A β that, with A -> %empty, derives β
  // already, so that A -> β can go with the language unchanged; kNone for the others.
  std::vector<int> derived_by;
  // Set where Bison checks the fixes ("Bison 3.8.2"): then only the confirmed ones are printed,
  // each marked as checked. The rule-level %expect fix by its rules (lost, won or kNone), the
  // rewrites by the index of the rule they delete.
  std::string checked_by;
  std::map<std::pair<int, int>, BisonCheck> expect_checks;
  std::vector<BisonCheck> rewrite_checks;
  // The %dprec values that the GLR advice has given so far in the run, by rule index. Each
  // advice holds alone; an advice that would give a rule another value than an earlier one is
  // left out, so that all the advice of one run can be written in the grammar together. Filled
  // as the Fix parts are printed, in the order of the conflicts.
  mutable std::map<int, int> dprec_given;
};

// Every conflict's suggestions. `known` is the precedence the grammar has already; `file` the
// grammar file (null without one), whose %expect counts and parser kind the fixes follow.
FixTable compute_fixes(const Grammar& grammar, const Automaton& automaton,
                       const KnownPrecedence& known, const GrammarFile* file = nullptr);

// The conflict on the token in the state between the reduction by rule index `lost` and a
// shift (won kNone) or the reduction by rule index `won`.
struct FixConflict {
  int state = kNone;
  int token = kNone;
  int lost = kNone;
  int won = kNone;
  // In a GLR grammar, where the two parses of the conflict's input that reads both ways meet;
  // null where the examples show none.
  const ParseMeeting* meeting = nullptr;
};

// The counts that the rule-level %expect fix writes, kNone for a count it leaves out.
struct ExpectCounts {
  int sr = kNone;
  int rr = kNone;
};

// At the end of the rule of that index (a reduce/reduce count in a GLR parser only).
ExpectCounts rule_expect_counts(const FixTable& table, int rule);

// For the whole grammar: its totals (reduce/reduce in a GLR parser only).
ExpectCounts grammar_expect_counts(const FixTable& table);

// How far a precedence edit lowers the grammar's %expect: one per state and token it resolves,
// and the shift/reduce conflicts of the states it leaves unreachable.
int expect_lowered(const FixTable& table, const EditEffect& effect);

// How far the edit takes Bison's count of reduce/reduce conflicts down, as %expect-rr counts
// them: where the shift now wins over every reduction of a (state, token), their
// reduce/reduce conflicts go with it (where the reductions win, they stay), and all of those of
// the states it leaves unreachable.
int expect_rr_lowered(const FixTable& table, const EditEffect& effect);

// The scanned conflict as the fixes know it; false when a rule number it names is in no rule line.
bool fix_conflict_of(const Grammar& grammar, const Conflict& conflict, FixConflict& out);

// Appends the shortest terminal string of the symbols to `out`; false when there is none.
using YieldsOf = std::function<bool(const std::vector<int>& symbols, std::vector<int>& out)>;

// The fixes that one "Fix :" part printed, for the formats that carry their edits.
struct PrintedFixes {
  std::vector<const PrecedenceFix*> precedence;
  bool expect = false;       // the rule-level %expect with the grammar's totals
  int deleted_rule = kNone;  // the rule index of the deleted alternative
};

// The "Fix :" part of the examples block: nothing when the table is unusable. With `yields`, a
// precedence fix of an operator says how it groups the conflict's phrase; with `printed`, what
// it printed is noted there.
void print_fix(const FixTable& table, const FixConflict& conflict, const YieldsOf& yields = {},
               PrintedFixes* printed = nullptr);

// What a precedence fix keeps, as its heading says it: "to keep the shift (what the parser does
// now)", "to make the reduction win".
std::string fix_heading(const PrecedenceFix& fix);

// The grammar's plan, after the last examples block: nothing when it resolves no conflict.
void print_plan(const FixTable& table);

// The plan as one line of the summary, before its totals: "plan: %right '-' THEN; resolves 3
// conflicts, ...; left: none". Nothing when it resolves no conflict.
void print_plan_line(const FixTable& table);

// True when the table knows the conflict: a shift/reduce conflict it found, or a reduction
// that lost to another where its parser has one (a damaged report's scan may see others).
bool known_conflict(const FixTable& table, const FixConflict& conflict);

// "rule 3 (stmt -> IF expr THEN stmt)".
std::string rule_named(const Grammar& grammar, int rule);

// "1 conflict", "2 conflicts".
std::string plural(int count, const char* one, const char* many);

// A mid-rule action's rule ($@N, or @N for one whose value is used).
bool is_midrule(const Rule& rule);

// The kind of the first suggestion, for the summary: "precedence", "%prec" or "%expect";
// null when there is none (a reduce/reduce conflict).
const char* fix_word(const FixTable& table, const FixConflict& conflict);

}  // namespace lrexplain

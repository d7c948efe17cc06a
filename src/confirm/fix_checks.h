// confirm/fix_checks.h: every fix of the FixTable tried on the grammar file before it is
// printed. Makes each fix's edits (patch/), runs Bison once per distinct edit (trials), and
// marks each fix in the table confirmed when Bison did what its text says: for a precedence
// edit or the plan, exit status 0 with the %expect it states, the conflicts it names gone and no
// other, no new one, the actions it names changed and no other; for a rule-level %expect, a
// quiet Bison (or, beside reduce/reduce conflicts of a deterministic parser, Bison's complaint
// about those alone); for a deleted alternative, no conflict but those it had, fewer by its own.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "automaton/automaton.h"
#include "bison/runner.h"
#include "fixes/fixes.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"

namespace lrexplain {

// What the fixes need checked: all of them (-e, -s) or the plan alone (--patch).
enum class CheckScope { kAll, kPlan };

// With kAll, the conflicts (state, token) whose fixes are checked: those of a selection, which
// alone are printed; every conflict's when it is empty.
using CheckedConflict = std::function<bool(int state, int token)>;

struct FixCheckFigures {
  int edits = 0;      // distinct edits
  int ran = 0;        // of those, the ones Bison ran to the end within the bound
  int fixes = 0;      // fixes that an edit stands for
  int confirmed = 0;  // of those, the ones Bison confirmed
  int not_tried = 0;  // of the others, those whose edit did not run within the bound
  double seconds = 0;
  double bound_seconds = 0;
};

// The time the checks may take, from the time of the grammar's own Bison run: a multiple of it,
// so that the whole run stays within a small multiple of one Bison run, and at least a floor
// that process start-up alone would eat on a tiny grammar.
std::chrono::milliseconds check_bound(std::chrono::milliseconds bison_run);

// Tries the fixes and marks them in the table; sets `checked_by`, so that only the confirmed
// ones are printed. `file_name` names the grammar in Bison's messages.
FixCheckFigures check_fixes(FixTable& table, const Automaton& automaton, const GrammarFile& file,
                            const RuleLocations& locations, const std::string& text,
                            const BisonProgram& bison, const std::string& file_name,
                            std::chrono::milliseconds bound, CheckScope scope,
                            const CheckedConflict& wanted = {});

}  // namespace lrexplain

// states/conflict_scan.h: the scan of the state section that finds the conflicts. Reads the
// records of report/state_lines strictly: a record that a strict reading stops at ends the run
// at its line, as does a token that no table names or one given two actions in a state. Each
// conflict goes to the caller as soon as its bracketed reduce line is read, or, where the parser
// model is read in the same pass, once the section has been read.
#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "explain/conflict.h"
#include "report/grammar.h"
#include "report/state_lines.h"

namespace lrexplain {

using ConflictHandler = std::function<void(const Conflict&)>;

// What the scan saw of the states, for the check against the states the report lists.
struct ScannedStates {
  std::vector<int> opened;          // the number of every state line, in the report's order
  std::vector<int> with_conflicts;  // the states in which a conflict was recognised, in order
};

// Scans the records as the reader hands them over, none of them held: each conflict goes to
// `handle` as soon as it is read.
ScannedStates scan_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                             const ConflictHandler& handle);

// A scan whose conflicts wait until the parser model, read in the same pass, is whole.
struct HeldScan {
  std::vector<Conflict> conflicts;  // in the report's order, up to the error the scan ended at
  ScannedStates states;
  std::exception_ptr stop;  // that error, raised after the conflicts before it
  bool bracketed = false;   // the section holds a bracketed reduction, past the error too
};

// Reads the state section once: every record goes to `also` (the parser model) and to the scan,
// whose conflicts and error are held.
HeldScan scan_holding_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                                const StateLineVisitor& also);

// Hands the held conflicts to `handle` in order, then raises the error the scan ended at.
ScannedStates hand_over(HeldScan& held, const ConflictHandler& handle);

}  // namespace lrexplain

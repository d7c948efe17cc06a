// states/conflict_scan.h: the scan of the state section that finds the conflicts. Reads the
// records of report/state_lines strictly: a record that a strict reading stops at ends the run
// at its line, as does a token that no table names or one given two actions in a state. Each
// conflict goes to the caller as soon as its bracketed reduce line is read.
#pragma once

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

// Scans the records in order; their lines view `text`, the report, by which each conflict
// gets the line of its state.
ScannedStates scan_conflicts(const Grammar& grammar, std::string_view text,
                             const std::vector<StateLine>& records, const ConflictHandler& handle);
// The same on the records as the reader hands them over, none of them held: for a run without
// the parser model.
ScannedStates scan_conflicts(const Grammar& grammar, Layout layout, ReportText& report,
                             const ConflictHandler& handle);

// Whether the records hold a bracketed reduction, without which the scan finds no conflict.
bool may_hold_conflict(const std::vector<StateLine>& records);

}  // namespace lrexplain

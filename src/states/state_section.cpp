/*
 * Runs the scanner that fits the report's layout over one shared StateScan, then uses what the
 * scan gathered for the totals and the final check.
 */
#include "states/state_section.h"

#include "report/conflict_list.h"
#include "states/actions.h"
#include "states/arrow_scanner.h"
#include "states/colon_scanner.h"

namespace lrexplain {

void scan_state_section(const Grammar& grammar, const Relations& relations, Layout layout,
                        const ConflictOptions& options, ReportText& report) {
  StateScan scan(grammar, relations, options);
  if (layout == Layout::kColonRules) {
    scan_colon_state_section(scan, report);
  } else {
    scan_arrow_state_section(scan, report);
  }
  // The totals come before the check, so they are printed even when the check fails the run.
  if (options.summary) print_totals(scan.counts, options.example_set != nullptr);
  check_listed_states(read_listed_conflict_states(report.text), scan.opened_states,
                      scan.conflict_states);
}

}  // namespace lrexplain

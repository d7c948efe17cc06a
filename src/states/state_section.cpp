#include "states/state_section.h"

#include <algorithm>
#include <vector>

#include "report/conflict_list.h"
#include "states/actions.h"
#include "states/arrow_scanner.h"
#include "states/colon_scanner.h"

namespace lrexplain {

namespace {

// Fails on the first listed state that no state line opened.
void check_listed_states_opened(const std::vector<int>& listed, std::vector<int> opened) {
  std::sort(opened.begin(), opened.end());
  for (int state : listed) {
    if (!std::binary_search(opened.begin(), opened.end(), state)) {
      fatal("The report ends before state %d, which it lists with conflicts; is it cut short?\n",
            state);
    }
  }
}

}  // namespace

void scan_state_section(const Grammar& grammar, const Relations& relations, Layout layout,
                        const ConflictOptions& options, ReportText& report) {
  StateScan scan(grammar, relations, options);
  if (layout == Layout::kColonRules) {
    scan_colon_state_section(scan, report);
  } else {
    scan_arrow_state_section(scan, report);
  }
  if (options.summary) print_totals(scan.counts, options.example_set != nullptr);
  check_listed_states_opened(read_listed_conflict_states(report.text), scan.opened_states);
}

}  // namespace lrexplain

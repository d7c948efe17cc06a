#include "states/state_section.h"

#include "states/arrow_scanner.h"
#include "states/colon_scanner.h"

namespace lrexplain {

void scan_state_section(const Grammar& grammar, const Relations& relations, Layout layout,
                        ReportText& report) {
  if (layout == Layout::kColonRules) {
    scan_colon_state_section(grammar, relations, report);
  } else {
    scan_arrow_state_section(grammar, relations, report);
  }
}

}  // namespace lrexplain

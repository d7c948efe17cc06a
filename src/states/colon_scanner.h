// states/colon_scanner.h: the state section of the colon layout (Bison 1.875 to 3.8).
// Recognises "state N" / "State N" lines, the item block after each, and the action lines, and
// hands them to the shared action recording. Lines are read whole.
#pragma once

#include "report/fields.h"
#include "states/actions.h"

namespace lrexplain {

void scan_colon_state_section(StateScan& scan, ReportText& report);

}  // namespace lrexplain

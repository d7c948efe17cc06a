// states/colon_scanner.h: the state section of the colon layout (Bison 1.875 to 3.8).
// Recognises "state N" / "State N" lines, the item block after each, and the action lines, and
// hands them to the shared action recording. Lines are read whole.
#pragma once

#include "relations/tables.h"
#include "report/fields.h"
#include "report/grammar.h"

namespace lrexplain {

void scan_colon_state_section(const Grammar& grammar, const Relations& relations,
                              ReportText& report);

}  // namespace lrexplain

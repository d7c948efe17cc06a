// states/arrow_scanner.h: the state section of the two arrow layouts (Bison 1.35 and earlier).
// Every line after the nonterminals section is looked at on its own: "state N" opens a state,
// a line holding " -> " is an item, and a shift or reduce phrase anywhere in a line is an
// action for the line's first word. Lines are read in pieces of at most 2047 bytes.
#pragma once

#include "report/fields.h"
#include "states/actions.h"

namespace lrexplain {

void scan_arrow_state_section(StateScan& scan, ReportText& report);

}  // namespace lrexplain

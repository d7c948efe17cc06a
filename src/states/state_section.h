// states/state_section.h: the state section, every line after the nonterminals section, read
// by the scanner of the report's layout; each conflict is explained as soon as its bracketed
// reduce line is read.
#pragma once

#include "relations/tables.h"
#include "report/fields.h"
#include "report/grammar.h"
#include "report/layout.h"

namespace lrexplain {

void scan_state_section(const Grammar& grammar, const Relations& relations, Layout layout,
                        ReportText& report);

}  // namespace lrexplain

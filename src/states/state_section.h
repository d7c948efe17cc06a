// states/state_section.h: the state section, every line after the nonterminals section, read
// by the scanner of the report's layout; each conflict is explained (or summed up) as soon as
// its bracketed reduce line is read. A report whose state section ends before a state that it
// lists with conflicts above its grammar, or holds no conflict in such a state, fails after
// what was explained.
#pragma once

#include "relations/tables.h"
#include "report/fields.h"
#include "report/grammar.h"
#include "report/layout.h"
#include "states/conflicts.h"

namespace lrexplain {

void scan_state_section(const Grammar& grammar, const Relations& relations, Layout layout,
                        const ConflictOptions& options, ReportText& report);

}  // namespace lrexplain

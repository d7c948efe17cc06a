// report/sections.h: the grammar, terminals and nonterminals sections, read by the readers of
// the report's layout into the rule and symbol tables, and every rule's names resolved into
// symbol numbers. The report is left on the first line of the state section.
#pragma once

#include "report/fields.h"
#include "report/grammar.h"
#include "report/layout.h"

namespace lrexplain {

void read_grammar(Grammar& grammar, Layout layout, ReportText& report);

}  // namespace lrexplain

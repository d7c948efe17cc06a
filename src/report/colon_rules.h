// report/colon_rules.h: the grammar section of the layout of Bison 1.875 to 3.8, which writes
// rules with a colon ("  N lhs: rhs", "  N    | rhs", rule 0 "$accept: ..."). Fills the same
// tables as the arrow readers. Lines are read whole.
#pragma once

#include "report/fields.h"
#include "report/grammar.h"

namespace lrexplain {

// "Grammar", the line after it, then rule lines in groups separated by one empty line, up to
// two empty lines.
void parse_colon_rules(Grammar& grammar, ReportText& report);

}  // namespace lrexplain

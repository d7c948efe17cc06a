// report/arrow_rules.h: the grammar section of the two layouts that write rules with an arrow
// ("lhs -> rhs"): the "rule N" lines of Bison 1.29 and earlier, and the "Number, Line, Rule"
// table of Bison 1.31 to 1.35. Fills the rule table and ruleno2idx; the names stay text until
// index_rules. Lines are read in pieces of at most 2047 bytes.
#pragma once

#include "report/fields.h"
#include "report/grammar.h"

namespace lrexplain {

// "Grammar", then "rule N lhs -> rhs" lines; reads up to and including the line that ends the
// section.
void parse_rule_lines(Grammar& grammar, ReportText& report);

// "Grammar", an empty line, "  Number, Line, Rule", then "N line lhs -> rhs" lines up to and
// including a line without a field.
void parse_number_line_rules(Grammar& grammar, ReportText& report);

}  // namespace lrexplain

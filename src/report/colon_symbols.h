// report/colon_symbols.h: the terminals and nonterminals sections of the colon layout (Bison
// 1.875 to 3.8): entries at the indentation of the first entry, names spelled as
// report/names.h reads them. Lines are read whole.
#pragma once

#include "report/fields.h"
#include "report/grammar.h"

namespace lrexplain {

// The entries of the "Terminals" section, then "$default" and "$".
void parse_colon_terminals(Grammar& grammar, ReportText& report);

// The entries of the "Nonterminals" section.
void parse_colon_nonterms(Grammar& grammar, ReportText& report);

}  // namespace lrexplain

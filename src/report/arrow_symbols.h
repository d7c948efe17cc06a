// report/arrow_symbols.h: the terminals and nonterminals sections of the two arrow layouts
// (Bison 1.35 and earlier), which give every symbol its number: terminals, then "$default"
// and "$", then nonterminals. Lines are read in pieces of at most 2047 bytes.
#pragma once

#include "report/fields.h"
#include "report/grammar.h"

namespace lrexplain {

void parse_arrow_terminals(Grammar& grammar, ReportText& report);
void parse_arrow_nonterms(Grammar& grammar, ReportText& report);

}  // namespace lrexplain

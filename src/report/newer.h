// report/newer.h: the grammar, terminals and nonterminals sections of the reports of Bison
// 1.875 to 3.8, read into the same tables as the old readers fill. Lines are read whole.
#pragma once

#include <cstdio>

#include "report/grammar.h"

namespace lrexplain {

// "Grammar", the line after it, then rule lines ("  N lhs: rhs", "  N    | rhs") in groups
// separated by one empty line, up to two empty lines.
void parse_newer_rules(Grammar& grammar, std::FILE* report);

// The entries of the "Terminals" section, then "$default" and "$".
void parse_newer_terminals(Grammar& grammar, std::FILE* report);

// The entries of the "Nonterminals" section.
void parse_newer_nonterms(Grammar& grammar, std::FILE* report);

}  // namespace lrexplain

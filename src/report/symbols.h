// report/symbols.h: the terminals and nonterminals readers, which give every symbol its
// number (terminals, then "$default" and "$", then nonterminals), the name lookup, and the
// resolution of every rule's names into symbol numbers.
#pragma once

#include <cstdio>
#include <string>

#include "report/grammar.h"

namespace lrexplain {

void parse_terminals(Grammar& grammar, std::FILE* report);
void parse_nonterms(Grammar& grammar, std::FILE* report);

// Appends a symbol; a name that is already there keeps its lower number in the index.
void add_symbol(Grammar& grammar, const std::string& name, int is_nonterm);

// The lowest symbol number that carries the name; fatal when none does.
int lookup_symbol(const Grammar& grammar, const std::string& name);

// Sets lhs and rhs of every rule, rule by rule, left-hand side first; also groups the rules
// by left-hand side.
void index_rules(Grammar& grammar);

}  // namespace lrexplain

// report/rules.h: the grammar section reader. Fills the rule table and ruleno2idx from the
// rule lines after the "Grammar" header; the names stay text until index_rules.
#pragma once

#include <cstdio>

#include "report/grammar.h"

namespace lrexplain {

// Reads up to and including the line that ends the grammar section.
void parse_rules(Grammar& grammar, std::FILE* report);

// The same for the grammar section of Bison 1.31 to 1.35: "Grammar", an empty line,
// "  Number, Line, Rule", then "N line lhs -> rhs" lines up to a line without a field.
void parse_numbered_rules(Grammar& grammar, std::FILE* report);

// Appends one rule and points its number at it (the last line with a number wins).
void add_rule(Grammar& grammar, Rule rule);

// The rule index for a rule number: that of the last rule line carrying it, else 0. Fatal when
// the rule table is empty, since then there is no rule to read.
int rule_index(const Grammar& grammar, int number);

}  // namespace lrexplain

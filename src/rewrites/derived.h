// rewrites/derived.h: the alternatives of a grammar that another alternative of the same
// nonterminal derives already (A -> β beside A -> β A and A -> %empty), which can go with the
// language unchanged. Reads the report's rules; writes a table by rule and the "Rewrite :" line.
#pragma once

#include <vector>

#include "fixes/effect.h"
#include "fixes/fixes.h"
#include "report/grammar.h"

namespace lrexplain {

// By rule index: for A -> β (β not empty), the rule A -> β A or A -> A β that, with an empty
// rule of A, derives β already; kNone for the others.
std::vector<int> find_derived_rules(const Grammar& grammar);

// "Rewrite :" for a conflict one of whose rules another derives already: the rule goes, and
// with it one reduction wherever it meets others, as Bison then counts the conflicts. Nothing
// when neither of the conflict's rules is derived so.
void print_derived_rewrite(const Grammar& grammar, const ConflictCensus& census,
                           const std::vector<int>& derived_by, const FixConflict& conflict);

}  // namespace lrexplain

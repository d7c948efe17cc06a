// examples/parse_count.h: how many parses of an input the report's tables hold when every way of
// every conflict is taken, as a GLR parser takes them: each accepting run of the tables with all
// their actions (the winning ones and those that lost a conflict) is one rightmost derivation,
// so one parse tree. Reads the grammar and the parser model; writes nothing.
#pragma once

#include <vector>

#include "automaton/automaton.h"
#include "report/grammar.h"

namespace lrexplain {

// What the runs over all the ways show of an input.
enum class ParseCount {
  kNoParse,  // no run accepts it
  kOne,      // exactly one does: a GLR parser accepts it
  kMany,     // two or more: it reads two ways, and a GLR parser reports the ambiguity
  kUnknown,  // the runs took more than their bound
};

// The parses of the tokens (the end token implied after them), counted up to two.
ParseCount count_parses(const Grammar& grammar, const Automaton& automaton,
                        const std::vector<int>& tokens);

// The same counted up to `limit`: the count, or kNone where the runs took more than their bound.
int parses_up_to(const Grammar& grammar, const Automaton& automaton, const std::vector<int>& tokens,
                 int limit);

}  // namespace lrexplain

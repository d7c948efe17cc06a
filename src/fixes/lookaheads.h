// fixes/lookaheads.h: the LALR(1) lookaheads of the report's parser, worked out from its gotos
// and items as Bison works them out before it resolves conflicts. Read by the precedence
// reader, which finds in them the shifts that precedence kept over a reduction: a token in a
// reduction's lookaheads that the state shifts, with no conflict shown.
#pragma once

#include <map>
#include <utility>

#include "automaton/automaton.h"
#include "report/grammar.h"
#include "support/bitset.h"

namespace lrexplain {

struct Lookaheads {
  std::map<std::pair<int, int>, int> row;  // (state, rule index) -> row of `tokens`
  BitMatrix tokens;                        // by symbol number
};

// The grammar's nullable marks are set. Where a shift that precedence took away breaks a path,
// the sets found are smaller than Bison's, never larger.
Lookaheads compute_lookaheads(const Grammar& grammar, const Automaton& automaton);

}  // namespace lrexplain

// tests/testing/reference_lookaheads.h: the LALR(1) lookaheads of a parser model by their
// definitions, applied in rounds until nothing changes: what each goto reads, then what it
// follows, every walk along a rule taken afresh. The lookaheads that the fixes use must be
// exactly these.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "automaton/automaton.h"
#include "report/grammar.h"

namespace lrexplain::testing {

// (state, rule index) of each reduction that a goto's walk back reaches -> its lookahead tokens.
std::map<std::pair<int, int>, std::set<int>> reference_lookaheads(const Grammar& grammar,
                                                                  const Automaton& automaton);

}  // namespace lrexplain::testing

// tests/testing/conflict_grammar.h: seeded random grammars full of reduce/reduce conflicts,
// for the differential test of the reduce/reduce explanation, and the text of a grammar as a
// Bison input file, for the whole-run benchmark.
#pragma once

#include <cstdint>
#include <string>

#include "report/grammar.h"

namespace lrexplain::testing {

// A realistic random grammar (see random_grammar.h) of n_symbols symbols in which, besides,
// shared_percent of the nonterminals get one more rule of a single terminal drawn from a
// small pool. Nonterminals used side by side then reduce the same terminal in the same
// state: reduce/reduce conflicts, many of them, and the list and empty rules of the
// realistic grammars bring shift/reduce conflicts.
Grammar conflict_grammar(std::uint32_t seed, int n_symbols, int shared_percent);

// The grammar as a Bison input file: every terminal declared, the first rule's left-hand
// side as the start symbol, one rule a line.
std::string bison_text(const Grammar& grammar);

}  // namespace lrexplain::testing

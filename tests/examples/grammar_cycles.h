// tests/examples/grammar_cycles.h: finds a derivation cycle (a nonterminal that derives itself
// alone, A =>+ A) in the grammar section of a Bison 3.8 report. Bison's GLR parsers are not
// reliable on such grammars: they crash, or accept an ambiguous input without a word.
#pragma once

#include <string>

namespace lrexplain::testing {

// A nonterminal on a cycle, or "" when the grammar has none.
std::string derivation_cycle(const std::string& report);

}  // namespace lrexplain::testing

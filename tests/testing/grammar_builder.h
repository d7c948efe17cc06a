// tests/testing/grammar_builder.h: small grammars written in a line, for the unit tests.
#pragma once

#include <string>
#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain::testing {

// Builds a resolved grammar with its nullable marks. The terminals come first, then "$default"
// and "$", then the nonterminals, numbered as the report readers number them. Rules are
// "lhs: a b c" strings (an empty right-hand side after the colon for an empty rule), numbered
// from 1 in order unless `numbers` gives their numbers.
Grammar make_grammar(const std::vector<std::string>& terminals,
                     const std::vector<std::string>& nonterminals,
                     const std::vector<std::string>& rules, std::vector<int> numbers = {});

// The start, end and adjacency relations of the grammar, by lrexplain's own builders.
Relations build_relations(const Grammar& grammar);

}  // namespace lrexplain::testing

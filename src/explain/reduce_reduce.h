// explain/reduce_reduce.h: the explanation of one reduce/reduce conflict. Both rules, then
// every place where two rules with a common left-hand side line up so that each reduced
// nonterminal ends its symbol and the token can come next in both.
#pragma once

#include <string>

#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

void handle_reduce_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                   const Conflict& conflict);

void analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                           const std::string& first_nonterm, const std::string& second_nonterm,
                           const std::string& token);

// How the token comes next in a rule, for a match value of check_token_match (never 0).
void show_token_chain(const Grammar& grammar, const Relations& relations, int match, int rule,
                      int token);

}  // namespace lrexplain

// explain/adjacency_explain.h: how a token comes right after a symbol. The end chain up to
// the witness rule's left symbol, the witness rule, and the start chain down to the token.
#pragma once

#include "explain/chains.h"
#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// For the conflict's reduced nonterminal and its token; the end chain goes through
// `ends`, the start derivation through `starts`.
void analyse_shift_reduce(const Grammar& grammar, const Relations& relations,
                          const Conflict& conflict, ChainSearch& ends, ChainSearch& starts);

}  // namespace lrexplain

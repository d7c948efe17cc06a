// explain/reduce_reduce.h: the explanation of one reduce/reduce conflict. Both rules, then
// every place where two rules with a common left-hand side line up so that each reduced
// nonterminal ends its symbol and the token can come next in both.
#pragma once

#include <string>
#include <vector>

#include "explain/chains.h"
#include "explain/conflict.h"
#include "explain/pair_walks.h"
#include "explain/trials.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// Texts keyed by a symbol, each kept with the symbol of the conflict it was written for (a
// nonterminal or the token) and written again when asked for with another. The last two are
// kept per key: conflicts one after the other often go back and forth between two owners.
struct SymbolTexts {
  static constexpr int kKept = 2;
  std::vector<int> owner;  // key * kKept + k -> the owner of the text kept, or kNone; k = 0 newest
  std::vector<std::string> text;
};

// The end chains from one of the two nonterminals of the conflicts, by the symbol they lead
// to, and the search that finds them where the table walk does not.
struct EndChains {
  SymbolTexts texts;
  ChainSearch search;
};

// What the reduce/reduce explanations of one run share, built at the first conflict (a run
// without one builds nothing): the walks of the pairs of rules, the working sets, and the
// texts that the meetings print again and again.
struct ReduceReduceCache {
  PairWalks walks;
  PairSearch search;
  std::vector<std::string> rules;  // rule index -> the rule as print_rule writes it, no dot
  EndChains first;                 // from the first nonterminal
  EndChains second;                // from the second nonterminal
  SymbolTexts token_at_symbol;     // symbol -> how the token starts it (owner: the token)
  SymbolTexts token_after_lhs;     // symbol -> how the token comes after it (owner: the token)
  ChainSearch token_search;        // the start derivations from the token
  BitMatrix token_starts;          // token -> its TokenRows::starts, filled at its first conflict
  BitMatrix token_follows;         // token -> its TokenRows::follows
  std::vector<bool> token_filled;  // token -> its rows are filled
  std::string out;                 // explanation text not yet written
};

void handle_reduce_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                   ReduceReduceCache& cache, const Conflict& conflict);

void analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                           ReduceReduceCache& cache, const std::string& first_nonterm,
                           const std::string& second_nonterm, const std::string& token);

// How the token comes next in a rule, for a match that was found: the start derivation of
// the symbol it matched, or the adjacency record by which it follows the left-hand side.
void append_token_chain(std::string& text, const Grammar& grammar, const Relations& relations,
                        TokenMatch match, int rule, int token, ChainSearch& search);

}  // namespace lrexplain

// examples/parsed_yields.h: strings of terminals as the report's parser itself reads them. A
// symbol's shortest string is not always one that the parser reduces to the symbol: which
// reductions it makes depends on the token after the string, and the report's tables settle
// conflicts one way. Here every string is built from the parser's own actions, for a given
// state and a given next token, and kept for the rest of the run once found.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "examples/paths.h"
#include "support/flat_map.h"
#include "support/ints_hash.h"

namespace lrexplain {

// A string the parser reads: its yield cost (`error` dear, as in Paths) and its first token
// (kNone for the empty string). cost is kNoYield when there is none.
struct ParsedYield {
  long long cost = kNoYield;
  int first = kNone;
  int rule = kNone;  // for a nonterminal, the rule it is read by
};

// A completion found for a stack: whether one was, and what it left in v (`wrote`: v was
// written to, even on a failure).
struct KeptCompletion {
  bool found = false;
  bool wrote = false;
  std::vector<int> v;
};

// Gives v what the completion left in it, and whether it found one.
inline bool hand_over(const KeptCompletion& kept, std::vector<int>& v) {
  if (kept.wrote) v = kept.v;
  return kept.found;
}

// What the searches of a run have found so far, by (state, symbol, next token).
struct ParsedYields {
  FlatMap<ParsedYield> known;
  FlatMap<ParsedYield> rests;                              // by (state, item, lookahead)
  FlatMap<int> open;                                       // being computed, at this depth
  std::vector<std::pair<std::uint64_t, int>> provisional;  // failures that assumed an open one
  long long work = 0;                                      // rules tried in this call
  std::unordered_map<std::uint64_t, std::vector<int>> lower_parts;  // prefixes by (state,
                                                                    // lookahead); {kNone}: none
  // By stack: the completions whose every rest was kept in `rests`, so that the search would
  // find the same again.
  std::unordered_map<std::vector<int>, KeptCompletion, IntsHash> completions;
  // By stack: the completions of the items' shortest strings and of the parser token by
  // token, which depend on the stack alone.
  std::unordered_map<std::vector<int>, KeptCompletion, IntsHash> closed;
  std::unordered_map<std::vector<int>, KeptCompletion, IntsHash> searched;
  std::map<std::vector<int>, bool> acceptance;      // by top states and lookahead, for the proofs
  std::map<std::vector<int>, std::string> reasons;  // why no input takes an option, or ""
};

// The cheapest string the parser, standing in `state` with `lookahead` to come after the
// string, reads with a shift of the symbol (a token) or a goto on it (a nonterminal).
ParsedYield parsed_yield(const Paths& paths, int state, int symbol, int lookahead);

// Appends that string to out; false when there is none or out would pass `limit` tokens.
bool append_parsed(const Paths& paths, int state, int symbol, int lookahead, std::vector<int>& out,
                   std::size_t limit);

// The cheapest input after which the parser, with `lookahead` next, stands on a stack whose
// top states are `states` (lowest first, each led into by the symbol of the same index in
// `symbols`, whose first entry is unused); false when none is found within the bound.
bool parsed_prefix(const Paths& paths, const std::vector<int>& states,
                   const std::vector<int>& symbols, int lookahead, std::vector<int>& u);

// The cheapest v that takes the parser from the stack (the token just shifted) to acceptance,
// each item of the states on the stack closed with strings the parser reads as such; false
// when none is found within the bound.
bool parsed_completion(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v);

}  // namespace lrexplain

// tests/examples/trace_tree.h: the parse that the deterministic parser's trace shows, a node per
// shift and per reduction, and the checks against it of what an examples block says of the run
// of one option: the derivation under its input and the item named for the token.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "examples/examples_block.h"
#include "examples/parser_runs.h"
#include "testing/chain_check.h"

namespace lrexplain::testing {

struct TraceNode {
  int rule = -1;  // -1 for a token
  int parent = -1;
  std::vector<int> children;
  int first = 0;  // the tokens it spans, from `first` up to, not including, `end`
  int end = 0;
};

struct TraceTree {
  std::vector<TraceNode> nodes;
  int token = -1;                   // the token after the ".": the shift after `marker` others
  int forced = -1;                  // the node of the forced reduction
  std::vector<int> conflict_stack;  // the nodes on the stack when the option was taken
  int shifted = 0;                  // the tokens shifted
  std::string problem;              // why the trace gives no tree, else ""
};

// Replays the shifts and reductions of the run; the nodes left at the end go under rule 0
// when it has as many symbols, as the parser accepts without reducing it.
TraceTree trace_tree(const ParserRun& run, const std::map<int, GrammarRule>& rules);

// The derivation of an option as the trace shows it: `problem` is "" when the lines under the
// input are the phrases of the trace from `top` down to the option's item, each under the
// symbol it expands, `top` being the lowest phrase that holds the option's item, the token and
// the top `popped` nodes of the conflict's stack or one above it; and when the form line spells
// what those phrases expand to, the dot at the token, its tokens those of the input.
struct DerivationMatch {
  std::string problem;
  int top = -1;     // the node at the derivation's top
  int lowest = -1;  // the lowest phrase that holds the option's item and the conflict
};
DerivationMatch check_derivation(const ExampleOption& option, int popped, const TraceTree& tree,
                                 const std::map<int, GrammarRule>& rules);

// "" when the two options' derivations start at one phrase as they should: under the same
// symbol, and for one input read both ways, over the same tokens of it, no lower such pair of
// phrases above the lowest ones; for two inputs, a different symbol only where no phrase above
// the one lowest phrase has a symbol of a phrase above the other.
std::string check_joined(const TraceTree& tree_a, const DerivationMatch& a, const TraceTree& tree_b,
                         const DerivationMatch& b, bool one_input,
                         const std::map<int, GrammarRule>& rules);

// "" when `named` ("rule N (item)") is the item of the phrase in which the trace shifts the
// token.
std::string check_item(const std::string& named, const TraceTree& tree,
                       const std::map<int, GrammarRule>& rules);

}  // namespace lrexplain::testing

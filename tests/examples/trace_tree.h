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
};

struct TraceTree {
  std::vector<TraceNode> nodes;
  int token = -1;                   // the token after the ".": the shift after `marker` others
  int forced = -1;                  // the node of the forced reduction
  std::vector<int> conflict_stack;  // the nodes on the stack when the option was taken
  std::string problem;              // why the trace gives no tree, else ""
};

// Replays the shifts and reductions of the run; the nodes left at the end go under rule 0
// when it has as many symbols, as the parser accepts without reducing it.
TraceTree trace_tree(const ParserRun& run, const std::map<int, GrammarRule>& rules);

// "" when the option's derivation is the one the trace shows: the phrases from the lowest one
// that holds the option's item, the token and the top `popped` nodes of the conflict's stack,
// down to the option's item, in order, each under the symbol it expands.
std::string check_derivation(const ExampleOption& option, int popped, const TraceTree& tree,
                             const std::map<int, GrammarRule>& rules);

// "" when `named` ("rule N (item)") is the item of the phrase in which the trace shifts the
// token.
std::string check_item(const std::string& named, const TraceTree& tree,
                       const std::map<int, GrammarRule>& rules);

}  // namespace lrexplain::testing

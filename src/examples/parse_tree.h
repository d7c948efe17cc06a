// examples/parse_tree.h: the parse that a recorded run of the simulator made of an example, as
// a tree, and what the examples block reads from it: the item in which the conflict's token is
// shifted, the path of expansions from the lowest phrase that holds the conflict down to the
// option's own item, the one phrase at which the two options' paths start, and the symbols
// that a path spells. Built from the run's reductions alone, never from the grammar's rules.
#pragma once

#include <vector>

#include "examples/simulator.h"
#include "report/grammar.h"

namespace lrexplain {

// A token of the input (rule kNone) or the phrase of one reduction, its children left to right.
struct ParseNode {
  int symbol = kNone;  // the token, or the rule's left-hand side
  int rule = kNone;
  int parent = kNone;
  std::vector<int> children;
  int first = 0;  // the tokens the node spans: from `first` up to, not including, `end`
  int end = 0;
};

struct ParseTree {
  std::vector<ParseNode> nodes;
  int option_node = kNone;          // the node the forced reduction made, or the shifted token
  int token_leaf = kNone;           // the conflict's token
  std::vector<int> leaves;          // the tokens' nodes, in the input's order
  std::vector<int> conflict_stack;  // the nodes on the stack when the option was taken
};

// Replays the run's steps; the nodes left on the stack at the end go under rule 0 when it has
// as many symbols (a conflict on the end token lies above the start symbol's phrase). The run
// was recorded with the option taken. A reduction whose phrase does not spell its rule (the
// tables of a damaged report) gives an empty tree.
ParseTree build_tree(const Grammar& grammar, const Automaton& automaton, const Example& example,
                     const ParseRun& run);

// The item of the phrase in which the token was shifted: its rule and the token's place in it;
// false when the token is under no phrase.
bool token_item(const ParseTree& tree, Item& item);

// The expansions to print, the top first: from the lowest phrase that holds the option's item,
// the token and the top `popped` nodes of the conflict's stack, down to the option's item (the
// reduced phrase, or the phrase in which the token is shifted). Empty when no phrase holds them.
std::vector<int> derivation_path(const ParseTree& tree, bool shift, int popped);

// Lifts the tops of the two options' paths (neither empty) to one phrase, so that both
// derivations start at the same symbol: for one input read both ways, the lowest phrases of its
// two parses that span the same tokens, both paths' tops among them, under the same symbol; for
// two inputs, the lowest phrases above both tops under one symbol, those that span the same
// tokens before the dot first. False, and the paths as they were, where the trees have none.
bool join_paths(const ParseTree& a, std::vector<int>& path_a, const ParseTree& b,
                std::vector<int>& path_b, bool one_input);

// The symbols that the path's expansions spell, the top's phrase with each expanded node in
// place of its symbol, and in `dot` the place of the conflict's token among them: before the
// token for a shift, after the reduced phrase for a reduction.
std::vector<int> path_frontier(const ParseTree& tree, const std::vector<int>& path, bool shift,
                               int& dot);

}  // namespace lrexplain

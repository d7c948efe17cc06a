#include "examples/parse_tree.h"

#include <algorithm>

namespace lrexplain {

namespace {

// Pops the rule's right-hand side off the stack of nodes into a new node; false when the stack
// is too short or its symbols are not the rule's.
bool reduce_nodes(const Grammar& grammar, int rule, std::vector<int>& stack, ParseTree& tree) {
  const std::vector<int>& rhs = grammar.rules[rule].rhs;
  std::size_t n = rhs.size();
  if (stack.size() < n) return false;
  for (std::size_t k = 0; k < n; ++k) {
    if (tree.nodes[stack[stack.size() - n + k]].symbol != rhs[k]) return false;
  }
  int node = static_cast<int>(tree.nodes.size());
  tree.nodes.push_back(
      {grammar.rules[rule].lhs, rule, kNone, std::vector<int>(stack.end() - n, stack.end())});
  for (int child : tree.nodes.back().children) tree.nodes[child].parent = node;
  stack.resize(stack.size() - n);
  stack.push_back(node);
  return true;
}

// Adds `bit` to the marks of the node and of every node above it.
void mark_up(const ParseTree& tree, int node, char bit, std::vector<char>& marks) {
  for (int at = node; at != kNone; at = tree.nodes[at].parent) marks[at] |= bit;
}

}  // namespace

ParseTree build_tree(const Grammar& grammar, const Automaton& automaton, const Example& example,
                     const ParseRun& run) {
  ParseTree tree;
  std::vector<int> tokens = tokens_of(automaton, example);
  std::vector<int> stack;
  const int split = static_cast<int>(example.u.size());
  for (std::size_t k = 0; k < run.steps.size(); ++k) {
    const RunStep& step = run.steps[k];
    bool option = static_cast<int>(k) == run.option_step;
    if (option) tree.conflict_stack = stack;
    if (step.rule == kNone) {
      int leaf = static_cast<int>(tree.nodes.size());
      std::size_t at = static_cast<std::size_t>(step.position);
      tree.nodes.emplace_back();
      tree.nodes.back().symbol = at < tokens.size() ? tokens[at] : automaton.end_token;
      if (step.position == split && tree.token_leaf == kNone) tree.token_leaf = leaf;
      stack.push_back(leaf);
    } else if (!reduce_nodes(grammar, step.rule, stack, tree)) {
      return ParseTree();
    }
    if (option) tree.option_node = stack.back();
  }
  auto start = grammar.ruleno2idx.find(0);
  if (stack.size() > 1 && start != grammar.ruleno2idx.end() &&
      grammar.rules[start->second].rhs.size() == stack.size() &&
      !reduce_nodes(grammar, start->second, stack, tree)) {
    return ParseTree();
  }
  return tree;
}

bool token_item(const ParseTree& tree, Item& item) {
  if (tree.token_leaf == kNone) return false;
  int parent = tree.nodes[tree.token_leaf].parent;
  if (parent == kNone) return false;
  const std::vector<int>& children = tree.nodes[parent].children;
  item.rule = tree.nodes[parent].rule;
  item.dot = static_cast<int>(std::find(children.begin(), children.end(), tree.token_leaf) -
                              children.begin());
  return true;
}

std::vector<int> derivation_path(const ParseTree& tree, bool shift, int popped) {
  if (tree.token_leaf == kNone || tree.option_node == kNone) return {};
  int bottom = shift ? tree.nodes[tree.token_leaf].parent : tree.option_node;
  int lowest = tree.token_leaf;  // of the nodes the top must hold, besides the token
  int stacked = static_cast<int>(tree.conflict_stack.size());
  if (shift && popped > 0 && popped <= stacked) lowest = tree.conflict_stack[stacked - popped];
  std::vector<char> marks(tree.nodes.size(), 0);
  mark_up(tree, tree.token_leaf, 1, marks);
  mark_up(tree, lowest, 2, marks);
  std::vector<int> path;
  for (int at = bottom; at != kNone; at = tree.nodes[at].parent) {
    path.push_back(at);
    if (marks[at] == 3) {
      std::reverse(path.begin(), path.end());
      return path;
    }
  }
  return {};
}

}  // namespace lrexplain

#include "examples/parse_tree.h"

#include <algorithm>

namespace lrexplain {

namespace {

// Pops the rule's right-hand side off the stack of nodes into a new node, which spans the tokens
// of its children (an empty one stands before the next token); false when the stack is too
// short or its symbols are not the rule's.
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
  ParseNode& made = tree.nodes.back();
  made.first = made.end = static_cast<int>(tree.leaves.size());
  if (n > 0) {
    made.first = tree.nodes[made.children.front()].first;
    made.end = tree.nodes[made.children.back()].end;
  }
  for (int child : made.children) tree.nodes[child].parent = node;
  stack.resize(stack.size() - n);
  stack.push_back(node);
  return true;
}

// Adds `bit` to the marks of the node and of every node above it.
void mark_up(const ParseTree& tree, int node, char bit, std::vector<char>& marks) {
  for (int at = node; at != kNone; at = tree.nodes[at].parent) marks[at] |= bit;
}

bool spans_same(const ParseTree& a, int node_a, const ParseTree& b, int node_b) {
  return a.nodes[node_a].first == b.nodes[node_b].first &&
         a.nodes[node_a].end == b.nodes[node_b].end;
}

// The lowest of the node and those above it that spans the tokens from `first` to `end`.
int covering(const ParseTree& tree, int node, int first, int end) {
  while (node != kNone && (tree.nodes[node].first > first || tree.nodes[node].end < end)) {
    node = tree.nodes[node].parent;
  }
  return node;
}

// The node and those above it that span the same tokens: a chain of unit rules.
std::vector<int> same_span_chain(const ParseTree& tree, int node) {
  std::vector<int> chain{node};
  for (int up = tree.nodes[node].parent; up != kNone && spans_same(tree, up, tree, node);
       up = tree.nodes[up].parent) {
    chain.push_back(up);
  }
  return chain;
}

// The two parses of one input: the tops widened to the tokens of both until they span the
// same ones; there, of the unit chains above them, the pair under one symbol with the fewest
// steps up, else both go past their chains and widen again.
bool join_one_input(const ParseTree& a, int& top_a, const ParseTree& b, int& top_b) {
  while (top_a != kNone && top_b != kNone) {
    int first = std::min(a.nodes[top_a].first, b.nodes[top_b].first);
    int end = std::max(a.nodes[top_a].end, b.nodes[top_b].end);
    top_a = covering(a, top_a, first, end);
    top_b = covering(b, top_b, first, end);
    if (top_a == kNone || top_b == kNone || !spans_same(a, top_a, b, top_b)) continue;
    std::vector<int> chain_a = same_span_chain(a, top_a), chain_b = same_span_chain(b, top_b);
    std::size_t best = chain_a.size() + chain_b.size();
    for (std::size_t i = 0; i < chain_a.size(); ++i) {
      for (std::size_t j = 0; j < chain_b.size() && i + j < best; ++j) {
        if (a.nodes[chain_a[i]].symbol != b.nodes[chain_b[j]].symbol) continue;
        best = i + j;
        top_a = chain_a[i];
        top_b = chain_b[j];
      }
    }
    if (best < chain_a.size() + chain_b.size()) return true;
    top_a = a.nodes[chain_a.back()].parent;
    top_b = b.nodes[chain_b.back()].parent;
  }
  return false;
}

std::vector<int> ancestors(const ParseTree& tree, int node) {
  std::vector<int> chain;
  for (int at = node; at != kNone; at = tree.nodes[at].parent) chain.push_back(at);
  return chain;
}

// Whether the two nodes span the same tokens before the conflict's token.
bool same_before(const ParseTree& a, int node_a, const ParseTree& b, int node_b) {
  int split_a = a.nodes[a.token_leaf].first, split_b = b.nodes[b.token_leaf].first;
  int count = split_a - a.nodes[node_a].first;
  if (count != split_b - b.nodes[node_b].first) return false;
  for (int k = 0; k < count; ++k) {
    if (a.nodes[a.leaves[split_a - 1 - k]].symbol != b.nodes[b.leaves[split_b - 1 - k]].symbol) {
      return false;
    }
  }
  return true;
}

// Two inputs: of the pairs of phrases above the two tops under one symbol, those that span
// the same tokens before the dot first, then the fewest steps up.
bool join_two_inputs(const ParseTree& a, int& top_a, const ParseTree& b, int& top_b) {
  std::vector<int> up_a = ancestors(a, top_a), up_b = ancestors(b, top_b);
  std::size_t best_cost = 2 * (up_a.size() + up_b.size()) + 1, best_a = 0, best_b = 0;
  for (std::size_t i = 0; i < up_a.size() && i < best_cost; ++i) {
    for (std::size_t j = 0; j < up_b.size() && i + j < best_cost; ++j) {
      if (a.nodes[up_a[i]].symbol != b.nodes[up_b[j]].symbol) continue;
      // A pair that differs before the dot costs more than any pair that does not.
      std::size_t cost = i + j;
      if (!same_before(a, up_a[i], b, up_b[j])) cost += up_a.size() + up_b.size();
      if (cost < best_cost) {
        best_cost = cost;
        best_a = i;
        best_b = j;
      }
    }
  }
  if (best_cost > 2 * (up_a.size() + up_b.size())) return false;
  top_a = up_a[best_a];
  top_b = up_b[best_b];
  return true;
}

// Puts the nodes from the path's top up to `top` in front of it.
void lift_path(const ParseTree& tree, std::vector<int>& path, int top) {
  std::vector<int> above;
  for (int at = path.front(); at != top; at = tree.nodes[at].parent) {
    above.push_back(tree.nodes[at].parent);
  }
  path.insert(path.begin(), above.rbegin(), above.rend());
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
      tree.nodes.back().first = static_cast<int>(tree.leaves.size());
      tree.nodes.back().end = tree.nodes.back().first + 1;
      tree.leaves.push_back(leaf);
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

bool join_paths(const ParseTree& a, std::vector<int>& path_a, const ParseTree& b,
                std::vector<int>& path_b, bool one_input) {
  int top_a = path_a.front(), top_b = path_b.front();
  bool joined =
      one_input ? join_one_input(a, top_a, b, top_b) : join_two_inputs(a, top_a, b, top_b);
  if (!joined) return false;
  lift_path(a, path_a, top_a);
  lift_path(b, path_b, top_b);
  return true;
}

std::vector<int> path_frontier(const ParseTree& tree, const std::vector<int>& path, bool shift,
                               int& dot) {
  // Left of the path the children before the next node on it, right of it those after, kept
  // per level and spelled innermost first.
  std::vector<int> symbols;
  std::vector<std::pair<int, std::size_t>> right;  // a node on the path, its first child after
  dot = 0;
  for (std::size_t k = 0; k < path.size(); ++k) {
    const std::vector<int>& children = tree.nodes[path[k]].children;
    int next = k + 1 < path.size() ? path[k + 1] : kNone;
    std::size_t at = 0;
    for (; at < children.size() && children[at] != next; ++at) {
      if (children[at] == tree.token_leaf && shift) dot = static_cast<int>(symbols.size());
      symbols.push_back(tree.nodes[children[at]].symbol);
    }
    if (next == kNone && !shift) dot = static_cast<int>(symbols.size());
    if (at < children.size()) right.emplace_back(path[k], at + 1);
  }
  for (auto level = right.rbegin(); level != right.rend(); ++level) {
    const std::vector<int>& children = tree.nodes[level->first].children;
    for (std::size_t at = level->second; at < children.size(); ++at) {
      symbols.push_back(tree.nodes[children[at]].symbol);
    }
  }
  return symbols;
}

}  // namespace lrexplain

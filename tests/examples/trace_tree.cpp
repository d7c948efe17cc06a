// tests/examples/trace_tree.cpp: the trace's parse, and what the derivations and items of the
// examples block must read to agree with it.
#include "examples/trace_tree.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace lrexplain::testing {

namespace {

// Lines wider than this start under the line above instead of under their symbol; a path of
// more than kMaxLines phrases shows its top kTop and bottom kBottom around a line "...".
constexpr std::size_t kWidth = 100;
constexpr std::size_t kMaxLines = 8;
constexpr std::size_t kTop = 3;
constexpr std::size_t kBottom = 4;

// Pops the rule's right-hand side into a new node; false when the stack is too short.
bool reduce(const std::map<int, GrammarRule>& rules, int number, std::vector<int>& stack,
            TraceTree& tree) {
  auto rule = rules.find(number);
  if (rule == rules.end() || stack.size() < rule->second.rhs.size()) return false;
  std::size_t n = rule->second.rhs.size();
  int node = static_cast<int>(tree.nodes.size());
  tree.nodes.push_back({number, -1, std::vector<int>(stack.end() - n, stack.end())});
  for (int child : tree.nodes.back().children) tree.nodes[child].parent = node;
  stack.resize(stack.size() - n);
  stack.push_back(node);
  return true;
}

// "lhs -> a . b" as lrexplain writes a rule, the dot at `dot` (-1: none).
std::string rule_text(const GrammarRule& rule, int dot) {
  std::string text = rule.lhs + " ->";
  for (std::size_t k = 0; k < rule.rhs.size(); ++k) {
    if (static_cast<int>(k) == dot) text += " .";
    text += " " + rule.rhs[k];
  }
  if (rule.rhs.empty()) text += " %empty";
  if (dot == static_cast<int>(rule.rhs.size())) text += " .";
  return text;
}

int place_in_parent(const TraceTree& tree, int node) {
  const std::vector<int>& children = tree.nodes[tree.nodes[node].parent].children;
  return static_cast<int>(std::find(children.begin(), children.end(), node) - children.begin());
}

bool under(const TraceTree& tree, int node, int ancestor) {
  for (int at = node; at != -1; at = tree.nodes[at].parent) {
    if (at == ancestor) return true;
  }
  return false;
}

// The phrases from the top of the derivation down to the option's item; empty when no phrase
// holds the conflict.
std::vector<int> expected_path(const TraceTree& tree, bool shift, int popped) {
  if (tree.token < 0 || (!shift && tree.forced < 0)) return {};
  int bottom = shift ? tree.nodes[tree.token].parent : tree.forced;
  int lowest = tree.token;
  int stacked = static_cast<int>(tree.conflict_stack.size());
  if (shift && popped > 0 && popped <= stacked) lowest = tree.conflict_stack[stacked - popped];
  std::vector<int> path;
  for (int at = bottom; at != -1; at = tree.nodes[at].parent) {
    path.push_back(at);
    if (under(tree, tree.token, at) && under(tree, lowest, at)) {
      std::reverse(path.begin(), path.end());
      return path;
    }
  }
  return {};
}

// The column at which the symbol holding `child` stands in its parent's line.
std::size_t symbol_column(const TraceTree& tree, const std::map<int, GrammarRule>& rules, int child,
                          std::size_t column) {
  const GrammarRule& rule = rules.at(tree.nodes[tree.nodes[child].parent].rule);
  column += rule.lhs.size() + 4;
  for (int k = 0; k < place_in_parent(tree, child); ++k) column += rule.rhs[k].size() + 1;
  return column;
}

}  // namespace

TraceTree trace_tree(const ParserRun& run, const std::map<int, GrammarRule>& rules) {
  TraceTree tree;
  std::vector<int> stack;
  int shifts = 0;
  bool forcing = false;
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kForced) forcing = true;
    if (event.kind == ParserEvent::kShift) {
      if (shifts == run.marker && tree.forced < 0) tree.conflict_stack = stack;
      if (shifts++ == run.marker) tree.token = static_cast<int>(tree.nodes.size());
      tree.nodes.push_back({});
      stack.push_back(static_cast<int>(tree.nodes.size()) - 1);
    } else if (event.kind == ParserEvent::kReduce) {
      if (forcing) tree.conflict_stack = stack;
      if (!reduce(rules, event.number, stack, tree)) {
        tree.problem = "the trace reduces by rule " + std::to_string(event.number) +
                       " with too few symbols on the stack";
        return tree;
      }
      if (forcing) tree.forced = stack.back();
      forcing = false;
    }
  }
  auto start = rules.find(0);
  if (stack.size() > 1 && start != rules.end() && start->second.rhs.size() == stack.size()) {
    reduce(rules, 0, stack, tree);
  }
  if (tree.token < 0) tree.problem = "the trace never shifts the token";
  return tree;
}

std::string check_derivation(const ExampleOption& option, int popped, const TraceTree& tree,
                             const std::map<int, GrammarRule>& rules) {
  if (!tree.problem.empty()) return tree.problem;
  std::vector<int> path = expected_path(tree, option.shift, popped);
  if (path.empty()) return "no phrase of the trace holds the conflict";
  std::vector<int> shown = path;  // -1 for the "..." line
  if (path.size() > kMaxLines) {
    shown.assign(path.begin(), path.begin() + kTop);
    shown.push_back(-1);
    shown.insert(shown.end(), path.end() - kBottom, path.end());
  }
  if (option.derivation.size() != shown.size()) {
    return std::to_string(option.derivation.size()) + " derivation lines where the trace gives " +
           std::to_string(shown.size());
  }
  std::vector<std::size_t> columns;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::string& line = option.derivation[k];
    std::size_t column = line.find_first_not_of(' ');
    std::string text = "...";
    if (shown[k] >= 0) {
      const TraceNode& node = tree.nodes[shown[k]];
      int dot = -1;
      if (k + 1 == shown.size()) {
        dot = option.shift ? place_in_parent(tree, tree.token)
                           : static_cast<int>(rules.at(node.rule).rhs.size());
      }
      text = rule_text(rules.at(node.rule), dot);
    }
    if (column == std::string::npos || line.substr(column) != text) {
      return "derivation line " + std::to_string(k + 1) + " reads [" + line + "], the trace [" +
             text + "]";
    }
    // Under the symbol it expands (after "...", under that line), or where that is too wide,
    // under the line above (after "...", the line above that).
    std::size_t wanted = 6;
    if (k > 0) {
      bool after_cut = shown[k - 1] < 0;
      wanted = after_cut ? columns[k - 1]
                         : symbol_column(tree, rules, shown[k] >= 0 ? shown[k] : path[kTop],
                                         columns[k - 1]);
      std::size_t wide = after_cut ? columns[k - 2] : columns[k - 1];
      if (column == wide && wanted + text.size() > kWidth) wanted = wide;
    }
    if (column != wanted) {
      return "derivation line " + std::to_string(k + 1) + " starts at column " +
             std::to_string(column) + ", not under the symbol it expands (column " +
             std::to_string(wanted) + ")";
    }
    columns.push_back(column);
  }
  return "";
}

std::string check_item(const std::string& named, const TraceTree& tree,
                       const std::map<int, GrammarRule>& rules) {
  if (!tree.problem.empty()) return tree.problem;
  int phrase = tree.nodes[tree.token].parent;
  if (phrase < 0) return "the trace shifts the token under no phrase";
  int rule = tree.nodes[phrase].rule;
  std::string wanted = "rule " + std::to_string(rule) + " (" +
                       rule_text(rules.at(rule), place_in_parent(tree, tree.token)) + ")";
  return named == wanted ? "" : "names [" + named + "], the trace shifts the token in " + wanted;
}

}  // namespace lrexplain::testing

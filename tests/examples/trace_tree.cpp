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
// The cut form has kTop + 1 + kBottom = 8 lines, as many as the longest path shown whole. A path
// of 9 phrases thus loses its fourth and fifth to the "..." line.
constexpr std::size_t kMaxLines = 8;
constexpr std::size_t kTop = 3;
constexpr std::size_t kBottom = 4;

// Pops the rule's right-hand side into a new node; false when the stack is too short.
bool reduce(const std::map<int, GrammarRule>& rules, int number, std::vector<int>& stack,
            TraceTree& tree) {
  // Both checks come before any change, so a refused reduction leaves the stack and the tree as
  // they were.
  auto rule = rules.find(number);
  if (rule == rules.end() || stack.size() < rule->second.rhs.size()) return false;
  std::size_t n = rule->second.rhs.size();
  int node = static_cast<int>(tree.nodes.size());
  // The top n stack entries are the children from left to right. They are copied here and popped
  // only below, and `node` was taken as the size before the push, so it is the new node's index.
  tree.nodes.push_back({number, -1, std::vector<int>(stack.end() - n, stack.end())});
  for (int child : tree.nodes.back().children) tree.nodes[child].parent = node;
  if (n > 0) {
    tree.nodes[node].first = tree.nodes[tree.nodes[node].children.front()].first;
    tree.nodes[node].end = tree.nodes[tree.nodes[node].children.back()].end;
  } else {
    // An empty phrase spans no tokens: it stands between the last token shifted and the next, so
    // after 3 shifts it has first = end = 3.
    tree.nodes[node].first = tree.nodes[node].end = tree.shifted;
  }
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
  // An empty rule still shows a dot at 0, after the word: "A -> %empty .".
  if (rule.rhs.empty()) text += " %empty";
  if (dot == static_cast<int>(rule.rhs.size())) text += " .";
  return text;
}

// The node must have a parent, since the parent's index is used unchecked.
int place_in_parent(const TraceTree& tree, int node) {
  const std::vector<int>& children = tree.nodes[tree.nodes[node].parent].children;
  return static_cast<int>(std::find(children.begin(), children.end(), node) - children.begin());
}

// A node counts as under itself, which lets the climb in expected_path stop at the phrase it
// starts from.
bool under(const TraceTree& tree, int node, int ancestor) {
  for (int at = node; at != -1; at = tree.nodes[at].parent) {
    if (at == ancestor) return true;
  }
  return false;
}

// The phrases from the top of the derivation down to the option's item; empty when no phrase
// holds the conflict.
std::vector<int> expected_path(const TraceTree& tree, bool shift, int popped) {
  // Starts at the phrase with the option's item, the token's parent for a shift or the forced node
  // for a reduction, and climbs to the first phrase that holds both the token and the deepest
  // popped node. The climb collects phrases from the bottom up, hence the reversal.
  if (tree.token < 0 || (!shift && tree.forced < 0)) return {};
  int bottom = shift ? tree.nodes[tree.token].parent : tree.forced;
  int lowest = tree.token;
  int stacked = static_cast<int>(tree.conflict_stack.size());
  // The stack's top is at its end: with 5 nodes and 2 popped, index 3 is the deeper of the two.
  // Without a usable count, `lowest` stays the token and adds no condition.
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
  // The 4 is the width of " -> ". For "E -> E '+' T" at column 6 the T stands at 6 + 1 + 4 + 2 + 4
  // = 17. No dot needs counting, because only the last line has one and nothing is expanded below
  // it.
  const GrammarRule& rule = rules.at(tree.nodes[tree.nodes[child].parent].rule);
  column += rule.lhs.size() + 4;
  for (int k = 0; k < place_in_parent(tree, child); ++k) column += rule.rhs[k].size() + 1;
  return column;
}

// "" when the derivation lines under the input are those of the path, each under the symbol it
// expands.
std::string check_lines(const ExampleOption& option, const std::vector<int>& path,
                        const TraceTree& tree, const std::map<int, GrammarRule>& rules) {
  std::vector<int> shown = path;  // -1 for the "..." line
  if (path.size() > kMaxLines) {
    // With 10 phrases this keeps 0 to 2 and 6 to 9.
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
      // Only the bottom phrase carries the dot: before the token for a shift, at the rule's end
      // for a reduction.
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
      // The "..." line stands where the first phrase left out, path[kTop], would have stood. The
      // line after it takes the column of the dots, since the symbol it expands is not printed.
      wanted = after_cut ? columns[k - 1]
                         : symbol_column(tree, rules, shown[k] >= 0 ? shown[k] : path[kTop],
                                         columns[k - 1]);
      // The cut is never the first line, so two lines above exist when the line before is "...".
      std::size_t wide = after_cut ? columns[k - 2] : columns[k - 1];
      // The fallback column is accepted only when the text would really run past the width: wanted
      // at 90, a text of 20 ends at 110 and may move, one of 10 ends at 100 and may not.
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

// The path's phrases spelt out, each expanded in place of its symbol, " ." at the token: before
// it for a shift, after the reduced phrase for a reduction. Each token among them must be the
// input's token at its place.
void spell(const TraceTree& tree, const std::map<int, GrammarRule>& rules,
           const std::vector<int>& path, std::size_t k, bool shift,
           const std::vector<std::string>& tokens, std::string& form, std::string& problem) {
  // Recurses where a child is the next phrase of the path and writes other children as their
  // symbols, unexpanded. Every piece begins with a blank, so the finished form has one too many in
  // front.
  const TraceNode& node = tree.nodes[path[k]];
  const GrammarRule& rule = rules.at(node.rule);
  for (std::size_t c = 0; c < node.children.size(); ++c) {
    int child = node.children[c];
    if (k + 1 < path.size() && child == path[k + 1]) {
      spell(tree, rules, path, k + 1, shift, tokens, form, problem);
      continue;
    }
    if (shift && child == tree.token) form += " .";
    // A token's `first` is its place in the input, as each shift advances the count by one. Only
    // tokens are compared; a phrase may span several input tokens or none.
    std::size_t at = static_cast<std::size_t>(tree.nodes[child].first);
    if (tree.nodes[child].rule < 0 && at < tokens.size() && tokens[at] != rule.rhs[c]) {
      problem = "the form has " + rule.rhs[c] + " where the input has " + tokens[at];
    }
    form += " " + rule.rhs[c];
  }
  if (k + 1 == path.size() && !shift) form += " .";
}

// "" when the option's form line spells the path.
std::string check_form(const ExampleOption& option, const std::vector<int>& path,
                       const TraceTree& tree, const std::map<int, GrammarRule>& rules) {
  std::string before, after;
  if (!split_at_dot(option.input, before, after)) return "the input has no dot";
  // Joining the two halves drops the dot, so "a . b" gives a at 0 and b at 1, the numbering the
  // nodes use.
  std::vector<std::string> tokens = names_of(before + " " + after);
  std::string form, problem;
  spell(tree, rules, path, 0, option.shift, tokens, form, problem);
  if (!problem.empty()) return problem;
  if (option.form.empty()) return "no form line above the input";
  // The blank in front is cut off before the comparison.
  if (form.substr(1) != option.form) {
    return "the form reads [" + option.form + "], the trace's phrases spell [" + form.substr(1) +
           "]";
  }
  return "";
}

// Both ends are part of the chain. With `to` -1 it runs to the root.
std::vector<int> chain_up(const TraceTree& tree, int from, int to) {
  std::vector<int> chain;
  for (int at = from; at != -1; at = tree.nodes[at].parent) {
    chain.push_back(at);
    if (at == to) break;
  }
  return chain;
}

// The node must be a phrase: a token has rule -1, for which the lookup throws.
const std::string& lhs_of(const TraceTree& tree, int node,
                          const std::map<int, GrammarRule>& rules) {
  return rules.at(tree.nodes[node].rule).lhs;
}

// Compares spans across two trees, which means something only when both parse the same input.
bool covers(const TraceTree& tree, int node, const TraceTree& other, int inner) {
  return tree.nodes[node].first <= other.nodes[inner].first &&
         tree.nodes[node].end >= other.nodes[inner].end;
}

}  // namespace

// Keeps a stack of node indices as the parser keeps its states. Two moments are noted on the way:
// the stack just before the option was taken, and the node of the token after the dot. On a
// problem the tree is returned as far as it got.
TraceTree trace_tree(const ParserRun& run, const std::map<int, GrammarRule>& rules) {
  TraceTree tree;
  std::vector<int> stack;
  int shifts = 0;
  bool forcing = false;
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kForced) forcing = true;
    if (event.kind == ParserEvent::kShift) {
      // Runs before the token is pushed, so the stack is the one the conflict saw. After a forced
      // reduction the stack saved there is kept, as that came earlier than this shift.
      if (shifts == run.marker && tree.forced < 0) tree.conflict_stack = stack;
      // Counts from 0: with a marker of 2, the third shift is the token. A marker of -1 matches no
      // shift.
      if (shifts++ == run.marker) tree.token = static_cast<int>(tree.nodes.size());
      tree.nodes.push_back({});
      tree.nodes.back().first = tree.shifted;
      tree.nodes.back().end = ++tree.shifted;
      stack.push_back(static_cast<int>(tree.nodes.size()) - 1);
    } else if (event.kind == ParserEvent::kReduce) {
      // The forced event only announces the reduction, so the stack is saved when that reduction
      // arrives, before it pops anything.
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
  // The parser accepts without a reduction by rule 0, so its node is made here from the symbols
  // left over. An unfinished parse usually leaves another number of nodes, which then stay without
  // a common root.
  auto start = rules.find(0);
  if (stack.size() > 1 && start != rules.end() && start->second.rhs.size() == stack.size()) {
    reduce(rules, 0, stack, tree);
  }
  if (tree.token < 0) tree.problem = "the trace never shifts the token";
  return tree;
}

DerivationMatch check_derivation(const ExampleOption& option, int popped, const TraceTree& tree,
                                 const std::map<int, GrammarRule>& rules) {
  DerivationMatch match;
  match.problem = tree.problem;
  if (!tree.problem.empty()) return match;
  std::vector<int> path = expected_path(tree, option.shift, popped);
  match.problem = "no phrase of the trace holds the conflict";
  if (path.empty()) return match;
  match.lowest = path.front();
  // The printed top is the lowest one above the lowest phrase whose lines and form agree.
  match.problem.clear();
  // Tries the path from its lowest possible top and puts one parent in front after each failure.
  // At the root it gives up, and `top` stays -1.
  for (;;) {
    std::string lines = check_lines(option, path, tree, rules);
    std::string problem = lines.empty() ? check_form(option, path, tree, rules) : lines;
    if (problem.empty()) {
      match.top = path.front();
      match.problem.clear();
      return match;
    }
    // The first problem is kept unless a later top gets its lines right and fails on the form,
    // which is the nearer miss and says more.
    if (match.problem.empty() || lines.empty()) match.problem = problem;
    int up = tree.nodes[path.front()].parent;
    if (up < 0) return match;
    path.insert(path.begin(), up);
  }
}

// Needs both matches to have succeeded, since `top` and `lowest` are used as node indices.
std::string check_joined(const TraceTree& tree_a, const DerivationMatch& a, const TraceTree& tree_b,
                         const DerivationMatch& b, bool one_input,
                         const std::map<int, GrammarRule>& rules) {
  const std::string &lhs_a = lhs_of(tree_a, a.top, rules), &lhs_b = lhs_of(tree_b, b.top, rules);
  std::vector<int> up_a = chain_up(tree_a, a.lowest, a.top),
                   up_b = chain_up(tree_b, b.lowest, b.top);
  if (!one_input) {
    if (lhs_a == lhs_b) return "";
    // Two inputs have no token positions in common, so only symbols are compared, from each lowest
    // phrase up to the root.
    for (int x : chain_up(tree_a, a.lowest, -1)) {
      for (int y : chain_up(tree_b, b.lowest, -1)) {
        if (lhs_of(tree_a, x, rules) == lhs_of(tree_b, y, rules)) {
          return "the derivations start at " + lhs_a + " and " + lhs_b + ", where both have " +
                 lhs_of(tree_a, x, rules) + " above them";
        }
      }
    }
    return "";
  }
  const TraceNode &top_a = tree_a.nodes[a.top], &top_b = tree_b.nodes[b.top];
  if (lhs_a != lhs_b || top_a.first != top_b.first || top_a.end != top_b.end) {
    return "the two parses' derivations start at " + lhs_a + " over tokens " +
           std::to_string(top_a.first) + " to " + std::to_string(top_a.end) + " and at " + lhs_b +
           " over tokens " + std::to_string(top_b.first) + " to " + std::to_string(top_b.end);
  }
  for (int x : up_a) {
    for (int y : up_b) {
      // The pair of the two tops is the one already printed and does not count; a pair with just
      // one of them does.
      bool lower = x != a.top || y != b.top;
      // Say both tops are E over tokens 0 to 5: if each parse also has an E over 0 to 3 that spans
      // the other's lowest phrase, the derivations could have started there, and the printed ones
      // begin too high.
      if (lower && lhs_of(tree_a, x, rules) == lhs_of(tree_b, y, rules) &&
          tree_a.nodes[x].first == tree_b.nodes[y].first &&
          tree_a.nodes[x].end == tree_b.nodes[y].end && covers(tree_a, x, tree_b, b.lowest) &&
          covers(tree_b, y, tree_a, a.lowest)) {
        return "both parses have a lower phrase of " + lhs_of(tree_a, x, rules) +
               " over the same tokens";
      }
    }
  }
  return "";
}

std::string check_item(const std::string& named, const TraceTree& tree,
                       const std::map<int, GrammarRule>& rules) {
  if (!tree.problem.empty()) return tree.problem;
  // An empty problem means the token was found, so its index can be used here.
  int phrase = tree.nodes[tree.token].parent;
  if (phrase < 0) return "the trace shifts the token under no phrase";
  int rule = tree.nodes[phrase].rule;
  // The dot goes before the token: shifting '+' in E -> E '+' E by rule 1 wants "rule 1 (E -> E .
  // '+' E)".
  std::string wanted = "rule " + std::to_string(rule) + " (" +
                       rule_text(rules.at(rule), place_in_parent(tree, tree.token)) + ")";
  return named == wanted ? "" : "names [" + named + "], the trace shifts the token in " + wanted;
}

}  // namespace lrexplain::testing

#include "examples/parse_tree.h"

#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// A node of a tree written by hand: its symbol and its children; a node without children that
// is listed among the first `tokens` is a token, in the input's order.
struct Written {
  int symbol;
  std::vector<int> children;
};

// The tree with its parents and spans filled in as build_tree fills them; the token leaf is
// the conflict's token.
ParseTree tree_of(const std::vector<Written>& written, int tokens, int token_leaf) {
  ParseTree tree;
  for (const Written& node : written) {
    ParseNode made;
    made.symbol = node.symbol;
    made.children = node.children;
    tree.nodes.push_back(made);
  }
  for (int k = 0; k < static_cast<int>(tree.nodes.size()); ++k) {
    ParseNode& node = tree.nodes[k];
    if (k < tokens) {
      node.first = k;
      node.end = k + 1;
      tree.leaves.push_back(k);
      continue;
    }
    node.first = tree.nodes[node.children.front()].first;
    node.end = tree.nodes[node.children.back()].end;
    for (int child : node.children) tree.nodes[child].parent = k;
  }
  tree.token_leaf = token_leaf;
  return tree;
}

enum : int { kTok = 100, kA, kB, kP, kQ, kR, kS, kX, kY, kZ };

struct JoinCase {
  const char* what;
  ParseTree a, b;
  std::vector<int> path_a, path_b;  // the paths before
  bool one_input;
  bool joined;
  std::vector<int> joined_a, joined_b;  // the paths after
};

TEST(JoinPaths, StartsBothPathsAtOnePhrase) {
  const JoinCase kCases[] = {
      {"one input, the spans widened to both",
       tree_of({{kTok, {}}, {kTok + 1, {}}, {kTok + 2, {}}, {kX, {0, 1}}, {kY, {3, 2}}}, 3, 1),
       tree_of({{kTok, {}}, {kTok + 1, {}}, {kTok + 2, {}}, {kZ, {1, 2}}, {kY, {0, 3}}}, 3, 1),
       {3},
       {3},
       true,
       true,
       {4, 3},
       {4, 3}},
      {"one input, the same tokens under a unit chain on one side",
       tree_of({{kTok, {}}, {kTok + 1, {}}, {kA, {0, 1}}, {kB, {2}}, {kS, {3}}}, 2, 1),
       tree_of({{kTok, {}}, {kTok + 1, {}}, {kB, {0, 1}}, {kS, {2}}}, 2, 1),
       {2},
       {2},
       true,
       true,
       {3, 2},
       {2}},
      {"two inputs, the same tokens before the dot over the fewest steps up",
       tree_of({{kTok + 9, {}}, {kTok + 10, {}}, {kTok, {}}, {kP, {1, 2}}, {kS, {0, 3}}}, 3, 2),
       tree_of({{kTok + 7, {}},
                {kTok + 9, {}},
                {kTok + 10, {}},
                {kTok, {}},
                {kQ, {2, 3}},
                {kP, {1, 4}},
                {kS, {5}},
                {kR, {0, 6}}},
               4, 3),
       {3},
       {4},
       false,
       true,
       {4, 3},
       {6, 5, 4}},
      {"two inputs without a symbol in common above their tops",
       tree_of({{kTok, {}}, {kA, {0}}}, 1, 0),
       tree_of({{kTok, {}}, {kB, {0}}}, 1, 0),
       {1},
       {1},
       false,
       false,
       {1},
       {1}},
  };
  for (const JoinCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<int> path_a = c.path_a, path_b = c.path_b;
    EXPECT_EQ(c.joined, join_paths(c.a, path_a, c.b, path_b, c.one_input));
    EXPECT_EQ(c.joined_a, path_a);
    EXPECT_EQ(c.joined_b, path_b);
  }
}

// The symbols left and right of the path at each level, innermost first, and the dot before the
// shifted token or after the reduced phrase.
TEST(PathFrontier, SpellsThePathWithTheDotAtTheToken) {
  ParseTree tree = tree_of({{kTok, {}},
                            {kTok + 1, {}},
                            {kTok + 2, {}},
                            {kTok + 3, {}},
                            {kX, {1, 2}},
                            {kY, {0, 4, 3}},
                            {kS, {5}}},
                           4, 2);
  int dot = kNone;
  EXPECT_EQ((std::vector<int>{kTok, kTok + 1, kTok + 2, kTok + 3}),
            path_frontier(tree, {6, 5, 4}, true, dot));
  EXPECT_EQ(2, dot);
  EXPECT_EQ((std::vector<int>{kTok, kTok + 1, kTok + 2, kTok + 3}),
            path_frontier(tree, {5, 4}, false, dot));
  EXPECT_EQ(3, dot);
  EXPECT_EQ((std::vector<int>{kTok, kX, kTok + 3}), path_frontier(tree, {6, 5}, false, dot));
  EXPECT_EQ(3, dot);
}

}  // namespace
}  // namespace lrexplain

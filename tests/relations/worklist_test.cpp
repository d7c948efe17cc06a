/*
 * Checks a stack of int pairs that takes an ordered pair once between two calls of clear_stack and
 * gives the pairs back last in, first out. drain empties it through pop_pair, which hands a pair
 * over in its two reference arguments.
 */
#include "relations/worklist.h"

#include <utility>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

std::vector<std::pair<int, int>> drain(Worklist& worklist) {
  std::vector<std::pair<int, int>> popped;
  while (!is_empty(worklist)) {
    int a = 0;
    int b = 0;
    pop_pair(worklist, a, b);
    popped.emplace_back(a, b);
  }
  return popped;
}

TEST(Worklist, LastInFirstOutAndEachPairOncePerClear) {
  Worklist worklist;
  clear_stack(worklist, 8);
  EXPECT_TRUE(is_empty(worklist));
  push_pair(worklist, 1, 2);
  push_pair(worklist, 3, 4);
  push_pair(worklist, 2, 1);  // pairs are ordered
  push_pair(worklist, 5, 6);
  push_pair(worklist, 3, 4);  // already pushed
  EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 6}, {2, 1}, {3, 4}, {1, 2}}), drain(worklist));
  push_pair(worklist, 1, 2);  // popped, but still marked
  EXPECT_TRUE(is_empty(worklist));
  // Clearing drops the marks too, so (1, 2) can be pushed again.
  clear_stack(worklist, 8);
  push_pair(worklist, 1, 2);
  EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 2}}), drain(worklist));
}

TEST(Worklist, PopFromEmptyLeavesTheOutParameters) {
  Worklist worklist;
  clear_stack(worklist, 3);
  // Values other than 0, so that a pop that zeroed them would show.
  int a = 7;
  int b = 9;
  pop_pair(worklist, a, b);
  EXPECT_EQ(7, a);
  EXPECT_EQ(9, b);
  EXPECT_TRUE(is_empty(worklist));
}

}  // namespace
}  // namespace lrexplain

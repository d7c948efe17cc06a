#include "relations/tables.h"

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// Every pair of a table reads back the witness set last for it, and every other pair reads as
// empty: on tables of one to three words a row, with pairs on the words' edges, rows left
// empty, and pairs set several times in any order.
TEST(WitnessTable, EachPairReadsTheWitnessSetLast) {
  for (int rows : {1, 63, 64, 65, 130, 200}) {
    SCOPED_TRACE(rows);
    std::mt19937 rng(rows);
    std::vector<FilledPair> filled;
    std::map<std::pair<int, int>, int> expected;
    for (int k = 0; k < 3 * rows; ++k) {
      int i = static_cast<int>(rng() % rows);
      if (i % 3 == 1) continue;  // a third of the rows stay empty
      int edges[] = {0, 63, 64, 127, 128, rows - 1, static_cast<int>(rng() % rows)};
      int j = std::min(edges[rng() % 7], rows - 1);
      int value = static_cast<int>(rng() % 1000);
      filled.push_back(FilledPair{i, j, value});
      expected[{i, j}] = value;
    }
    WitnessTable table;
    index_witnesses(rows, filled, table);
    EXPECT_EQ(expected.size(), table.values.size());
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < rows; ++j) {
        auto found = expected.find({i, j});
        int want = found == expected.end() ? kNone : found->second;
        ASSERT_EQ(want, table.value(i, j)) << i << ", " << j;
        ASSERT_EQ(want != kNone, table.has(i, j));
      }
    }
  }
}

}  // namespace
}  // namespace lrexplain

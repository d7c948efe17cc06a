#include "support/flat_map.h"

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// Erasure moves the entries after a hole back; a wrong move loses a key or finds an erased one.
// A few dozen random keys in a table of a few dozen slots collide often, in runs that wrap
// around the table's end; the all-ones key, which marks an empty slot, is kept aside.
TEST(FlatMap, AgreesWithAHashMapThroughInsertsAndErasures) {
  std::mt19937_64 random(7);
  std::vector<std::uint64_t> keys{0, ~std::uint64_t{0}};
  while (keys.size() < 40) keys.push_back(random());
  FlatMap<int> map;
  std::unordered_map<std::uint64_t, int> expected;
  for (int step = 0; step < 20000; ++step) {
    std::uint64_t key = keys[random() % keys.size()];
    int value = static_cast<int>(random() % 1000);
    switch (random() % 3) {
      case 0: {
        auto [found, added] = map.try_emplace(key, value);
        auto [want, want_added] = expected.try_emplace(key, value);
        ASSERT_EQ(want_added, added) << step;
        ASSERT_EQ(want->second, *found) << step;
        break;
      }
      case 1:
        map.erase(key);
        expected.erase(key);
        break;
      default:
        map[key] = value;
        expected[key] = value;
    }
    ASSERT_EQ(expected.size(), map.size()) << step;
    for (std::uint64_t probe : keys) {
      auto want = expected.find(probe);
      const int* found = map.find(probe);
      ASSERT_EQ(want != expected.end(), found != nullptr) << step << " " << probe;
      if (found != nullptr) {
        ASSERT_EQ(want->second, *found) << step << " " << probe;
      }
    }
  }
}

}  // namespace
}  // namespace lrexplain

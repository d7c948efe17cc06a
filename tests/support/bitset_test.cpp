/*
 * Checks the bit containers at the borders of their 64-bit words, and the order in which
 * for_each_bit visits bits.
 */
#include "support/bitset.h"

#include <cstdint>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

TEST(Bitset, SetsAndTestsAcrossWordsAndClears) {
  // 130 bits need three words. Bits 63 and 64 lie on either side of a word border, and 129 is the
  // last valid one.
  Bitset bits(130);
  EXPECT_EQ(3, bits.word_count());
  for (std::size_t i : {0, 63, 64, 129}) bits.set(i);
  for (std::size_t i = 0; i < 130; ++i) {
    EXPECT_EQ(i == 0 || i == 63 || i == 64 || i == 129, bits.test(i)) << i;
  }
  EXPECT_EQ((std::uint64_t{1} << 63) | 1, bits.word(0));
  EXPECT_EQ(std::uint64_t{1}, bits.word(1));
  bits.clear();
  for (int w = 0; w < bits.word_count(); ++w) EXPECT_EQ(0u, bits.word(w));
}

TEST(BitMatrix, RowsAreSeparateAndStartEmpty) {
  // 65 columns round up to two words per row, so column 64 is bit 0 of the row's second word.
  BitMatrix matrix(3, 65);
  EXPECT_EQ(2, matrix.words_per_row());
  matrix.set(0, 64);
  matrix.set(2, 0);
  EXPECT_TRUE(matrix.test(0, 64));
  EXPECT_TRUE(matrix.test(2, 0));
  EXPECT_FALSE(matrix.test(1, 64));
  EXPECT_FALSE(matrix.test(0, 0));
  EXPECT_FALSE(matrix.test(1, 0));
  EXPECT_EQ(std::uint64_t{1}, matrix.row(0)[1]);
  EXPECT_EQ(0u, matrix.row(1)[0] | matrix.row(1)[1]);
}

TEST(ForEachBit, VisitsTheSetBitsLowestFirstFromTheBase) {
  std::vector<int> visited;
  // Each index is the base plus the bit's place: 128 + 0, 128 + 5 and 128 + 63.
  for_each_bit((std::uint64_t{1} << 63) | (std::uint64_t{1} << 5) | 1, 128,
               [&](int i) { visited.push_back(i); });
  EXPECT_EQ((std::vector<int>{128, 133, 191}), visited);
  for_each_bit(0, 0, [&](int) { ADD_FAILURE() << "no bit is set"; });
}

}  // namespace
}  // namespace lrexplain

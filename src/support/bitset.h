// support/bitset.h: small word-parallel sets of bits, 64 to a word: a fixed-size set, a matrix
// of bits in one block, and a visit of the set bits of a word.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/process.h"

namespace lrexplain {

// A fixed-size set of small integers, 64 to a word, scanned in ascending order.
class Bitset {
 public:
  Bitset() = default;
  explicit Bitset(std::size_t size) : words_((size + 63) / 64, 0) {}
  void set(std::size_t i) { words_[i >> 6] |= std::uint64_t{1} << (i & 63); }
  bool test(std::size_t i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
  int word_count() const { return static_cast<int>(words_.size()); }
  std::uint64_t word(int w) const { return words_[w]; }
  void clear() { std::fill(words_.begin(), words_.end(), 0); }

 private:
  std::vector<std::uint64_t> words_;
};

// A rows x columns matrix of bits in one block, row by row, 64 bits to a word.
class BitMatrix {
 public:
  BitMatrix() = default;
  BitMatrix(int rows, int columns) : words_per_row_((columns + 63) / 64) {
    std::size_t words = static_cast<std::size_t>(rows) * words_per_row_;
    reserve_table(words_, words);
    words_.assign(words, 0);
  }
  int words_per_row() const { return words_per_row_; }
  std::uint64_t* row(int r) { return &words_[static_cast<std::size_t>(r) * words_per_row_]; }
  const std::uint64_t* row(int r) const {
    return &words_[static_cast<std::size_t>(r) * words_per_row_];
  }
  void set(int r, int c) { row(r)[c >> 6] |= std::uint64_t{1} << (c & 63); }
  bool test(int r, int c) const { return (row(r)[c >> 6] >> (c & 63)) & 1; }

 private:
  int words_per_row_ = 0;
  std::vector<std::uint64_t> words_;
};

// Calls visit(i) for every set bit i of a word that stands for bits base .. base + 63,
// lowest first.
template <typename Visit>
void for_each_bit(std::uint64_t word, int base, Visit visit) {
  while (word != 0) {
    visit(base + __builtin_ctzll(word));
    word &= word - 1;
  }
}

}  // namespace lrexplain

// support/process.h: what every module uses. The output sinks that the explanations and the
// messages go through, the fatal error that ends a run, and a small word-parallel bitset.
// Depends on nothing else of lrexplain.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace lrexplain {

inline constexpr int kNone = -1;

// The one exception of lrexplain: its text is the whole message for standard error.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The streams the explanations (out) and the messages (err) are written to.
std::FILE* out_sink();
std::FILE* err_sink();
void set_sinks(std::FILE* out, std::FILE* err);

// Formatted output to the out sink; a printing function never ends a line it did not start.
void emit(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A message to the err sink; the run goes on.
void warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats the message and throws it as a FatalError; run() writes it and returns 1.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Throws std::bad_alloc when a table of that many bytes could not be held in this machine's
// memory (or within the ceiling set below), before anything tries to fill it.
void check_memory(double bytes);
// A ceiling below the machine's memory, for runs that must stay small (the fuzzer); 0 for none.
void set_memory_ceiling(double bytes);

// Clamps a value read as a long to the 32-bit range, as strtol clamps to its own.
int clamp_to_int(long long value);

// Asks the kernel to back [data, data + bytes) with huge pages where it can: the relation
// tables are read and written at random, and their page-table misses cost more than the
// cache misses. A hint only; nothing changes if the kernel declines.
void advise_huge_pages(void* data, std::size_t bytes);

// Reserves room for count elements, hinted as above, before anything fills it.
template <typename T>
void reserve_table(std::vector<T>& table, std::size_t count) {
  table.clear();
  table.reserve(count);
  advise_huge_pages(table.data(), count * sizeof(T));
}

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

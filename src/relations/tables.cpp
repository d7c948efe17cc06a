/*
 * Packs the pairs a closure set into a bit matrix and a dense witness array, reading the list
 * twice because slots can be counted only once all bits are in.
 */
#include "relations/tables.h"

namespace lrexplain {

void index_witnesses(int rows, const std::vector<FilledPair>& filled, WitnessTable& table) {
  table.bits = BitMatrix(rows, rows);
  for (const FilledPair& pair : filled) table.bits.set(pair.i, pair.j);
  int words = table.bits.words_per_row();
  table.first.assign(static_cast<std::size_t>(rows) * words, 0);
  std::size_t count = 0;
  for (int i = 0; i < rows; ++i) {
    const std::uint64_t* row = table.bits.row(i);
    for (int w = 0; w < words; ++w) {
      table.first[static_cast<std::size_t>(i) * words + w] = count;
      count += __builtin_popcountll(row[w]);
    }
  }
  table.values.assign(count, kNone);
  // In list order, so a repeated pair hits the same slot and its later witness wins.
  for (const FilledPair& pair : filled) {
    std::uint64_t word = table.bits.row(pair.i)[pair.j >> 6];
    // For j = 70 (word 1, bit 6) the mask is 63, counting columns 64 to 69.
    std::uint64_t below = (std::uint64_t{1} << (pair.j & 63)) - 1;
    std::size_t at = static_cast<std::size_t>(pair.i) * words + (pair.j >> 6);
    table.values[table.first[at] + __builtin_popcountll(word & below)] = pair.value;
  }
}

}  // namespace lrexplain

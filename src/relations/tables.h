// relations/tables.h: the three relations between symbols, as bit matrices on the rows with
// the witnesses of the pairs in them, filled once by the relation builders and only read
// afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/bitset.h"
#include "support/process.h"

namespace lrexplain {

// A witness that y can come right after x: rule index and the two right-hand side positions
// of the symbols that stand side by side (only nullable symbols between them).
struct AfterRecord {
  int rule = kNone;
  int left_pos = kNone;
  int right_pos = kNone;
};

// A relation on the rows, held as bits, with a witness for each pair in it. Most pairs of a
// grammar are in no relation, so the witnesses are kept for the pairs in it alone: those of
// a row in the order of its bits, found by a count of the bits before them (kept per word).
struct WitnessTable {
  BitMatrix bits;                  // row i, bit j: (i, j) is in the relation
  std::vector<std::size_t> first;  // i * words_per_row + w: the witness of the first pair of the
                                   // word in `values`
  std::vector<int> values;         // the witnesses, row by row, ascending in each row

  bool has(int i, int j) const { return bits.test(i, j); }
  // The witness of (i, j), or kNone when the pair is not in the relation.
  int value(int i, int j) const {
    std::uint64_t word = bits.row(i)[j >> 6];
    std::uint64_t bit = std::uint64_t{1} << (j & 63);
    if ((word & bit) == 0) return kNone;
    std::size_t at = static_cast<std::size_t>(i) * bits.words_per_row() + (j >> 6);
    return values[first[at] + __builtin_popcountll(word & (bit - 1))];
  }
};

// The tables have a row and a column for each symbol that occurs in a rule, in ascending
// symbol order; a symbol that occurs in none (a declared token no rule uses) is in no
// relation, and its entries read as empty without taking room.
struct Relations {
  int rows = 0;                            // the symbols that occur in a rule
  std::vector<int> row_of;                 // per symbol: its row and column, or kNone
  std::vector<int> symbol_of;              // per row: its symbol
  WitnessTable at_start;                   // (x, y): rule index by which x occurs at the start of y
  WitnessTable at_end;                     // (x, y): rule index by which x occurs at the end of y
  WitnessTable after_at;                   // (x, y): how y occurs right after x, in after_records
  std::vector<AfterRecord> after_records;  // the distinct witnesses of after_at
  std::vector<Bitset> direct_start;        // row x, bit y: (x, y) is a direct pair of at_start
  std::vector<Bitset> direct_end;          // the same for at_end

  int n_symbols() const { return static_cast<int>(row_of.size()); }
  // True when both symbols occur in a rule, so that the pair has entries.
  bool in_rules(int x, int y) const { return row_of[x] != kNone && row_of[y] != kNone; }
  // The entries of the symbols (x, y).
  int start(int x, int y) const {
    return in_rules(x, y) ? at_start.value(row_of[x], row_of[y]) : kNone;
  }
  int end(int x, int y) const {
    return in_rules(x, y) ? at_end.value(row_of[x], row_of[y]) : kNone;
  }
  const AfterRecord& after(int x, int y) const {
    static const AfterRecord kEmpty;
    int record = in_rules(x, y) ? after_at.value(row_of[x], row_of[y]) : kNone;
    return record == kNone ? kEmpty : after_records[record];
  }
};

// A pair that a relation's closure set, with its witness, in the order set; a pair set twice
// keeps the witness set last.
struct FilledPair {
  int i;
  int j;
  int value;
};

// Makes the table of a relation on `rows` rows from the pairs set.
void index_witnesses(int rows, const std::vector<FilledPair>& filled, WitnessTable& table);

}  // namespace lrexplain

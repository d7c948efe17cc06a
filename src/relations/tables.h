// relations/tables.h: the three relations between symbols. Square matrices stored row by row
// (the entry of the rows (i, j) at i * rows + j), filled once by the relation builders and
// only read afterwards.
#pragma once

#include <cstddef>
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

// The tables have a row and a column for each symbol that occurs in a rule, in ascending
// symbol order; a symbol that occurs in none (a declared token no rule uses) is in no
// relation, and its entries read as empty without taking room.
struct Relations {
  int rows = 0;                            // the symbols that occur in a rule
  std::vector<int> row_of;                 // per symbol: its row and column, or kNone
  std::vector<int> symbol_of;              // per row: its symbol
  std::vector<int> at_start;               // (x, y): rule index by which x occurs at the start of y
  std::vector<int> at_end;                 // (x, y): rule index by which x occurs at the end of y
  std::vector<AfterRecord> after_records;  // (x, y): how y occurs right after x
  std::vector<Bitset> direct_start;        // row x, bit y: (x, y) is a direct pair of at_start
  std::vector<Bitset> direct_end;          // the same for at_end

  int n_symbols() const { return static_cast<int>(row_of.size()); }
  // True when both symbols occur in a rule, so that the pair has entries.
  bool in_rules(int x, int y) const { return row_of[x] != kNone && row_of[y] != kNone; }
  // The entry of the rows (i, j).
  std::size_t at(int i, int j) const { return static_cast<std::size_t>(i) * rows + j; }
  // The entries of the symbols (x, y).
  int start(int x, int y) const {
    return in_rules(x, y) ? at_start[at(row_of[x], row_of[y])] : kNone;
  }
  int end(int x, int y) const { return in_rules(x, y) ? at_end[at(row_of[x], row_of[y])] : kNone; }
  const AfterRecord& after(int x, int y) const {
    static const AfterRecord kEmpty;
    return in_rules(x, y) ? after_records[at(row_of[x], row_of[y])] : kEmpty;
  }
};

}  // namespace lrexplain

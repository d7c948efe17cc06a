// relations/tables.h: the three relations between symbols. Square matrices stored row by row
// (the entry of the pair (x, y) at x * n + y), filled once by the relation builders and only
// read afterwards.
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

struct Relations {
  int n = 0;                               // the number of symbols
  std::vector<int> at_start;               // (x, y): rule index by which x occurs at the start of y
  std::vector<int> at_end;                 // (x, y): rule index by which x occurs at the end of y
  std::vector<AfterRecord> after_records;  // (x, y): how y occurs right after x
  std::vector<Bitset> direct_start;        // row x, bit y: (x, y) is a direct pair of at_start
  std::vector<Bitset> direct_end;          // the same for at_end

  std::size_t at(int x, int y) const { return static_cast<std::size_t>(x) * n + y; }
  int start(int x, int y) const { return at_start[at(x, y)]; }
  int end(int x, int y) const { return at_end[at(x, y)]; }
  const AfterRecord& after(int x, int y) const { return after_records[at(x, y)]; }
};

}  // namespace lrexplain

#include "relations/adjacency.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "support/bitset.h"

namespace lrexplain {

namespace {

// The columns of a relation as bits (bit x of column y: the entry (x, y) is set), with the
// first and last word of each that holds a bit, so that the closure reads only those words.
struct Columns {
  BitMatrix bits;
  std::vector<int> first_word;  // words_per_row() when the column is empty
  std::vector<int> last_word;   // -1 when the column is empty
};

Columns columns_of(const WitnessTable& table, int n) {
  Columns columns{BitMatrix(n, n), std::vector<int>(n), std::vector<int>(n)};
  for (int x = 0; x < n; ++x) {
    const std::uint64_t* row = table.bits.row(x);
    for (int w = 0; w < table.bits.words_per_row(); ++w) {
      for_each_bit(row[w], w * 64, [&](int y) { columns.bits.set(y, x); });
    }
  }
  int words = columns.bits.words_per_row();
  for (int y = 0; y < n; ++y) {
    const std::uint64_t* column = columns.bits.row(y);
    int first = 0;
    while (first < words && column[first] == 0) ++first;
    int last = words - 1;
    while (last >= 0 && column[last] == 0) --last;
    columns.first_word[y] = first;
    columns.last_word[y] = last;
  }
  return columns;
}

enum class Step : std::uint8_t { kDirect, kLeft, kRight };

// What the closure works with besides the records: which records are set, by row and by
// column, so that the empty ones are found a word at a time, and the end and start columns.
struct Closure {
  Relations& relations;
  Worklist& worklist;
  Columns end_columns;    // column p: the symbols that occur at the end of p
  Columns start_columns;  // column q: the symbols that occur at the start of q
  BitMatrix rows;         // row x, bit y: record (x, y) set
  BitMatrix columns;      // row y, bit x: record (x, y) set
  // How each pair on the worklist got its record and the record (in after_records), in step
  // with the worklist's stack: every pair is pushed once, when its record is set, so the
  // stacks never part.
  std::vector<Step> steps;
  std::vector<int> records;
  std::vector<FilledPair> filled;  // the records set, in order
};

// A popped pair (x, y) can spread its record only when something occurs at the end of x or at
// the start of y; any other pair would be popped to do nothing, so it is not pushed at all.
void set_record(Closure& closure, int x, int y, int record, Step step) {
  closure.filled.push_back(FilledPair{x, y, record});
  closure.rows.set(x, y);
  closure.columns.set(y, x);
  if (closure.end_columns.last_word[x] >= 0 || closure.start_columns.last_word[y] >= 0) {
    push_pair(closure.worklist, x, y);
    closure.steps.push_back(step);
    closure.records.push_back(record);
    assert(closure.steps.size() == closure.worklist.stack.size() && "a pair is pushed once");
  }
}

// Every pair of symbols of one right-hand side with only nullable symbols between them; the
// first occurrence (lowest rule, then positions) stays.
void direct_pass(const Grammar& grammar, Closure& closure) {
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int m = rule.nrhs;
    for (int i = 0; i + 1 < m; ++i) {
      for (int j = i + 1; j < m; ++j) {
        int x = rule.rhs[i];
        int y = rule.rhs[j];
        if (!closure.rows.test(x, y)) {
          std::vector<AfterRecord>& records = closure.relations.after_records;
          records.push_back(AfterRecord{r, i, j});
          set_record(closure, x, y, static_cast<int>(records.size()) - 1, Step::kDirect);
        }
        if (!grammar.nullable(y)) break;
      }
    }
  }
}

// The closure. The straightforward loop pops (p, q) with record W and, for i ascending, first
// extends to the left (record (i, q) empty and i at the end of p: copy W there) and then to
// the right (record (p, i) empty and i at the start of q: copy W there), pushing each. Here
// the left candidates are column q's empty records and-ed with end column p, the right ones
// row p's empty records and-ed with start column q, 64 at a time. Neither set changes during
// the scan: the left step only fills column q at the visited i, the right step only row p at
// the visited i, and the one record both could touch, (p, q), is already set. Visiting the
// union lowest first, left before right at each i, fills and pushes exactly as the loop does.
//
// Two shortcuts read less without changing what is filled. Only the words in which end column
// p or start column q holds a bit can yield anything (a terminal ends and starts nothing).
// And a record that a left extension set, (i, q) from (p, q), has nothing to extend to the
// left when it is popped: whatever ends i also ends p (the end relation is closed), so every
// (k, q) was already a left candidate of (p, q) and is set. Likewise to the right.
void close_relation(Closure& closure) {
  while (!is_empty(closure.worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(closure.worklist, p, q);
    assert(closure.steps.size() == closure.worklist.stack.size() + 1 && "one step a pair");
    Step step = closure.steps.back();
    closure.steps.pop_back();
    int witness = closure.records.back();
    closure.records.pop_back();
    const Columns& ends = closure.end_columns;
    const Columns& starts = closure.start_columns;
    bool extend_left = step != Step::kLeft && ends.last_word[p] >= 0;
    bool extend_right = step != Step::kRight && starts.last_word[q] >= 0;
    int first = std::min(extend_left ? ends.first_word[p] : ends.bits.words_per_row(),
                         extend_right ? starts.first_word[q] : starts.bits.words_per_row());
    int last =
        std::max(extend_left ? ends.last_word[p] : -1, extend_right ? starts.last_word[q] : -1);
    if (first > last) continue;
    const std::uint64_t* ends_p = ends.bits.row(p);
    const std::uint64_t* starts_q = starts.bits.row(q);
    const std::uint64_t* set_in_column_q = closure.columns.row(q);
    const std::uint64_t* set_in_row_p = closure.rows.row(p);
    std::uint64_t left_mask = extend_left ? ~std::uint64_t{0} : 0;
    std::uint64_t right_mask = extend_right ? ~std::uint64_t{0} : 0;
    for (int w = first; w <= last; ++w) {
      std::uint64_t left = ends_p[w] & ~set_in_column_q[w] & left_mask;
      std::uint64_t right = starts_q[w] & ~set_in_row_p[w] & right_mask;
      for_each_bit(left | right, w * 64, [&](int i) {
        std::uint64_t bit = std::uint64_t{1} << (i & 63);
        if (left & bit) set_record(closure, i, q, witness, Step::kLeft);
        if (right & bit) set_record(closure, p, i, witness, Step::kRight);
      });
    }
  }
}

}  // namespace

void compute_after_records(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  int n = grammar.n_symbols();
  relations.rows = n;
  relations.after_records.clear();
  Closure closure{relations,
                  worklist,
                  columns_of(relations.at_end, n),
                  columns_of(relations.at_start, n),
                  BitMatrix(n, n),
                  BitMatrix(n, n),
                  {},
                  {},
                  {}};
  clear_stack(worklist, n);
  direct_pass(grammar, closure);
  close_relation(closure);
  index_witnesses(n, closure.filled, relations.after_at);
}

}  // namespace lrexplain

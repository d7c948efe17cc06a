#include "relations/adjacency.h"

#include <cstddef>

namespace lrexplain {

namespace {

// Which records are set, by row and by column, kept beside the records so that the closure
// can find the empty ones a word at a time.
struct RecordSets {
  std::vector<Bitset> rows;     // row x, bit y: record (x, y) set
  std::vector<Bitset> columns;  // column y, bit x: record (x, y) set
};

void set_record(Relations& relations, RecordSets& sets, Worklist& worklist, int x, int y,
                const AfterRecord& record) {
  relations.after_records[relations.at(x, y)] = record;
  sets.rows[x].set(y);
  sets.columns[y].set(x);
  push_pair(worklist, x, y);
}

// Column y of a relation as a bitset: bit x is set when the entry (x, y) is set.
std::vector<Bitset> columns_of(const std::vector<int>& table, int n) {
  std::vector<Bitset> columns(n, Bitset(n));
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      if (table[static_cast<std::size_t>(x) * n + y] != kNone) columns[y].set(x);
    }
  }
  return columns;
}

// Every pair of symbols of one right-hand side with only nullable symbols between them; the
// first occurrence (lowest rule, then positions) stays.
void direct_pass(const Grammar& grammar, Relations& relations, RecordSets& sets,
                 Worklist& worklist) {
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int m = rule.nrhs;
    for (int i = 0; i + 1 < m; ++i) {
      for (int j = i + 1; j < m; ++j) {
        int x = rule.rhs[i];
        int y = rule.rhs[j];
        if (relations.after(x, y).rule == kNone) {
          set_record(relations, sets, worklist, x, y, AfterRecord{r, i, j});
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
void close_relation(Relations& relations, RecordSets& sets, const std::vector<Bitset>& end_columns,
                    const std::vector<Bitset>& start_columns, Worklist& worklist) {
  while (!is_empty(worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(worklist, p, q);
    AfterRecord witness = relations.after(p, q);
    for (int w = 0; w < sets.rows[p].word_count(); ++w) {
      std::uint64_t left = ~sets.columns[q].word(w) & end_columns[p].word(w);
      std::uint64_t right = ~sets.rows[p].word(w) & start_columns[q].word(w);
      for_each_bit(left | right, w * 64, [&](int i) {
        std::uint64_t bit = std::uint64_t{1} << (i & 63);
        if (left & bit) set_record(relations, sets, worklist, i, q, witness);
        if (right & bit) set_record(relations, sets, worklist, p, i, witness);
      });
    }
  }
}

}  // namespace

void compute_after_records(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  int n = grammar.n_symbols();
  relations.n = n;
  relations.after_records.assign(static_cast<std::size_t>(n) * n, AfterRecord{});
  RecordSets sets{std::vector<Bitset>(n, Bitset(n)), std::vector<Bitset>(n, Bitset(n))};
  clear_stack(worklist, n);
  direct_pass(grammar, relations, sets, worklist);
  close_relation(relations, sets, columns_of(relations.at_end, n),
                 columns_of(relations.at_start, n), worklist);
}

}  // namespace lrexplain

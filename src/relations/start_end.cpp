#include "relations/start_end.h"

#include <cstddef>

#include "support/bitset.h"

namespace lrexplain {

namespace {

enum class Scan { kFromStart, kFromEnd };

// Sets the direct pairs (x, A) for x at a start (end) position of a rule of A; a later rule
// overwrites an earlier one. rows[x] gets bit A for every entry set.
void direct_pass(const Grammar& grammar, Scan scan, std::vector<int>& table,
                 std::vector<Bitset>& rows, std::vector<Bitset>& direct, Worklist& worklist) {
  std::size_t n = grammar.symbols.size();
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int m = rule.nrhs;
    for (int k = 0; k < m; ++k) {
      int s = rule.rhs[scan == Scan::kFromStart ? k : m - 1 - k];
      if (s != rule.lhs) {
        table[s * n + rule.lhs] = r;
        rows[s].set(rule.lhs);
        direct[s].set(rule.lhs);
        push_pair(worklist, s, rule.lhs);
      }
      if (!grammar.nullable(s)) break;
    }
  }
}

// The closure. The straightforward loop pops (p, q) and, for i ascending, copies the entry
// (p, q) into every still empty (p, i) whose (q, i) is set, pushing each. Here the i to fill
// are the bits of row q that row p lacks, taken 64 at a time and visited lowest first. Row q
// does not change during the scan (p differs from q whenever there is anything to fill), and
// row p only gains bits already visited, so the same entries are filled in the same order and
// pushed in the same order: the witnesses are exactly those of the loop.
void close_relation(std::size_t n, std::vector<int>& table, std::vector<Bitset>& rows,
                    Worklist& worklist) {
  while (!is_empty(worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(worklist, p, q);
    int value = table[p * n + q];
    const Bitset& from = rows[q];
    Bitset& into = rows[p];
    for (int w = 0; w < from.word_count(); ++w) {
      std::uint64_t fill = from.word(w) & ~into.word(w);
      for_each_bit(fill, w * 64, [&](int i) {
        table[p * n + i] = value;
        into.set(i);
        push_pair(worklist, p, i);
      });
    }
  }
}

void compute_relation(const Grammar& grammar, Scan scan, std::vector<int>& table,
                      std::vector<Bitset>& direct, Worklist& worklist) {
  int n = grammar.n_symbols();
  std::size_t size = static_cast<std::size_t>(n) * n;
  reserve_table(table, size);
  table.assign(size, kNone);
  std::vector<Bitset> rows(n, Bitset(n));
  direct.assign(n, Bitset(n));
  clear_stack(worklist, n);
  direct_pass(grammar, scan, table, rows, direct, worklist);
  close_relation(n, table, rows, worklist);
}

}  // namespace

void compute_at_starts(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  relations.rows = grammar.n_symbols();
  compute_relation(grammar, Scan::kFromStart, relations.at_start, relations.direct_start, worklist);
}

void compute_at_ends(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  relations.rows = grammar.n_symbols();
  compute_relation(grammar, Scan::kFromEnd, relations.at_end, relations.direct_end, worklist);
}

}  // namespace lrexplain

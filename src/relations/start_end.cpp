#include "relations/start_end.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "support/bitset.h"

namespace lrexplain {

namespace {

enum class Scan { kFromStart, kFromEnd };

// A closure under way: the pairs set, in order, with the witness of each pair on the worklist
// kept in step with its stack (a pair is pushed once, when it is first set).
struct Closing {
  std::vector<Bitset> rows;  // row x, bit y: (x, y) is set
  std::vector<FilledPair> filled;
  std::vector<int> values;  // the witness of each pair on the worklist's stack
};

// Sets the direct pairs (x, A) for x at a start (end) position of a rule of A; a later rule
// overwrites an earlier one, also the witness of a pair that waits on the worklist.
void direct_pass(const Grammar& grammar, Scan scan, Closing& closing, std::vector<Bitset>& direct,
                 Worklist& worklist) {
  std::unordered_map<std::uint64_t, std::size_t> place;  // direct pair -> its place on the stack
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int m = rule.nrhs;
    for (int k = 0; k < m; ++k) {
      int s = rule.rhs[scan == Scan::kFromStart ? k : m - 1 - k];
      if (s != rule.lhs) {
        closing.filled.push_back(FilledPair{s, rule.lhs, r});
        closing.rows[s].set(rule.lhs);
        direct[s].set(rule.lhs);
        std::uint64_t key =
            static_cast<std::uint64_t>(s) << 32 | static_cast<std::uint32_t>(rule.lhs);
        auto [at, added] = place.emplace(key, worklist.stack.size());
        if (added) {
          push_pair(worklist, s, rule.lhs);
          closing.values.push_back(r);
        } else {
          closing.values[at->second] = r;
        }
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
void close_relation(Closing& closing, Worklist& worklist) {
  while (!is_empty(worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(worklist, p, q);
    int value = closing.values.back();
    closing.values.pop_back();
    const Bitset& from = closing.rows[q];
    Bitset& into = closing.rows[p];
    for (int w = 0; w < from.word_count(); ++w) {
      std::uint64_t fill = from.word(w) & ~into.word(w);
      for_each_bit(fill, w * 64, [&](int i) {
        closing.filled.push_back(FilledPair{p, i, value});
        into.set(i);
        push_pair(worklist, p, i);
        closing.values.push_back(value);
      });
    }
  }
}

void compute_relation(const Grammar& grammar, Scan scan, WitnessTable& table,
                      std::vector<Bitset>& direct, Worklist& worklist) {
  int n = grammar.n_symbols();
  Closing closing{std::vector<Bitset>(n, Bitset(n)), {}, {}};
  direct.assign(n, Bitset(n));
  clear_stack(worklist, n);
  direct_pass(grammar, scan, closing, direct, worklist);
  close_relation(closing, worklist);
  index_witnesses(n, closing.filled, table);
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

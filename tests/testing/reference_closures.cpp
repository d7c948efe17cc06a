/*
 * Fills n x n tables, one row per symbol, by seeding them with the pairs each rule shows directly
 * and then extending popped pairs until the worklist is empty. The adjacency closure reads the
 * finished start and end tables, so those are computed first. Where several rules could explain a
 * pair, the order of the loops decides which one is recorded, so reordering them can change the
 * result even when the set of pairs stays the same.
 */
#include "testing/reference_closures.h"

#include "relations/worklist.h"

namespace lrexplain::testing {

namespace {

// Entry (x, y) holds a rule with x at a start (or end) position, through which x leads to y. With
// A: t and S: A u, the pair (t, S) gets the rule of A, the first step of the chain.
std::vector<int> reference_relation(const Grammar& grammar, bool from_end) {
  int n = grammar.n_symbols();
  std::vector<int> table(static_cast<std::size_t>(n) * n, kNone);
  auto entry = [&](int x, int y) -> int& { return table[static_cast<std::size_t>(x) * n + y]; };
  Worklist worklist;
  clear_stack(worklist, n);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int m = rule.nrhs;
    for (int k = 0; k < m; ++k) {
      int s = rule.rhs[from_end ? m - 1 - k : k];
      if (s != rule.lhs) {
        // A later rule overwrites an earlier one here: of A: t u and A: t v, the second is kept
        // for (t, A).
        entry(s, rule.lhs) = r;
        push_pair(worklist, s, rule.lhs);
      }
      // The symbol is recorded before this test, so in A: B c d with B nullable both B and c
      // count, but d does not.
      if (!grammar.nullable(s)) break;
    }
  }
  while (!is_empty(worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(worklist, p, q);
    for (int i = 0; i < n; ++i) {
      // One scan of row q is enough even if that row grows later: all direct pairs are in before
      // the loop, and each new pair is pushed to be extended in turn.
      if (entry(p, i) == kNone && entry(p, q) != kNone && entry(q, i) != kNone) {
        entry(p, i) = entry(p, q);
        push_pair(worklist, p, i);
      }
    }
  }
  return table;
}

}  // namespace

std::vector<int> reference_at_starts(const Grammar& grammar) {
  return reference_relation(grammar, false);
}

std::vector<int> reference_at_ends(const Grammar& grammar) {
  return reference_relation(grammar, true);
}

std::vector<AfterRecord> reference_after_records(const Grammar& grammar,
                                                 const std::vector<int>& at_start,
                                                 const std::vector<int>& at_end) {
  int n = grammar.n_symbols();
  auto at = [n](int x, int y) { return static_cast<std::size_t>(x) * n + y; };
  std::vector<AfterRecord> records(static_cast<std::size_t>(n) * n);
  Worklist worklist;
  clear_stack(worklist, n);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    for (int i = 0; i + 1 < rule.nrhs; ++i) {
      for (int j = i + 1; j < rule.nrhs; ++j) {
        AfterRecord& record = records[at(rule.rhs[i], rule.rhs[j])];
        // Unlike the start and end seeds, the first rule and positions found for a pair stay.
        if (record.rule == kNone) {
          record = AfterRecord{r, i, j};
          push_pair(worklist, rule.rhs[i], rule.rhs[j]);
        }
        // With B nullable, a B c gives (a, B), (a, c) and (B, c).
        if (!grammar.nullable(rule.rhs[j])) break;
      }
    }
  }
  while (!is_empty(worklist)) {
    int p = 0;
    int q = 0;
    pop_pair(worklist, p, q);
    AfterRecord witness = records[at(p, q)];
    for (int i = 0; i < n; ++i) {
      // What ends p can stand before q, and below, what starts q can stand after p. The witness is
      // passed on unchanged, so it shows the direct pair: with S: A B and A: u t, (t, B) carries
      // the positions of A and B in S.
      if (records[at(i, q)].rule == kNone && at_end[at(i, p)] != kNone) {
        records[at(i, q)] = witness;
        push_pair(worklist, i, q);
      }
      if (records[at(p, i)].rule == kNone && at_start[at(i, q)] != kNone) {
        records[at(p, i)] = witness;
        push_pair(worklist, p, i);
      }
    }
  }
  return records;
}

namespace {

// A table of the reference loops, n x n row by row, as the relations hold it.
WitnessTable witness_table(int n, const std::vector<int>& dense) {
  std::vector<FilledPair> filled;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      int value = dense[static_cast<std::size_t>(i) * n + j];
      if (value != kNone) filled.push_back(FilledPair{i, j, value});
    }
  }
  WitnessTable table;
  index_witnesses(n, filled, table);
  return table;
}

}  // namespace

Relations reference_relations(const Grammar& grammar) {
  Relations relations;
  int n = grammar.n_symbols();
  relations.rows = n;
  for (int symbol = 0; symbol < n; ++symbol) {  // a row for every symbol
    relations.row_of.push_back(symbol);
    relations.symbol_of.push_back(symbol);
  }
  std::vector<int> at_start = reference_at_starts(grammar);
  std::vector<int> at_end = reference_at_ends(grammar);
  std::vector<AfterRecord> records = reference_after_records(grammar, at_start, at_end);
  std::vector<int> record_of(records.size(), kNone);
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (records[k].rule == kNone) continue;
    // The table holds integers, so each filled pair stores its record's index in the packed list,
    // taken before the append. If only cells 2 and 7 are filled, they get 0 and 1.
    record_of[k] = static_cast<int>(relations.after_records.size());
    relations.after_records.push_back(records[k]);
  }
  relations.at_start = witness_table(n, at_start);
  relations.at_end = witness_table(n, at_end);
  relations.after_at = witness_table(n, record_of);
  return relations;
}

}  // namespace lrexplain::testing

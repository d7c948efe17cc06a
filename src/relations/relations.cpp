/*
 * Gives rows only to the symbols that occur in a rule, then fills the start, end and adjacency
 * tables over those rows. Both entry points pass through index_rows and build_tables;
 * compute_relations also checks the memory in between. Each row copies its symbol's eps_rule, so
 * nullable symbols must be marked beforehand.
 */
#include "relations/relations.h"

#include "relations/adjacency.h"
#include "relations/start_end.h"

namespace lrexplain {

namespace {

void build_tables(const Grammar& rows, Relations& relations, Worklist& worklist) {
  compute_at_starts(rows, relations, worklist);
  compute_at_ends(rows, relations, worklist);
  compute_after_records(rows, relations, worklist);
}

}  // namespace

Grammar index_rows(const Grammar& grammar, Relations& relations) {
  relations.row_of.assign(grammar.n_symbols(), kNone);
  for (const Rule& rule : grammar.rules) {
    // Zero is only a mark that the symbol occurs; the loop over the symbols replaces it with the
    // real row.
    relations.row_of[rule.lhs] = 0;
    for (int symbol : rule.rhs) relations.row_of[symbol] = 0;
  }
  relations.symbol_of.clear();
  Grammar rows;
  for (int symbol = 0; symbol < grammar.n_symbols(); ++symbol) {
    if (relations.row_of[symbol] == kNone) continue;
    // With symbols 0 to 4, of which 1 and 3 occur in no rule, symbols 0, 2 and 4 get rows 0, 1 and
    // 2.
    relations.row_of[symbol] = static_cast<int>(relations.symbol_of.size());
    relations.symbol_of.push_back(symbol);
    rows.symbols.push_back(Symbol{{}, grammar.symbols[symbol].eps_rule, false});
  }
  relations.rows = static_cast<int>(relations.symbol_of.size());
  for (const Rule& rule : grammar.rules) {
    Rule renumbered;
    renumbered.lhs = relations.row_of[rule.lhs];
    renumbered.nrhs = rule.nrhs;
    for (int symbol : rule.rhs) renumbered.rhs.push_back(relations.row_of[symbol]);
    rows.rules.push_back(std::move(renumbered));
  }
  return rows;
}

void compute_relations(const Grammar& grammar, Relations& relations) {
  Grammar rows = index_rows(grammar, relations);
  // Needs the row count that index_rows has just set; multiplying as double keeps the square from
  // overflowing int.
  check_memory(static_cast<double>(relations.rows) * relations.rows * kBytesPerPair);
  Worklist worklist;
  build_tables(rows, relations, worklist);
}

void build_relation_tables(const Grammar& grammar, Relations& relations, Worklist& worklist) {
  build_tables(index_rows(grammar, relations), relations, worklist);
}

}  // namespace lrexplain

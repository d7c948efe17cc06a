// explain/trials.h: the alignments of two rules that the reduce/reduce explanation tries, and
// the test whether a token can come next after a position of a rule. Reads the grammar and
// the relations only.
#pragma once

#include <cstdint>
#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// One alignment of two rules: corresponding positions and where their scans for the token end.
struct Trial {
  int pos1;
  int pos2;
  int scan_end1;  // first position after pos1 whose symbol is not nullable, or nrhs
  int scan_end2;
  bool anchored;  // the symbols at pos1 and pos2 are both not nullable
};

// For every rule, the two tables that its alignments read, for the lengths L = 0 .. nrhs:
// needs: 1 + the number of non-nullable symbols among the first L - 1 symbols;
// scan_ends: the first position p >= L whose symbol is not nullable, or nrhs.
struct RuleScans {
  std::vector<int> start;  // rule index -> its first entry in needs and scan_ends
  std::vector<int> needs;
  std::vector<int> scan_ends;
};

void compute_rule_scans(const Grammar& grammar, RuleScans& scans);

// Appends the walk of the two rules (rule indices): their alignments by pos1 + pos2 and then
// pos1 ascending, up to and including the first one anchored on two different symbols.
void append_walk(const Grammar& grammar, const RuleScans& scans, int first, int second,
                 std::vector<Trial>& trials);

// Where a token can come next after a position of a rule.
struct TokenMatch {
  enum class Kind { kNoMatch, kAtSymbol, kAfterRule };
  Kind kind = Kind::kNoMatch;
  int pos = kNone;  // for kAtSymbol: the position whose symbol the token is or starts

  bool found() const { return kind != Kind::kNoMatch; }
};

// kAtSymbol: the token is or starts the symbol at `pos`, the first such in first .. last.
// kAfterRule: first is past the rule's end and the token follows the rule's left-hand side.
TokenMatch check_token_match(const Relations& relations, const Rule& rule, int token, int first,
                             int last);

// One token's part of the relations as bit rows over the symbols, for the same test without
// a look at the relation tables: bit s of `starts` when the token is s or starts it, bit x of
// `follows` when it can come right after x.
struct TokenRows {
  const std::uint64_t* starts;
  const std::uint64_t* follows;
};

// Fills the token's rows (each of words_per_row words) from the relations.
void fill_token_rows(const Relations& relations, int token, std::uint64_t* starts,
                     std::uint64_t* follows);

TokenMatch check_token_match(const TokenRows& rows, const Rule& rule, int first, int last);

}  // namespace lrexplain

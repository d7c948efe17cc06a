/*
 * Lines up the positions of two rules and tests whether a token can come next after a position.
 * The per-rule tables have to be computed for the whole grammar before a walk is appended, since
 * the walk reads its limits from them. The token test exists in two forms, over the relations and
 * over bit rows filled from them, and both go through one template so that their answers agree.
 */
#include "explain/trials.h"

#include <algorithm>

namespace lrexplain {

void compute_rule_scans(const Grammar& grammar, RuleScans& scans) {
  // Each rule takes nrhs + 1 entries, one per length from 0, and the extra last element holds the
  // total. Rules of 2 and 0 symbols give 0, 3, 4.
  scans.start.assign(grammar.n_rules() + 1, 0);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    scans.start[r + 1] = scans.start[r] + grammar.rules[r].nrhs + 1;
  }
  scans.needs.assign(scans.start.back(), 1);
  scans.scan_ends.assign(scans.start.back(), 0);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int* needs = &scans.needs[scans.start[r]];
    int* ends = &scans.scan_ends[scans.start[r]];
    // For A b C with only b not nullable, needs is 1, 1, 1, 2: the entry for a length leaves out
    // the symbol at that length's own end.
    for (int length = 2; length <= rule.nrhs; ++length) {
      needs[length] = needs[length - 1] + (grammar.nullable(rule.rhs[length - 2]) ? 0 : 1);
    }
    ends[rule.nrhs] = rule.nrhs;
    // Runs backwards because a nullable symbol takes over the end of the position after it. For
    // the same A b C the ends are 1, 1, 3, 3.
    for (int p = rule.nrhs - 1; p >= 0; --p) {
      ends[p] = grammar.nullable(rule.rhs[p]) ? ends[p + 1] : p;
    }
  }
}

void append_walk(const Grammar& grammar, const RuleScans& scans, int first, int second,
                 std::vector<Trial>& trials) {
  const Rule& rule1 = grammar.rules[first];
  const Rule& rule2 = grammar.rules[second];
  const int* need1 = &scans.needs[scans.start[first]];
  const int* need2 = &scans.needs[scans.start[second]];
  const int* end1 = &scans.scan_ends[scans.start[first]];
  const int* end2 = &scans.scan_ends[scans.start[second]];
  int len1 = rule1.nrhs;
  int len2 = rule2.nrhs;
  for (int total = 2; total <= len1 + len2; ++total) {
    // The bounds keep both lengths at 1 or more and within their rules; with len2 = 1 and total 3,
    // l1 starts at 2. An empty rule therefore gives no trials.
    for (int l1 = std::max(1, total - len2); l1 <= std::min(len1, total - 1); ++l1) {
      int l2 = total - l1;
      // The symbols before one position that cannot vanish must not outnumber all the symbols
      // before the other. A need of 3 against a length of 2 means two such symbols facing one, so
      // the pair is skipped.
      if (need1[l1] > l2 || need2[l2] > l1) continue;
      int g = rule1.rhs[l1 - 1];
      int h = rule2.rhs[l2 - 1];
      bool anchored = !grammar.nullable(g) && !grammar.nullable(h);
      // Length l1 is also the position just after pos1, so the scan end is read from there and not
      // from the matched symbol.
      trials.push_back(Trial{l1 - 1, l2 - 1, end1[l1], end2[l2], anchored});
      if (anchored && g != h) return;
    }
  }
}

namespace {

// The test of check_token_match, with the relations asked through starts(s) and follows(x).
template <typename Starts, typename Follows>
TokenMatch match_token(const Rule& rule, int first, int last, Starts starts, Follows follows) {
  int n = rule.nrhs;
  if (first >= n) {
    if (!follows(rule.lhs)) return TokenMatch{};
    return TokenMatch{TokenMatch::Kind::kAfterRule, kNone};
  }
  // Scan ends may equal nrhs, one past the last symbol, so the range is cut back before it indexes
  // rhs.
  last = std::min(last, n - 1);
  for (int p = std::max(first, 0); p <= last; ++p) {
    if (starts(rule.rhs[p])) return TokenMatch{TokenMatch::Kind::kAtSymbol, p};
  }
  return TokenMatch{};
}

// Symbol 70 is bit 6 of word 1.
bool test_bit(const std::uint64_t* row, int i) { return (row[i >> 6] >> (i & 63)) & 1; }

}  // namespace

TokenMatch check_token_match(const Relations& relations, const Rule& rule, int token, int first,
                             int last) {
  return match_token(
      rule, first, last, [&](int s) { return s == token || relations.start(token, s) != kNone; },
      [&](int x) { return relations.after(x, token).rule != kNone; });
}

void fill_token_rows(const Relations& relations, int token, std::uint64_t* starts,
                     std::uint64_t* follows) {
  int n = relations.n_symbols();
  // Both rows are cleared first because the loop only sets bits, and a reused row would keep those
  // of its former contents.
  std::fill(starts, starts + (n + 63) / 64, 0);
  std::fill(follows, follows + (n + 63) / 64, 0);
  for (int s = 0; s < n; ++s) {
    if (s == token || relations.start(token, s) != kNone)
      starts[s >> 6] |= std::uint64_t{1} << (s & 63);
    if (relations.after(s, token).rule != kNone) follows[s >> 6] |= std::uint64_t{1} << (s & 63);
  }
}

TokenMatch check_token_match(const TokenRows& rows, const Rule& rule, int first, int last) {
  return match_token(
      rule, first, last, [&](int s) { return test_bit(rows.starts, s); },
      [&](int x) { return test_bit(rows.follows, x); });
}

}  // namespace lrexplain

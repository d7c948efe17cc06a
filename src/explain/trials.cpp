/*
 * Finds the alignments of two rules worth trying and tests whether a token can come next in a
 * rule. compute_rule_scans must run before append_walk, which reads its tables for both rules.
 */
#include "explain/trials.h"

#include <algorithm>

namespace lrexplain {

void compute_rule_scans(const Grammar& grammar, RuleScans& scans) {
  scans.start.assign(grammar.n_rules() + 1, 0);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    // Each rule takes nrhs + 1 entries: rules of 2 and 0 symbols start at 0 and 3, and the tables
    // end at 4.
    scans.start[r + 1] = scans.start[r] + grammar.rules[r].nrhs + 1;
  }
  scans.needs.assign(scans.start.back(), 1);
  scans.scan_ends.assign(scans.start.back(), 0);
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    int* needs = &scans.needs[scans.start[r]];
    int* ends = &scans.scan_ends[scans.start[r]];
    // For A b C with only A nullable, needs becomes 1, 1, 1, 2 and scan_ends 1, 1, 2, 3.
    for (int length = 2; length <= rule.nrhs; ++length) {
      needs[length] = needs[length - 1] + (grammar.nullable(rule.rhs[length - 2]) ? 0 : 1);
    }
    ends[rule.nrhs] = rule.nrhs;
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
    // The bounds keep both lengths within their rules and at least 1, so an empty rule yields no
    // trial.
    for (int l1 = std::max(1, total - len2); l1 <= std::min(len1, total - 1); ++l1) {
      int l2 = total - l1;
      // A prefix that needs 3 cannot pair with one of length 2.
      if (need1[l1] > l2 || need2[l2] > l1) continue;
      int g = rule1.rhs[l1 - 1];
      int h = rule2.rhs[l2 - 1];
      bool anchored = !grammar.nullable(g) && !grammar.nullable(h);
      trials.push_back(Trial{l1 - 1, l2 - 1, end1[l1], end2[l2], anchored});
      if (anchored && g != h) return;
    }
  }
}

TokenMatch check_token_match(const Relations& relations, const Rule& rule, int token, int first,
                             int last) {
  int n = rule.nrhs;
  if (first >= n) {
    if (relations.after(rule.lhs, token).rule == kNone) return TokenMatch{};
    return TokenMatch{TokenMatch::Kind::kAfterRule, kNone};
  }
  // A scan end may equal nrhs, which is no position.
  last = std::min(last, n - 1);
  for (int p = std::max(first, 0); p <= last; ++p) {
    int s = rule.rhs[p];
    if (s == token || relations.start(token, s) != kNone) {
      return TokenMatch{TokenMatch::Kind::kAtSymbol, p};
    }
  }
  return TokenMatch{};
}

}  // namespace lrexplain

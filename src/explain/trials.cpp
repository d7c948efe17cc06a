#include "explain/trials.h"

#include <algorithm>

namespace lrexplain {

namespace {

// needs[L] = 1 + the number of non-nullable symbols among the first L - 1 symbols.
std::vector<int> prefix_needs(const Grammar& grammar, const Rule& rule) {
  std::vector<int> needs(rule.nrhs + 1, 1);
  for (int length = 2; length <= rule.nrhs; ++length) {
    needs[length] = needs[length - 1] + (grammar.nullable(rule.rhs[length - 2]) ? 0 : 1);
  }
  return needs;
}

// scan_ends[L] = the first position p >= L whose symbol is not nullable, or nrhs.
std::vector<int> scan_ends(const Grammar& grammar, const Rule& rule) {
  std::vector<int> ends(rule.nrhs + 1, rule.nrhs);
  for (int p = rule.nrhs - 1; p >= 0; --p) {
    ends[p] = grammar.nullable(rule.rhs[p]) ? ends[p + 1] : p;
  }
  return ends;
}

}  // namespace

int max_nrhs(const Grammar& grammar) {
  int longest = 0;
  for (const Rule& rule : grammar.rules) longest = std::max(longest, rule.nrhs);
  return longest;
}

void build_trials_vector(const Grammar& grammar, const Rule& first, const Rule& second,
                         std::vector<Trial>& trials) {
  trials.clear();
  int len1 = first.nrhs;
  int len2 = second.nrhs;
  std::vector<int> need1 = prefix_needs(grammar, first);
  std::vector<int> need2 = prefix_needs(grammar, second);
  std::vector<int> end1 = scan_ends(grammar, first);
  std::vector<int> end2 = scan_ends(grammar, second);
  for (int total = 2; total <= len1 + len2; ++total) {
    for (int l1 = std::max(1, total - len2); l1 <= std::min(len1, total - 1); ++l1) {
      int l2 = total - l1;
      if (need1[l1] > l2 || need2[l2] > l1) continue;
      bool anchored = !grammar.nullable(first.rhs[l1 - 1]) && !grammar.nullable(second.rhs[l2 - 1]);
      trials.push_back(Trial{l1 - 1, l2 - 1, end1[l1], end2[l2], anchored ? 1 : 0});
    }
  }
}

int check_token_match(const Grammar& grammar, const Relations& relations, const Rule& rule,
                      int token, int first, int last) {
  int n = rule.nrhs;
  if (first >= n) {
    const AfterRecord& record = relations.after(rule.lhs, token);
    if (record.rule == kNone) return 0;
    int number = grammar.rules[record.rule].number;
    return number >= 1 ? -number : -1;
  }
  last = std::min(last, n - 1);
  for (int p = std::max(first, 0); p <= last; ++p) {
    int s = rule.rhs[p];
    if (s == token || relations.start(token, s) != kNone) return p + 1;
  }
  return 0;
}

}  // namespace lrexplain

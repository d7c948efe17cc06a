#include "explain/pair_walks.h"

#include <algorithm>

namespace lrexplain {

namespace {

void build_walks(const Grammar& grammar, PairWalks& walks) {
  RuleScans scans;
  compute_rule_scans(grammar, scans);
  walks.walk_start.assign(1, 0);
  for (int i = 0; i < grammar.n_rules(); ++i) {
    for (int j : grammar.rules_by_lhs[grammar.rules[i].lhs]) {
      if (j == i) continue;
      walks.first_rule.push_back(i);
      walks.second_rule.push_back(j);
      append_walk(grammar, scans, i, j, walks.trials);
      walks.walk_start.push_back(static_cast<int>(walks.trials.size()));
    }
  }
}

// The symbol at one side of a trial of a pair.
int side_symbol(const Grammar& grammar, const PairWalks& walks, int pair, const Trial& trial,
                bool second) {
  return second ? grammar.rules[walks.second_rule[pair]].rhs[trial.pos2]
                : grammar.rules[walks.first_rule[pair]].rhs[trial.pos1];
}

// Lists, for every symbol, the pairs whose walks hold it on one side: a count, then a fill,
// the pairs in ascending order and each once per symbol.
void build_index(const Grammar& grammar, const PairWalks& walks, bool second,
                 std::vector<int>& start, std::vector<int>& pairs) {
  int n = grammar.n_symbols();
  int n_pairs = static_cast<int>(walks.first_rule.size());
  std::vector<int> last_pair(n, kNone);
  start.assign(n + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    std::fill(last_pair.begin(), last_pair.end(), kNone);
    for (int p = 0; p < n_pairs; ++p) {
      for (int k = walks.walk_start[p]; k < walks.walk_start[p + 1]; ++k) {
        int s = side_symbol(grammar, walks, p, walks.trials[k], second);
        if (last_pair[s] == p) continue;
        last_pair[s] = p;
        if (pass == 0) {
          ++start[s + 1];
        } else {
          pairs[start[s]++] = p;
        }
      }
    }
    if (pass == 0) {
      for (int s = 0; s < n; ++s) start[s + 1] += start[s];
      pairs.assign(start[n], 0);
    } else {
      for (int s = n; s > 0; --s) start[s] = start[s - 1];  // the fill moved each start on
      start[0] = 0;
    }
  }
}

// The symbols that s is or ends, each marked in `in` with the stamp.
const std::vector<int>& mark_ends(const Relations& relations, int s, int stamp, PairSearch& search,
                                  std::vector<int>& in) {
  std::vector<int>& ends = search.ends[s];
  if (!search.ends_listed[s]) {
    const int* row = &relations.at_end[relations.at(s, 0)];
    for (int y = 0; y < relations.n; ++y) {
      if (y == s || row[y] != kNone) ends.push_back(y);
    }
    search.ends_listed[s] = true;
  }
  for (int y : ends) in[y] = stamp;
  return ends;
}

}  // namespace

void build_pair_walks(const Grammar& grammar, PairWalks& walks) {
  if (walks.built) return;
  build_walks(grammar, walks);
  build_index(grammar, walks, false, walks.by_first_start, walks.by_first);
  build_index(grammar, walks, true, walks.by_second_start, walks.by_second);
  walks.built = true;
}

void find_printing_pairs(const Relations& relations, const PairWalks& walks, int s1, int s2,
                         PairSearch& search) {
  int n = relations.n;
  if (static_cast<int>(search.in_first.size()) < n) {
    search.ends.assign(n, std::vector<int>());
    search.ends_listed.assign(n, false);
    search.in_first.assign(n, 0);
    search.in_second.assign(n, 0);
    search.pair_marks.assign(walks.first_rule.size(), 0);
  }
  int stamp = ++search.stamp;
  for (int g : mark_ends(relations, s1, stamp, search, search.in_first)) {
    for (int k = walks.by_first_start[g]; k < walks.by_first_start[g + 1]; ++k) {
      search.pair_marks[walks.by_first[k]] = stamp;
    }
  }
  search.pairs.clear();
  for (int h : mark_ends(relations, s2, stamp, search, search.in_second)) {
    for (int k = walks.by_second_start[h]; k < walks.by_second_start[h + 1]; ++k) {
      int p = walks.by_second[k];
      if (search.pair_marks[p] != stamp) continue;
      search.pair_marks[p] = -stamp;  // taken once
      search.pairs.push_back(p);
    }
  }
  std::sort(search.pairs.begin(), search.pairs.end());
}

}  // namespace lrexplain

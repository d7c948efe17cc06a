#include "explain/pair_walks.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <new>
#include <utility>

namespace lrexplain {

namespace {

// The second rule of the q-th pair whose first rule is i: the q-th rule of their left-hand side
// other than i.
int second_rule(const Grammar& grammar, const PairWalks& walks, int i, int q) {
  const std::vector<int>& group = grammar.rules_by_lhs[grammar.rules[i].lhs];
  return group[q < walks.own_place[i] ? q : q + 1];
}

// Numbers the pairs: where each rule's pairs as the first rule begin, and each rule's place
// among the rules of its left-hand side (past them all when it is not there). More pairs than
// an int can number could not be held anyway.
void number_pairs(const Grammar& grammar, PairWalks& walks) {
  int n_rules = grammar.n_rules();
  walks.own_place.assign(n_rules, 0);
  walks.first_pair.assign(n_rules + 1, 0);
  long long total = 0;
  for (int i = 0; i < n_rules; ++i) {
    const std::vector<int>& group = grammar.rules_by_lhs[grammar.rules[i].lhs];
    auto place = std::find(group.begin(), group.end(), i);
    walks.own_place[i] = static_cast<int>(place - group.begin());
    total += static_cast<long long>(group.size()) - (place != group.end() ? 1 : 0);
    if (total > INT_MAX) throw std::bad_alloc();
    walks.first_pair[i + 1] = static_cast<int>(total);
  }
}

// Every pair's walk, end to end. Room for one step a pair is made at once (as many as the
// pairs of one-symbol rules of a long list of keywords take), after a check that a pair's
// share of the walks and the index fits.
void build_walks(const Grammar& grammar, PairWalks& walks) {
  compute_rule_scans(grammar, walks.scans);
  number_pairs(grammar, walks);
  std::size_t pairs = walks.first_pair.back();
  check_memory(static_cast<double>(pairs) * (sizeof(WalkStep) + 4 * sizeof(int)));
  walks.walk_start.reserve(pairs + 1);
  walks.steps.reserve(pairs);
  walks.walk_start.assign(1, 0);
  std::vector<Trial> trials;
  for (int i = 0; i < grammar.n_rules(); ++i) {
    for (int q = 0; q < walks.first_pair[i + 1] - walks.first_pair[i]; ++q) {
      trials.clear();
      append_walk(grammar, walks.scans, i, second_rule(grammar, walks, i, q), trials);
      for (const Trial& trial : trials) walks.steps.push_back(WalkStep{trial.pos1, trial.pos2});
      if (walks.steps.size() > INT_MAX) throw std::bad_alloc();
      walks.walk_start.push_back(static_cast<int>(walks.steps.size()));
    }
  }
}

// Calls visit(pair, symbol) for every pair and every symbol that its walk holds on one side,
// pairs in ascending order and each symbol once per pair.
template <typename Visit>
void for_each_side_symbol(const Grammar& grammar, const PairWalks& walks, bool second,
                          Visit visit) {
  std::vector<int> last_pair(grammar.n_symbols(), kNone);
  for (int i = 0; i < grammar.n_rules(); ++i) {
    for (int p = walks.first_pair[i]; p < walks.first_pair[i + 1]; ++p) {
      int side = second ? second_rule(grammar, walks, i, p - walks.first_pair[i]) : i;
      const Rule& rule = grammar.rules[side];
      for (int k = walks.walk_start[p]; k < walks.walk_start[p + 1]; ++k) {
        int s = rule.rhs[second ? walks.steps[k].pos2 : walks.steps[k].pos1];
        if (last_pair[s] == p) continue;
        last_pair[s] = p;
        visit(p, s);
      }
    }
  }
}

// Lists, for every symbol, the pairs whose walks hold it on one side: a count, then a fill.
void build_index(const Grammar& grammar, const PairWalks& walks, bool second,
                 std::vector<int>& start, std::vector<int>& pairs) {
  int n = grammar.n_symbols();
  start.assign(n + 1, 0);
  for_each_side_symbol(grammar, walks, second, [&](int, int s) { ++start[s + 1]; });
  for (int s = 0; s < n; ++s) start[s + 1] += start[s];
  pairs.assign(start[n], 0);
  std::vector<int> next(start.begin(), start.end() - 1);
  for_each_side_symbol(grammar, walks, second, [&](int p, int s) { pairs[next[s]++] = p; });
}

// The symbols that s is or ends, each marked in `in` with the stamp.
const std::vector<int>& mark_ends(const Relations& relations, int s, int stamp, PairSearch& search,
                                  std::vector<int>& in) {
  std::vector<int>& ends = search.ends[s];
  if (!search.ends_listed[s]) {
    int i = relations.row_of[s];
    if (i == kNone) ends.push_back(s);  // in no rule, it ends nothing
    for (int j = 0; i != kNone && j < relations.rows; ++j) {
      int y = relations.symbol_of[j];
      if (y == s || relations.at_end.has(i, j)) ends.push_back(y);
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

RulePair rules_of(const Grammar& grammar, const PairWalks& walks, int pair) {
  auto after = std::upper_bound(walks.first_pair.begin(), walks.first_pair.end(), pair);
  int i = static_cast<int>(after - walks.first_pair.begin()) - 1;
  return RulePair{i, second_rule(grammar, walks, i, pair - walks.first_pair[i])};
}

void find_printing_pairs(const Relations& relations, const PairWalks& walks, int s1, int s2,
                         PairSearch& search) {
  int n = relations.n_symbols();
  if (static_cast<int>(search.in_first.size()) < n) {
    search.ends.assign(n, std::vector<int>());
    search.ends_listed.assign(n, false);
    search.in_first.assign(n, 0);
    search.in_second.assign(n, 0);
    search.pair_marks.assign(walks.n_pairs(), 0);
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

const std::vector<PrintingTrial>& printing_trials(const Grammar& grammar,
                                                  const Relations& relations,
                                                  const PairWalks& walks, int s1, int s2,
                                                  PairSearch& search) {
  std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(s1)) << 32 |
                      static_cast<std::uint32_t>(s2);
  auto found = search.trials.find(key);
  if (found != search.trials.end()) return found->second;
  find_printing_pairs(relations, walks, s1, s2, search);
  std::vector<PrintingTrial> trials;
  for (int pair : search.pairs) {
    RulePair rules = rules_of(grammar, walks, pair);
    const Rule& rule1 = grammar.rules[rules.first];
    const Rule& rule2 = grammar.rules[rules.second];
    for (int k = walks.walk_start[pair]; k < walks.walk_start[pair + 1]; ++k) {
      const WalkStep& step = walks.steps[k];
      if (search.in_first[rule1.rhs[step.pos1]] != search.stamp) continue;
      if (search.in_second[rule2.rhs[step.pos2]] != search.stamp) continue;
      trials.push_back(PrintingTrial{rules.first, rules.second, step.pos1, step.pos2});
    }
  }
  return search.trials.emplace(key, std::move(trials)).first->second;
}

}  // namespace lrexplain

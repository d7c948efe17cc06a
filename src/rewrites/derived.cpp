/*
 * Finds alternatives made redundant by a longer one of the same nonterminal, and prints the advice
 * to delete one that takes part in a conflict. The search marks nonterminals with an empty rule,
 * then indexes the rules by symbol numbers, so each candidate needs two lookups and no scan. The
 * printing half reads the resulting table by rule index, so both must be given the same grammar,
 * its names already resolved to numbers.
 */
#include "rewrites/derived.h"

#include <string>
#include <unordered_map>

#include "support/process.h"

namespace lrexplain {

// For each rule A -> β (β not empty), the rule A -> β A or A -> A β of the same A where A also
// has an empty rule: with it, A derives β already.
std::vector<int> find_derived_rules(const Grammar& grammar) {
  std::vector<int> derived(grammar.n_rules(), kNone);
  std::vector<char> has_empty(grammar.n_symbols(), 0);
  for (const Rule& rule : grammar.rules) {
    if (rule.rhs.empty() && rule.lhs != kNone && !is_midrule(rule)) has_empty[rule.lhs] = 1;
  }
  std::unordered_map<std::string, int> by_text;  // "lhs rhs..." -> rule index
  // The spaces keep numbers apart: 1 then 12 gives "1 12", 11 then 2 gives "11 2".
  auto key = [](int lhs, const std::vector<int>& rhs) {
    std::string text = std::to_string(lhs);
    for (int symbol : rhs) {
      text += ' ';
      text += std::to_string(symbol);
    }
    return text;
  };
  // Of identical rules, the last index stays in the map.
  for (int r = 0; r < grammar.n_rules(); ++r)
    by_text[key(grammar.rules[r].lhs, grammar.rules[r].rhs)] = r;
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    if (rule.rhs.empty() || rule.lhs == kNone || !has_empty[rule.lhs]) continue;
    // With A = 7 and β = 3 4, the keys sought are "7 3 4 7", then "7 7 3 4"; the first found is
    // kept.
    std::vector<int> right = rule.rhs, left = rule.rhs;
    right.push_back(rule.lhs);
    left.insert(left.begin(), rule.lhs);
    for (const std::vector<int>* longer : {&right, &left}) {
      auto found = by_text.find(key(rule.lhs, *longer));
      if (found != by_text.end() && derived[r] == kNone) derived[r] = found->second;
    }
  }
  return derived;
}

void print_derived_rewrite(const Grammar& grammar, const ConflictCensus& census,
                           const std::vector<int>& derived_by, const FixConflict& conflict) {
  int rule = kNone;
  // The losing rule is preferred when both are derived.
  for (int candidate : {conflict.lost, conflict.won}) {
    if (rule == kNone && candidate != kNone && derived_by[candidate] != kNone) rule = candidate;
  }
  if (rule == kNone) return;
  int empty = kNone;
  for (int r = 0; r < grammar.n_rules(); ++r) {
    // A derived entry implies that such an empty rule exists, so the search succeeds.
    if (grammar.rules[r].lhs == grammar.rules[rule].lhs && grammar.rules[r].rhs.empty()) empty = r;
  }
  emit("  Rewrite : delete %s, which %s\n", rule_named(grammar, rule).c_str(),
       rule_named(grammar, derived_by[rule]).c_str());
  emit("    with %s derives already: the language stays the same\n",
       rule_named(grammar, empty).c_str());
  std::string counts;
  if (census.rule_sr[rule] > 0)
    counts = plural(census.rule_sr[rule], "shift/reduce", "shift/reduce");
  if (census.rule_rr[rule] > 0) {
    counts += (counts.empty() ? "" : " and ") +
              plural(census.rule_rr[rule], "reduce/reduce", "reduce/reduce");
  }
  // The sum picks the verb: one of each kind makes 2, hence "conflicts go".
  int all = census.rule_sr[rule] + census.rule_rr[rule];
  emit("    (its %s %s with it; Bison's report on the edited grammar shows the rest).\n",
       counts.c_str(), all == 1 ? "conflict goes" : "conflicts go");
}

}  // namespace lrexplain

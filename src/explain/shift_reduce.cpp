/*
 * Prints the explanation of one shift/reduce conflict, first the lost reduction and why the token
 * can follow it, then the items that could shift the token. One driver runs both halves and hands
 * them the same cache, so that the chain searches carry over from one conflict to the next. The
 * first half has two routes: adjacency when the reducing rule is itself among the items, otherwise
 * a look past nullable symbols. Text goes out as it is made, so the order of the calls is the
 * order of the report.
 */
#include "explain/shift_reduce.h"

#include <algorithm>

#include "explain/adjacency_explain.h"
#include "explain/chains.h"

namespace lrexplain {

namespace {

// The token is the symbol or starts it.
bool token_starts(const Relations& relations, int token, int symbol) {
  // A token that stands in the rule itself matches without a start record.
  return symbol == token || relations.start(token, symbol) != kNone;
}

void show_epsilon_option(const Grammar& grammar, const Relations& relations,
                         ShiftReduceCache& cache, const StateItem& item, const std::string& nonterm,
                         const std::string& token, int t, int k) {
  // Items carry the rule's printed number, while grammar.rules goes by index, so the number is
  // converted before use.
  int rule = rule_index(grammar, item.ruleno);
  emit("Option to reduce epsilon symbol [%s] in rule %d (", nonterm.c_str(), item.ruleno);
  print_rule(grammar, rule, item.dot);
  emit(")\n");
  int later = grammar.rules[rule].rhs[k];
  emit("  Token [%s] starts later symbol [%s] at position %d in rule %d\n", token.c_str(),
       grammar.symbols[later].name.c_str(), k, item.ruleno);
  // When the later symbol is the token itself there is no derivation to show.
  if (later != t) show_start_derivation(grammar, relations, t, later, 4, cache.token_starts);
  emit("\n");
}

}  // namespace

ShiftReduceCache::ShiftReduceCache() {
  token_starts.keep_line_ends = true;
  nonterm_ends.keep_line_ends = true;
}

void handle_shift_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                  ShiftReduceCache& cache, const Conflict& conflict) {
  const char* nonterm = conflict.reduce.nonterm.c_str();
  const char* token = conflict.token_name.c_str();
  print_banner();
  emit("Shift/reduce conflict in state %d when [%s] follows [%s] :\n\n", conflict.state, token,
       nonterm);
  emit("Option to reduce [%s] using rule %d (", nonterm, conflict.reduce.ruleno);
  // The rule is looked up only now: with an empty rule table the run ends on this half line.
  print_rule(grammar, rule_index(grammar, conflict.reduce.ruleno), 0);
  emit(")\n  with token [%s] occurring afterwards :\n\n", token);
  examine_reduction_method(grammar, relations, cache, conflict);
  emit("Options to shift token [%s] :\n\n", token);
  show_possible_shifts(grammar, relations, cache, conflict);
}

void examine_reduction_method(const Grammar& grammar, const Relations& relations,
                              ShiftReduceCache& cache, const Conflict& conflict) {
  const std::vector<StateItem>& items = conflict.items;
  const std::string& nonterm = conflict.reduce.nonterm;
  const std::string& token = conflict.token_name;
  int ruleno = conflict.reduce.ruleno;
  // The dot does not matter here: one item of the reducing rule, at whatever position, selects the
  // adjacency route.
  bool reduced_here = std::any_of(items.begin(), items.end(),
                                  [&](const StateItem& item) { return item.ruleno == ruleno; });
  if (reduced_here) {
    analyse_shift_reduce(grammar, relations, conflict, cache.nonterm_ends, cache.token_starts);
    emit("\n");
    return;
  }
  // The nonterminal is looked up only here, after the lines above are out.
  int x = lookup_symbol(grammar, nonterm);
  int t = conflict.token;
  // The rest relies on the nonterminal vanishing in front of the token, so one that cannot be
  // empty ends the search with a warning.
  if (!grammar.nullable(x)) {
    warn("Wierd shift/reduce conflict on [%s] which can't reduce to the empty string (rule %d)\n",
         nonterm.c_str(), ruleno);
    return;
  }
  for (const StateItem& item : items) {
    // What remains are items past their first symbol with the reduced nonterminal right after the
    // dot.
    if (item.dot == 0 || item.completed || item.symbol == kNone || item.symbol != x) continue;
    // 0 can stand for "none" because the search begins at dot + 1, which is at least 1.
    int k = token_starts_later_symbol(grammar, relations, t, item.ruleno, item.dot);
    if (k != 0) show_epsilon_option(grammar, relations, cache, item, nonterm, token, t, k);
  }
}

int token_starts_later_symbol(const Grammar& grammar, const Relations& relations, int token,
                              int ruleno, int dot) {
  const Rule& rule = grammar.rules[rule_index(grammar, ruleno)];
  if (dot < 0 || dot >= rule.nrhs || !grammar.nullable(rule.rhs[dot])) return 0;
  // With right-hand side A B c, A and B nullable, dot 0 and token c, B at 1 does not match but can
  // vanish, so the result is 2. If B were not nullable and c did not start it, the loop would end
  // at 1 with 0.
  for (int k = dot + 1; k < rule.nrhs; ++k) {
    int y = rule.rhs[k];
    if (token_starts(relations, token, y)) return k;
    // Tested after the match, since a symbol that cannot be empty may still begin with the token.
    if (!grammar.nullable(y)) return 0;
  }
  return 0;
}

void show_possible_shifts(const Grammar& grammar, const Relations& relations,
                          ShiftReduceCache& cache, const Conflict& conflict) {
  int t = conflict.token;
  for (const StateItem& item : conflict.items) {
    int s = item.symbol;
    // The check for kNone comes first so that token_starts is not asked about a missing symbol.
    if (s == kNone || item.completed || !token_starts(relations, t, s)) continue;
    emit("[%s] can be shifted next in rule %d (", conflict.token_name.c_str(), item.ruleno);
    print_rule(grammar, rule_index(grammar, item.ruleno), item.dot);
    emit(")\n");
    if (s != t) show_start_derivation(grammar, relations, t, s, 4, cache.token_starts);
    emit("\n");
  }
}

}  // namespace lrexplain

/*
 * Holds rules and symbols under indices given in order of arrival, and resolves names and rule
 * numbers to them. index_rules comes after all symbols are added, since a rule may name a symbol
 * that is numbered later and a name it cannot find is fatal.
 */
#include "report/grammar.h"

namespace lrexplain {

void add_rule(Grammar& grammar, Rule rule) {
  // Must precede the push_back, while n_rules() is still the index this rule will get. A repeated
  // number leads to the later rule.
  grammar.ruleno2idx[rule.number] = grammar.n_rules();
  grammar.rules.push_back(std::move(rule));
}

int rule_index(const Grammar& grammar, int number) {
  if (grammar.rules.empty()) fatal("Failed to look up rule %d, corrupt bison output?\n", number);
  auto found = grammar.ruleno2idx.find(number);
  return found == grammar.ruleno2idx.end() ? 0 : found->second;
}

void add_symbol(Grammar& grammar, const std::string& name, bool is_nonterm) {
  grammar.symbol_index.emplace(name, grammar.n_symbols());
  grammar.symbols.push_back(Symbol{name, kNone, is_nonterm});
}

int find_symbol(const Grammar& grammar, const std::string& name) {
  auto found = grammar.symbol_index.find(name);
  return found == grammar.symbol_index.end() ? kNone : found->second;
}

int lookup_symbol(const Grammar& grammar, const std::string& name) {
  int symbol = find_symbol(grammar, name);
  if (symbol == kNone) fatal("Failed to look up %s, corrupt bison output?\n", name.c_str());
  return symbol;
}

void index_rules(Grammar& grammar) {
  grammar.rules_by_lhs.assign(grammar.symbols.size(), {});
  for (int r = 0; r < grammar.n_rules(); ++r) {
    Rule& rule = grammar.rules[r];
    rule.lhs = lookup_symbol(grammar, rule.lhs_name);
    // Emptied first, so that a second run does not append the same symbols again.
    rule.rhs.clear();
    for (const std::string& name : rule.rhs_names) rule.rhs.push_back(lookup_symbol(grammar, name));
    grammar.rules_by_lhs[rule.lhs].push_back(r);
  }
}

}  // namespace lrexplain

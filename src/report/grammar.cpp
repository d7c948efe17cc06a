#include "report/grammar.h"

namespace lrexplain {

void add_rule(Grammar& grammar, Rule rule) {
  grammar.ruleno2idx[rule.number] = grammar.n_rules();
  grammar.rules.push_back(std::move(rule));
}

int find_rule(const Grammar& grammar, int number) {
  auto found = grammar.ruleno2idx.find(number);
  return found == grammar.ruleno2idx.end() ? kNone : found->second;
}

int rule_index(const Grammar& grammar, int number) {
  if (grammar.rules.empty()) fatal("Failed to look up rule %d, corrupt bison output?\n", number);
  int rule = find_rule(grammar, number);
  return rule == kNone ? 0 : rule;
}

void add_symbol(Grammar& grammar, const std::string& name, bool is_nonterm) {
  grammar.symbol_index.emplace(name, grammar.n_symbols());
  grammar.symbols.push_back(Symbol{name, kNone, is_nonterm});
}

int find_symbol(const Grammar& grammar, std::string_view name) {
  auto found = grammar.symbol_index.find(name);
  return found == grammar.symbol_index.end() ? kNone : found->second;
}

int lookup_symbol(const Grammar& grammar, std::string_view name) {
  int symbol = find_symbol(grammar, name);
  if (symbol == kNone) {
    fatal("Failed to look up %.*s, corrupt bison output?\n", static_cast<int>(name.size()),
          name.data());
  }
  return symbol;
}

std::string rule_text(const Grammar& grammar, int rule, int dot) {
  const Rule& entry = grammar.rules[rule];
  std::string text = entry.lhs_name + " ->";
  for (int k = 0; k < static_cast<int>(entry.rhs.size()); ++k) {
    if (k == dot) text += " .";
    text += " " + grammar.symbols[entry.rhs[k]].name;
  }
  if (entry.rhs.empty()) text += " %empty";
  if (dot == static_cast<int>(entry.rhs.size())) text += " .";
  return text;
}

void index_rules(Grammar& grammar) {
  grammar.rules_by_lhs.assign(grammar.symbols.size(), {});
  for (int r = 0; r < grammar.n_rules(); ++r) {
    Rule& rule = grammar.rules[r];
    rule.lhs = lookup_symbol(grammar, rule.lhs_name);
    rule.rhs.clear();
    for (const std::string& name : rule.rhs_names) rule.rhs.push_back(lookup_symbol(grammar, name));
    grammar.rules_by_lhs[rule.lhs].push_back(r);
  }
}

}  // namespace lrexplain

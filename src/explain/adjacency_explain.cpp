/*
 * Looks up one witness rule for the reduced nonterminal and the token, then prints the steps up to
 * its left symbol, the rule, and the steps down from its right symbol.
 */
#include "explain/adjacency_explain.h"

#include "explain/chains.h"

namespace lrexplain {

void analyse_shift_reduce(const Grammar& grammar, const Relations& relations,
                          const Conflict& conflict, ChainSearch& ends, ChainSearch& starts) {
  const std::string& symbol_name = conflict.reduce.nonterm;
  const std::string& token_name = conflict.token_name;
  int x = lookup_symbol(grammar, symbol_name);  // may end the run: the name is the report's
  int t = conflict.token;
  const AfterRecord& record = relations.after(x, t);
  if (record.rule == kNone) {
    emit("[%s] does not occur immediately after [%s] anywhere\n", token_name.c_str(),
         symbol_name.c_str());
    return;
  }
  const Rule& rule = grammar.rules[record.rule];
  int left = rule.rhs[record.left_pos];
  int right = rule.rhs[record.right_pos];
  // When x is the left symbol itself the chain has no steps, so its blank line is skipped too.
  if (x != left) {
    show_end_chain(grammar, relations, x, left, "occurs at the end of", ends);
    emit("\n");
  }
  emit("[%s] follows [%s] at positions (%d,%d) in rule %d : ", grammar.symbols[right].name.c_str(),
       grammar.symbols[left].name.c_str(), record.left_pos, record.right_pos, rule.number);
  print_rule(grammar, record.rule, 0);
  emit("\n\n");
  // Prints nothing when the token is already the right symbol, since the walk then ends at once.
  show_start_derivation(grammar, relations, t, right, 2, starts);
}

}  // namespace lrexplain

/*
 * Builds a StateItem from an item's numbers and looks its symbol up in the rule's rhs, so
 * index_rules must have run before.
 */
#include "report/items.h"

namespace lrexplain {

void add_item(const Grammar& grammar, int ruleno, int dot, int fields,
              std::vector<StateItem>& items) {
  StateItem item;
  item.ruleno = ruleno;
  item.completed = dot == fields;
  item.dot = item.completed ? 0 : dot;
  const Rule& rule = grammar.rules[rule_index(grammar, ruleno)];
  item.symbol = item.dot < rule.nrhs ? rule.rhs[item.dot] : kNone;
  items.push_back(item);
}

}  // namespace lrexplain

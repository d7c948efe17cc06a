/*
 * Counts the fields between the arrow and "(rule" to find where the dot stands, reads the rule
 * number that follows, and has add_item turn these counts into a StateItem at the end of the
 * caller's vector.
 */
#include "states/item_line.h"

#include "report/fields.h"
#include "report/rules.h"

namespace lrexplain {

void parse_state_rule_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items) {
  std::size_t cursor = line.find(" -> ") + 4;
  std::string field;
  int fields = 0;
  int dot = 0;  // an item line without a dot counts as one with the dot first
  for (;;) {
    read_field(line, cursor, field);
    if (field.compare(0, 5, "(rule") == 0) break;
    if (field.empty()) fatal("Could not read rule number from line [%s]\n", line.c_str());
    if (field == ".") {
      // In "s -> a . b (rule 3)" one field has been counted here, so dot is 1 while fields ends at
      // 2.
      dot = fields;
    } else {
      ++fields;
    }
  }
  read_field(line, cursor, field);
  int ruleno = 0;
  if (!scan_int(field.c_str(), ruleno)) {
    fatal("Could not read rule number from line [%s]\n", line.c_str());
  }
  add_item(grammar, ruleno, dot, fields, items);
}

void add_item(const Grammar& grammar, int ruleno, int dot, int fields,
              std::vector<StateItem>& items) {
  StateItem item;
  item.ruleno = ruleno;
  item.completed = dot == fields;
  // A completed item goes back to position 0, so its symbol is the rule's first one, or kNone for
  // an empty rule.
  item.dot = item.completed ? 0 : dot;
  const Rule& rule = grammar.rules[rule_index(grammar, ruleno)];
  item.symbol = item.dot < rule.nrhs ? rule.rhs[item.dot] : kNone;
  items.push_back(item);
}

}  // namespace lrexplain

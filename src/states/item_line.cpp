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
      dot = fields;
    } else {
      ++fields;
    }
  }
  StateItem item;
  item.completed = dot == fields;
  item.dot = item.completed ? 0 : dot;
  read_field(line, cursor, field);
  if (!scan_int(field.c_str(), item.ruleno)) {
    fatal("Could not read rule number from line [%s]\n", line.c_str());
  }
  const Rule& rule = grammar.rules[rule_index(grammar, item.ruleno)];
  item.symbol = item.dot < rule.nrhs ? rule.rhs[item.dot] : kNone;
  items.push_back(item);
}

}  // namespace lrexplain

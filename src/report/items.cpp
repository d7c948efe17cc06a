#include "report/items.h"

#include <cassert>

#include "report/fields.h"
#include "report/names.h"

namespace lrexplain {

namespace {

const char kDot[] = ".";

[[noreturn]] void no_rule_number(const std::string& line) {
  fatal("Could not read rule number from line [%s]\n", line.c_str());
}

}  // namespace

void parse_arrow_item_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items) {
  std::size_t arrow = line.find(" -> ");
  assert(arrow != std::string::npos && "the scanner hands over only lines with an arrow");
  std::size_t cursor = arrow + 4;
  std::string field;
  int fields = 0;
  int dot = 0;  // an item line without a dot counts as one with the dot first
  for (;;) {
    read_field(line, cursor, field);
    if (field.compare(0, 5, "(rule") == 0) break;
    if (field.empty()) no_rule_number(line);
    if (field == kDot) {
      dot = fields;
    } else {
      ++fields;
    }
  }
  int ruleno = 0;
  if (!read_int_field(line, cursor, ruleno)) no_rule_number(line);
  add_item(grammar, ruleno, dot, fields, items);
}

void parse_colon_item_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items) {
  std::size_t cursor = 0;
  int ruleno = 0;
  if (!read_int_field(line, cursor, ruleno)) no_rule_number(line);
  if (cursor < line.size()) read_name(line, cursor);  // "lhs:" or "|"
  skip_blanks(line, cursor);
  int fields = 0;
  int dot = 0;
  while (cursor < line.size()) {
    std::string name(read_name(line, cursor));
    skip_blanks(line, cursor);
    if (name[0] == '[') break;  // the lookahead list
    if (name == kDot || name == kBullet) {
      dot = fields;
    } else if (name != "%empty" && name != kEpsilon) {
      ++fields;
    }
  }
  if (dot == 0 && ruleno != 0) return;  // a closure item
  add_item(grammar, ruleno, dot, fields, items);
}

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

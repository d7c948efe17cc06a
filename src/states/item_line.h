// states/item_line.h: turns one item line of a state ("lhs -> a . b (rule N)") into a
// StateItem: the rule number, the dot position and the rule table's symbol at the dot.
#pragma once

#include <string>
#include <vector>

#include "explain/shift_reduce.h"
#include "report/grammar.h"

namespace lrexplain {

// The line holds " -> " and has lost its line feed. Appends one item; fatal when no rule
// number can be read.
void parse_state_rule_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items);

// Appends the item of rule number `ruleno` with `fields` right-hand side fields written on its
// line and the dot after `dot` of them.
void add_item(const Grammar& grammar, int ruleno, int dot, int fields,
              std::vector<StateItem>& items);

}  // namespace lrexplain

// report/items.h: the item lines of a state, each turned into a StateItem: the rule number,
// the dot position and the rule table's symbol at the dot. The state scanners (states/) read
// the lines and the explainers (explain/) read the items; the items are declared here, beside
// the rule table they are read against, because explain/ may not include states/.
#pragma once

#include <string>
#include <vector>

#include "report/grammar.h"

namespace lrexplain {

// One item of the state being read.
struct StateItem {
  int ruleno = 0;
  int dot = 0;             // symbols before the dot; 0 also for a dot after the last one
  int symbol = kNone;      // the rule's symbol at the dot; kNone when it has none there
  bool completed = false;  // the dot stood after the last right-hand side field
};

// An arrow layout's item line, "lhs -> a . b (rule N)": it holds " -> " and has lost its line
// feed. Appends one item; fatal when no rule number can be read.
void parse_arrow_item_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items);

// The colon layout's "  N lhs: a • b  [lookaheads]": appends its item, unless it is a closure
// item (no symbol before the dot, and not rule 0), which would make the explanations depend on
// the report's options.
void parse_colon_item_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items);

// Appends the item of rule number `ruleno` with `fields` right-hand side fields written on its
// line and the dot after `dot` of them.
void add_item(const Grammar& grammar, int ruleno, int dot, int fields,
              std::vector<StateItem>& items);

}  // namespace lrexplain

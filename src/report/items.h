// report/items.h: the items of a state as the explainers read them: the rule number, the dot
// position and the rule table's symbol at the dot. The conflict scan (states/) makes them from
// the item lines; they are declared here because explain/ may not include states/.
#pragma once

#include "support/process.h"

namespace lrexplain {

// One item of the state being read.
struct StateItem {
  int ruleno = 0;
  int dot = 0;             // symbols before the dot (0 when the line writes none)
  int symbol = kNone;      // the rule's symbol at the dot; kNone when completed or past the rule
  bool completed = false;  // the dot stood after the last right-hand side field
};

}  // namespace lrexplain

// report/resolutions.h: the report's lines on conflicts resolved by precedence ("Conflict
// between rule N and token T resolved as ...", or "Conflict in state S between ..." in the old
// layouts; Bison 3.8 writes them with --report=solved only). Reads the report text and writes
// one record per line it can read, with the names as the report spells them.
#pragma once

#include <string_view>
#include <vector>

#include "support/process.h"

namespace lrexplain {

struct Resolution {
  int rule_number = kNone;  // the rule as the report numbers it
  std::string_view token;   // the token as spelled, a view into the text
  bool shift = false;       // resolved as a shift
  // From the reason "(low < high)": the token or rule symbol of lower and of higher precedence.
  // The other reasons ("(%left T)", ...) and a line without one leave it unset.
  bool compared = false;
  std::string_view low, high;
};

// Every resolution line of the text, in order; a line that names no rule number is passed over.
std::vector<Resolution> read_resolutions(std::string_view text);

}  // namespace lrexplain

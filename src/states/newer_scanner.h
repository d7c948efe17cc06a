// states/newer_scanner.h: the state section of the reports of Bison 1.875 to 3.8. Recognises
// "state N" / "State N" lines, the item block after each, and the action lines, and hands them
// to the shared recording and dispatch of the state scanner.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "explain/shift_reduce.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

void scan_newer_state_table(const Grammar& grammar, const Relations& relations,
                            std::FILE* report);

// "  N lhs: a • b  [lookaheads]": appends its item, unless it is a closure item (no symbol
// before the dot, and not rule 0), which would make the explanations depend on the report's
// options.
void parse_newer_item_line(const Grammar& grammar, const std::string& line,
                           std::vector<StateItem>& items);

}  // namespace lrexplain

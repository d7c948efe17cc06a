// tests/testing/bison_tables.h: what the tests read from a parser that Bison writes: the line
// of each rule (yyrline) as Bison itself records it.
#pragma once

#include <string>
#include <vector>

namespace lrexplain::testing {

// yyrline of the parser's source (Bison writes it under #if YYDEBUG): entry 0 is unused, entry
// N + 1 is the line of the report's rule N. Empty when the source has no such table.
std::vector<int> read_yyrline(const std::string& parser);

}  // namespace lrexplain::testing

// report/layout.h: which of the three layouts Bison wrote the report in, told from the lines
// after "Grammar". The first two write rules and items with an arrow ("lhs -> rhs") and are
// read by the arrow_ readers; the third writes them with a colon ("lhs: rhs") and is read by
// the colon_ readers.
#pragma once

#include <string_view>

namespace lrexplain {

enum class Layout {
  // Bison 1.29 and earlier: "rule N lhs -> rhs" lines right after "Grammar".
  kRuleLines,
  // Bison 1.31 to 1.35: an empty line, "  Number, Line, Rule", then "N line lhs -> rhs" lines.
  kNumberLineRule,
  // Bison 1.875 to 3.8: an empty line, then rule 0 "  0 $accept: ...", then "N lhs: rhs" lines.
  kColonRules,
};

// Looks at the first line that is exactly "Grammar" and the two lines after it, read as the
// arrow readers read them. Any report that does not show one of the other two layouts there
// is read as kRuleLines.
Layout detect_layout(std::string_view report);

}  // namespace lrexplain

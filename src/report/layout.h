// report/layout.h: which Bison wrote the report. Bison 1.29 and earlier print "rule N lhs ->
// rhs" lines right after "Grammar"; 1.31 to 1.35 put an empty line and "  Number, Line, Rule"
// before numbered rule lines; 1.875 to 3.8 print rule 0 "$accept:" after an empty line.
#pragma once

#include <string>

namespace lrexplain {

enum class Layout { kOld, kNumbered, kNewer };

// Looks at the first line that is exactly "Grammar" and the two lines after it, read as the
// old readers read them. Everything that is not plainly newer or numbered is old.
Layout detect_layout(const std::string& report);

}  // namespace lrexplain

// tests/testing/summary_lines.h: reads the summary's lines of several tokens back as one line
// per token, for the checks that hold each conflict's line to its explanation or record.
#pragma once

#include <string>
#include <vector>

namespace lrexplain::testing {

// The lines with each "state N: KIND on [a], [b] (2 tokens): ..." written out as
// "state N: KIND on [a]: ..." and "state N: KIND on [b]: ...", in the summary's order; other
// lines as they are.
std::vector<std::string> lines_per_token(const std::vector<std::string>& lines);

}  // namespace lrexplain::testing

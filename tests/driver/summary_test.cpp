// The summary's lines of one state: one line for the tokens whose lines say the same, in the
// order of each line's first token.
#include "driver/summary.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

TEST(SummaryLines, OneLinePerWaysInTheOrderOfTheirFirstToken) {
  const std::string kWays[] = {": shift, or reduce using rule 6 (e); the parser shifts",
                               ": shift, or reduce using rule 6 (e); the parser shifts; ambiguous"};
  std::vector<SummaryLine> kept;
  const std::pair<const char*, int> kTokens[] = {{"'+'", 0}, {"']'", 1}, {"'-'", 0}, {"ID", 1}};
  for (const auto& [token, ways] : kTokens) {
    kept.push_back(summary_line(
        7, token, "state 7: shift/reduce on [" + std::string(token) + "]" + kWays[ways]));
  }
  EXPECT_EQ(
      "state 7: shift/reduce on ['+'], ['-'] (2 tokens): shift, or reduce using rule 6 (e); the "
      "parser shifts\n"
      "state 7: shift/reduce on [']'], [ID] (2 tokens): shift, or reduce using rule 6 (e); the "
      "parser shifts; ambiguous\n",
      testing::output_of([&] { print_summary_lines(kept); }));
  EXPECT_TRUE(kept.empty());
  // A state of one token keeps its line as it is.
  kept.push_back(
      summary_line(3, "';'", "state 3: reduce/reduce on [';']: rule 1 (a) or rule 2 (b)"));
  EXPECT_EQ("state 3: reduce/reduce on [';']: rule 1 (a) or rule 2 (b)\n",
            testing::output_of([&] { print_summary_lines(kept); }));
}

}  // namespace
}  // namespace lrexplain

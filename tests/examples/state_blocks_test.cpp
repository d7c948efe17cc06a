#include "examples/state_blocks.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

// A block with one option header and a fix part, as the examples block writes them.
std::string block(const std::string& way, const std::string& fix) {
  return "  Example : a . b\n  " + way + " :\n    a b\n  Fix : " + fix + "\n\n";
}

// The groups are interleaved and differ in one part each: a block stands only for the later
// ones that share its state, verdict, ways and fix, wherever they come in the state.
TEST(StateBlocks, OneBlockForEachGroupAlikeInTheirOrder) {
  std::vector<KeptConflict> kept = {
      {3, "a", block("Reduce using rule 1 (x)", "%left"), Verdict::kAmbiguous},
      {3, "b", block("Reduce using rule 2 (y)", "%left"), Verdict::kAmbiguous},
      {3, "c", block("Reduce using rule 1 (x)", "%left"), Verdict::kAmbiguous},
      {3, "d", block("Reduce using rule 1 (x)", "%right"), Verdict::kAmbiguous},
      {3, "e", block("Reduce using rule 1 (x)", "%left"), Verdict::kLosesInputs},
      {3, "f", block("Reduce using rule 2 (y)", "%left"), Verdict::kAmbiguous},
      {3, "g", block("Reduce using rule 1 (x)", "%left"), Verdict::kAmbiguous},
  };
  std::string out = testing::output_of(
      [&] { print_state_blocks(kept, [&](std::size_t k) { emit("explanation %zu\n", k); }); });
  // A block that stands for others has their list before its last line, which is empty.
  auto standing_for = [](const std::string& text, const std::string& list) {
    return text.substr(0, text.size() - 1) + list + "\n";
  };
  std::string x_left = block("Reduce using rule 1 (x)", "%left");
  std::string y_left = block("Reduce using rule 2 (y)", "%left");
  EXPECT_EQ("explanation 0\n" +
                standing_for(x_left,
                             "  The same holds for 2 more tokens (--token shows the input of "
                             "each): [c], [g]\n") +
                "explanation 1\n" +
                standing_for(y_left,
                             "  The same holds for 1 more token (--token shows the input of "
                             "each): [f]\n") +
                "explanation 2\nexplanation 3\n" + block("Reduce using rule 1 (x)", "%right") +
                "explanation 4\n" + x_left + "explanation 5\nexplanation 6\n",
            out);
  EXPECT_TRUE(kept.empty());
}

}  // namespace
}  // namespace lrexplain

// The unified diff of the plan's edits: hunks with three lines of context, changes whose
// contexts meet in one hunk, the line numbers after an earlier hunk's added lines, and a last
// line without a newline.
#include "patch/patch.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace {

using lrexplain::TextEdit;

struct DiffCase {
  const char* name;
  std::string text;
  std::vector<TextEdit> edits;
  std::string diff;
};

// Lines "1\n" to "n\n".
std::string numbered(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += std::to_string(k) + "\n";
  return text;
}

std::size_t at_line(const std::string& text, int line) {
  std::size_t offset = 0;
  for (int k = 1; k < line; ++k) offset = text.find('\n', offset) + 1;
  return offset;
}

TEST(UnifiedDiff, HunksAsPatchReadsThem) {
  std::string twenty = numbered(20);
  std::size_t four = at_line(twenty, 4), ten = at_line(twenty, 10), fifteen = at_line(twenty, 15);
  const DiffCase cases[] = {
      {"nothing changes", twenty, {}, ""},
      {"a line added before line 4, and line 15 rewritten: two hunks, the second moved down",
       twenty,
       {{four, four, "new\n"}, {fifteen, fifteen + 2, "15 %prec X"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,6 +1,7 @@\n 1\n 2\n 3\n+new\n 4\n 5\n 6\n"
       "@@ -12,7 +13,7 @@\n 12\n 13\n 14\n-15\n+15 %prec X\n 16\n 17\n 18\n"},
      {"changes with six lines between share their context: one hunk",
       twenty,
       {{four, four, "new\n"}, {ten, ten + 2, "ten"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,13 +1,14 @@\n 1\n 2\n 3\n+new\n 4\n 5\n 6\n 7\n 8\n 9\n-10\n+ten\n 11\n 12\n"
       " 13\n"},
      {"a last line without a newline",
       "a\nb",
       {{3, 3, " c"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b c\n\\ No newline at end of "
       "file\n"},
      {"a line inserted after the last one",
       "a\n",
       {{2, 2, "b\n"}},
       "--- g.y\n+++ g.y\n@@ -1,1 +1,2 @@\n a\n+b\n"},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.diff, lrexplain::unified_diff("g.y", c.text, c.edits));
  }
}

TEST(UnifiedDiff, EditsMadeInOrder) {
  EXPECT_EQ(
      "%expect 0\n%token A\n%right A\n%%\ne: A %prec A;\n",
      lrexplain::apply_edits("%expect 2\n%token A\n%%\ne: A;\n",
                             {{0, 9, "%expect 0"}, {19, 19, "%right A\n"}, {26, 26, " %prec A"}}));
}

}  // namespace

/*
 * Checks how detect_layout picks a report's layout from the Grammar heading and the two lines
 * after it, with kRuleLines as the answer when nothing else fits.
 */
#include "report/layout.h"

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

TEST(DetectLayout, LooksAtTheTwoLinesAfterGrammar) {
  struct Case {
    const char* report;
    Layout layout;
  };
  // The match is exact: one trailing space after `Number, Line, Rule`, or one space on the line
  // that should be empty, is enough to fall back to kRuleLines. The indent before rule 0 does not
  // matter.
  const Case kCases[] = {
      {"Grammar\n\n    0 $accept: s $end\n", Layout::kColonRules},
      {"State 1 conflicts: 1 shift/reduce\n\n\nGrammar\n\n0 $accept: s $end\n",
       Layout::kColonRules},
      {"Grammar\n\n  Number, Line, Rule\n    1   2 s -> x\n", Layout::kNumberLineRule},
      {"Grammar\nrule 1 s -> x\n", Layout::kRuleLines},
      {"Grammar\n\n    1 s: x\n", Layout::kRuleLines},              // no rule 0
      {"Grammar\n \n    0 $accept: s $end\n", Layout::kRuleLines},  // not an empty line
      {"Grammar\n\n  Number, Line, Rule \n", Layout::kRuleLines},
      {"Grammatik\n\n    0 $accept: s $end\n", Layout::kRuleLines},  // translated
      {"Grammar\n\n", Layout::kRuleLines},
      {"", Layout::kRuleLines},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.report);
    EXPECT_EQ(c.layout, detect_layout(c.report));
  }
}

}  // namespace
}  // namespace lrexplain

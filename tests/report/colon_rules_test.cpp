/*
 * Checks which number and left-hand side parse_colon_rules records for rule lines that are odd or
 * incomplete.
 */
#include "report/colon_rules.h"

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::report_from;

TEST(ParseColonRules, RuleLineEdges) {
  Grammar grammar;
  ReportText report = report_from("Grammar\nanything\n    1 | a\n   12x b: c\n   13\n\n\n");
  parse_colon_rules(grammar, report);
  // Stops here on a wrong count, since the checks below index three rules.
  ASSERT_EQ(3, grammar.n_rules());
  EXPECT_EQ("", grammar.rules[0].lhs_name);  // "|" with no line before it
  EXPECT_EQ(12, grammar.rules[1].number);
  EXPECT_EQ("b", grammar.rules[1].lhs_name);
  EXPECT_EQ("", grammar.rules[2].lhs_name);  // a number only
}

}  // namespace
}  // namespace lrexplain

/*
 * Runs parse_number_line_rules on short reports with a "Number, Line, Rule" header and checks the
 * rules it adds to the Grammar, or the fatal message when a line cannot be read.
 */
#include "report/arrow_rules.h"

#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::report_from;

TEST(ParseNumberLineRules, ReadsTheGrammarSectionOfBison135) {
  Grammar grammar;
  ReportText report = report_from(
      "Grammar\n\n  Number, Line, Rule\n    1   6 program -> /* empty */\n"
      "    2   7 program -> program stmt\n  -5x   9 stmt -> X\n\nTerminals\n");
  parse_number_line_rules(grammar, report);
  ASSERT_EQ(3, grammar.n_rules());
  EXPECT_EQ(0, grammar.rules[0].nrhs);
  EXPECT_EQ((std::vector<std::string>{"program", "stmt"}), grammar.rules[1].rhs_names);
  // The number is read up to the first character that is no digit, so "-5x" gives -5.
  EXPECT_EQ(-5, grammar.rules[2].number);
  EXPECT_EQ("stmt", grammar.rules[2].lhs_name);
  // The first text lacks the blank line that ends the section. The second message quotes the line
  // with its line feed, so the "]" falls on a new line.
  const std::pair<const char*, const char*> kFailures[] = {
      {"Grammar\n\n  Number, Line, Rule\n    1   6 p -> x\n", "Expected another rule?\n"},
      {"Grammar\n\n  Number, Line, Rule\n    one   6 p -> x\n\n",
       "Could not get rule number from rule line [    one   6 p -> x\n]\n"},
  };
  for (const auto& [text, message] : kFailures) {
    SCOPED_TRACE(text);
    Grammar other;
    ReportText stream = report_from(text);
    EXPECT_EQ(message, fatal_message([&] { parse_number_line_rules(other, stream); }));
  }
}

}  // namespace
}  // namespace lrexplain

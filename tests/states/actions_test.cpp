/*
 * Checks how a reduce action line, bracketed or not, yields its nonterminal and its rule number,
 * and which fatal message quotes a line that lacks either part.
 */
#include "states/actions.h"

#include <string>
#include <utility>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;

TEST(ReduceLine, NonterminalAndRuleNumber) {
  EXPECT_EQ("exp", get_reduce_nonterm("    '+' \t[reduce using rule 2 (exp)]"));
  EXPECT_EQ("a b", get_reduce_nonterm("    x\treduce using rule 2 (a b)"));
  EXPECT_EQ("", get_reduce_nonterm("    x\treduce using rule 2 ()"));
  EXPECT_EQ(2, get_reduce_ruleno("    '+' \t[reduce using rule 2 (exp)]"));
  // A number too large for an int comes back as 2147483647, the largest 32-bit value, and is not
  // an error.
  EXPECT_EQ(2147483647, get_reduce_ruleno("    x\treduce using rule 99999999999 (e)"));
  // The last two lines have a readable (exp), so the first call passes and the second one fails; a
  // tab before the 2 does not do for the space.
  const std::pair<const char*, const char*> kFailures[] = {
      {"    x\treduce using rule 2 exp", "Could not read nonterminal from reduce line ["},
      {"    x\treduce using rule 2 (exp", "Could not read nonterminal from reduce line ["},
      {"    x\treduce using rule (exp)", "Could not read rule number from reduce line ["},
      {"    x\treduce using rule\t2 (exp)", "Could not read rule number from reduce line ["},
  };
  for (const auto& [line, message] : kFailures) {
    SCOPED_TRACE(line);
    // The scanner takes the nonterminal first, then the rule number.
    EXPECT_EQ(message + std::string(line) + "]\n", fatal_message([&] {
                get_reduce_nonterm(line);
                get_reduce_ruleno(line);
              }));
  }
}

}  // namespace
}  // namespace lrexplain

#include "relations/nullable.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::make_grammar;

// The rule index each nonterminal records, in the order of the nonterminals A, B, D.
TEST(FindEpsilons, RecordsTheFirstRuleThatQualifiedWhenExamined) {
  struct Case {
    std::vector<std::string> rules;
    std::vector<int> eps;
  };
  const Case kCases[] = {
      {{"A: B", "A:", "B:"}, {1, 2, kNone}},  // rule 0 did not qualify yet
      {{"B:", "A: B"}, {1, 0, kNone}},        // marked in the same pass
      {{"A: B D", "B:", "D:"}, {0, 1, 2}},    // a second pass marks A
      {{"A: A", "A: A B", "B: b"}, {kNone, kNone, kNone}},
      {{"A: b", "B: A A", "D: B b"}, {kNone, kNone, kNone}},
  };
  for (const Case& c : kCases) {
    Grammar grammar = make_grammar({"b"}, {"A", "B", "D"}, c.rules);
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(c.rules[0] + " / nonterminal " + std::to_string(k));
      EXPECT_EQ(c.eps[k], grammar.symbols[3 + k].eps_rule);
    }
    for (int terminal = 0; terminal < 3; ++terminal) {
      EXPECT_EQ(kNone, grammar.symbols[terminal].eps_rule);
    }
  }
}

}  // namespace
}  // namespace lrexplain

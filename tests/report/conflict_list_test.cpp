#include "report/conflict_list.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

TEST(ReadListedConflictStates, BothSpellingsAboveTheGrammarOnly) {
  struct Case {
    const char* text;
    std::vector<int> states;
  };
  const Case kCases[] = {
      {"State 3 contains 1 reduce/reduce conflict.\n"
       "State 14 contains 2 shift/reduce conflicts and 1 reduce/reduce conflict.\n"
       "\nGrammar\nrule 1    s -> A\n",
       {3, 14}},
      {"Rules useless in parser due to conflicts\n\n   4 b: A\n\n\n"
       "State 0 conflicts: 1 shift/reduce, 4 reduce/reduce\n"
       "State 27 conflicts: 1 shift/reduce\n\n\nGrammar\n\n    0 $accept: s $end\n",
       {0, 27}},
      // A comment Bison copied from the grammar after the sentence changes nothing.
      {"State 8 contains 1 shift/reduce conflict.  (Two ways to parse ATTRIBUTE.)\nGrammar\n", {8}},
      // Not the list: another case, no number, a number glued to a word, after "Grammar".
      {"state 3 contains 1 shift/reduce conflict.\nState contains 1\nState 12x contains 1\n"
       "State 9 conflicts:1 shift/reduce\nGrammar\nState 5 conflicts: 1 shift/reduce\n",
       {}},
      // " Grammar" is not the grammar's header: the list goes on after it.
      {" Grammar\nState 2 conflicts: 1 reduce/reduce\n", {2}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.states, read_listed_conflict_states(c.text));
  }
}

// The first listed state that no state line opened fails as a cut report; one opened without a
// recognised conflict, as a report cut or damaged inside it.
TEST(CheckListedStates, EachListedStateOpenedWithAConflict) {
  using testing::fatal_message;
  EXPECT_EQ("", fatal_message([] { check_listed_states({3, 1}, {0, 1, 2, 3}, {3, 1}); }));
  EXPECT_EQ("The report ends before state 5, which it lists with conflicts; is it cut short?\n",
            fatal_message([] {
              check_listed_states({1, 5, 7}, {0, 1, 2}, {1});
            }));
  EXPECT_EQ(
      "State 2 is listed with conflicts, but none were found in it; is the report cut short or "
      "damaged?\n",
      fatal_message([] {
        check_listed_states({1, 2, 5}, {0, 1, 2}, {1});
      }));
}

}  // namespace
}  // namespace lrexplain

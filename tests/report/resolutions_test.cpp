// read_resolutions on the lines of both layouts and on lines it must pass over.
#include "report/resolutions.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// Flattens the records to one line each, so a case can state them as a string and an empty string
// means no record. Reduce and error resolutions both print as "other", since shift is the only
// flag that tells them apart from a shift. The two compared tokens appear only when the line gave
// a precedence comparison: "('-' < '*')" prints ['-'|'*'], while "(%left '+')" adds nothing.
std::string describe(const std::vector<Resolution>& resolutions) {
  std::string text;
  for (const Resolution& r : resolutions) {
    text += std::to_string(r.rule_number) + " " + std::string(r.token) +
            (r.shift ? " shift" : " other");
    if (r.compared) text += " [" + std::string(r.low) + "|" + std::string(r.high) + "]";
    text += "\n";
  }
  return text;
}

TEST(ReadResolutions, EachLayoutAndReason) {
  struct Case {
    const char* line;
    const char* record;  // empty: the line is passed over
  };
  const Case kCases[] = {
      {"Conflict in state 27 between rule 4 and token 'n' resolved as reduce.", "4 'n' other\n"},
      {"    Conflict between rule 1 and token '+' resolved as reduce (%left '+').",
       "1 '+' other\n"},
      {"    Conflict between rule 3 and token '*' resolved as shift ('-' < '*').",
       "3 '*' shift ['-'|'*']\n"},
      {"    Conflict between rule 12 and token ELSE resolved as reduce (THEN < ELSE).",
       "12 ELSE other [THEN|ELSE]\n"},
      {"    Conflict between rule 2 and token 'x' resolved as an error (%nonassoc 'x').",
       "2 'x' other\n"},
      // A token that holds the phrase's own words is read whole.
      {"\tConflict between rule 5 and token \" and token \" resolved as shift.",
       "5 \" and token \" shift\n"},
      {"Conflict between rule x and token 'n' resolved as reduce.", ""},
      {"Conflict between token 'n' and rule 4 resolved as reduce.", ""},
      {"    Conflict between rule 4 and token 'n'", ""},
      {"State 3 conflicts: 1 shift/reduce", ""},
      {"    '+'  [reduce using rule 6 (e)]", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // The temporary text lives until the whole expression ends, so it is still there while
    // describe copies the tokens.
    EXPECT_EQ(c.record, describe(read_resolutions(std::string(c.line) + "\n")));
  }
}

TEST(ReadResolutions, EveryLineOfTheText) {
  // The blank line and "state 5" must be skipped without ending the scan, and the last line must
  // be read although no line feed closes it.
  const std::string text =
      "Conflict in state 2 between rule 1 and token '+' resolved as shift.\n"
      "\n"
      "state 5\n"
      "    Conflict between rule 3 and token '*' resolved as reduce ('+' < '*').";  // no line feed
  EXPECT_EQ("1 '+' shift\n3 '*' other ['+'|'*']\n", describe(read_resolutions(text)));
  EXPECT_TRUE(read_resolutions("").empty());
}

}  // namespace
}  // namespace lrexplain

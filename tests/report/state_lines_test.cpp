#include "report/state_lines.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;

std::vector<StateLine> records_of(Layout layout, const std::string& text) {
  ReportText report = testing::report_from(text);
  return read_state_lines(layout, report);
}

// A record's kind, action, number and texts in one string, to compare whole tables of them.
std::string describe(const StateLine& r) {
  const char* kinds[] = {"state", "item", "action", "bracketed", "goto", "default", "cex", "other"};
  const char* actions[] = {"shift", "reduce", "accept", "error"};
  std::string text = kinds[static_cast<int>(r.kind)];
  if (r.kind == LineKind::kAction || r.kind == LineKind::kDefault) {
    text += std::string(" ") + actions[static_cast<int>(r.action)];
  }
  if (r.number != kNone) text += " " + std::to_string(r.number);
  if (!r.token.empty()) text += " [" + std::string(r.token) + "]";
  if (!r.nonterm.empty()) text += " (" + std::string(r.nonterm) + ")";
  if (r.kind == LineKind::kItem) {
    text += " dot " + std::to_string(r.dot) + " of " + std::to_string(r.fields);
  }
  if (r.closure) text += " closure";
  if (!r.exact) text += " inexact";
  if (r.after_state_line) text += " after-state-line";
  if (r.fault != LineFault::kSound) text += " fault " + std::to_string(static_cast<int>(r.fault));
  return text;
}

std::vector<std::string> described(Layout layout, const std::string& text) {
  std::vector<std::string> out;
  for (const StateLine& r : records_of(layout, text)) out.push_back(describe(r));
  return out;
}

// The colon layout: a line's place in its state tells an item from an action, and a
// counterexample block runs to the next state line.
TEST(StateLines, ColonLayoutRecordsByPlaceInTheState) {
  const std::string text =
      "    '+'  shift, and go to state 7\n"  // before any state: other
      "State 9\n"
      "\n"
      "    6 exp: exp \xe2\x80\xa2 '+' exp\n"
      "    6    | exp '+' exp \xe2\x80\xa2  ['+', $end]\n"
      "    7 exp: \xe2\x80\xa2 NUM\n"
      "\n"
      "    '+'  shift, and go to state 7\n"
      "    \"two  spaces\"  [reduce using rule 6 (exp)]\n"
      "    $default  reduce using rule 6 (exp)\n"
      "    exp  go to state 3\n"
      "    $end  accept\n"
      "    '<'  error (nonassociative)\n"
      "    Conflict between rule 6 and token '+' resolved as shift.\n"
      "   '+'  shift, and go to state 3\n"
      "    '+'shift, and go to state 3\n"
      "    shift/reduce conflict on token '+':\n"
      "    '+'  shift, and go to state 7\n"
      "State 000000000001000\n"
      "state 2 \n";
  const std::vector<std::string> expected = {
      "other",
      "state 9",
      "other",
      "item 6 dot 1 of 3",
      "item 6 dot 3 of 3",
      "item 7 dot 0 of 1 closure",
      "other",
      "action shift 7 ['+']",
      "bracketed 6 [\"two  spaces\"] (exp)",
      "default reduce 6 [$default] (exp)",
      "goto 3 [exp]",
      "action accept [$end]",
      "action error ['<']",
      "other",
      "other",
      "other",
      "cex",
      "cex",
      "state 1000",
      "other",
  };
  EXPECT_EQ(expected, described(Layout::kColonRules, text));
}

// The arrow layouts: each line on its own, a phrase anywhere being an action of the first word;
// only the actions right after their token are exact.
TEST(StateLines, ArrowLayoutsRecordEachPhraseOfALine) {
  const std::string text =
      "state 5\n"
      "\n"
      "    s  ->  IF s .   (rule 1)\n"
      "    ELSE\tshift, and go to state 9\n"
      "    ELSE\t[reduce using rule 1 (s)]\n"
      "    $default\treduce using rule 1 (s)\n"
      "    s\tgo to state 3\n"
      "    $default\taccept\n"
      "    x -> y . (rule 2) shift, and go to state 4 reduce using rule 3 (z)\n"
      "states 12\n"
      "state\n";
  const std::vector<std::string> expected = {
      "state 5",
      "other after-state-line",
      "item 1 dot 2 of 2",
      "action shift 9 [ELSE]",
      "bracketed 1 [ELSE] (s)",
      "default reduce 1 [$default] (s)",
      "goto 3 [s]",
      "default accept [$default]",
      "item 2 dot 1 of 1",
      "action shift 4 [x] inexact",
      "action reduce 3 [x] (z) inexact",
      "state 12",
      "state 0",
  };
  EXPECT_EQ(expected, described(Layout::kRuleLines, text));
}

// The arrow layouts read a long line in pieces of 2047 bytes, each a line of its own.
TEST(StateLines, ArrowLayoutsReadLongLinesInPieces) {
  std::string text =
      "    x\tshift, and go to state 4" + std::string(3000, 'y') + " reduce using rule 3 (z)\n";
  std::vector<StateLine> records = records_of(Layout::kRuleLines, text);
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ(2047u, records[0].line.size());
  EXPECT_EQ("action shift 4 [x]", describe(records[0]));
  EXPECT_EQ("action reduce 3 [" + std::string(3000 - (2047 - 30), 'y') + "] (z) inexact",
            describe(records[1]));
}

// A record keeps the message that a strict reading stops with, in the order the checks run.
TEST(StateLines, FaultsCarryTheStrictMessage) {
  struct Case {
    Layout layout;
    const char* text;
    const char* message;
  };
  const Case kCases[] = {
      {Layout::kColonRules, "State 1\n\n    exp: exp . '+' exp\n",
       "Could not read rule number from line [    exp: exp . '+' exp]\n"},
      {Layout::kRuleLines, "    S  ->  a .\n",
       "Could not read rule number from line [    S  ->  a .]\n"},
      {Layout::kRuleLines, "    S  ->  a . (rule x)\n",
       "Could not read rule number from line [    S  ->  a . (rule x)]\n"},
      {Layout::kRuleLines, "    x\treduce using rule 2 exp\n",
       "Could not read nonterminal from reduce line [    x\treduce using rule 2 exp]\n"},
      {Layout::kRuleLines, "    x\treduce using rule 2 (exp\n",
       "Could not read nonterminal from reduce line [    x\treduce using rule 2 (exp]\n"},
      {Layout::kRuleLines, "    x\treduce using rule (exp)\n",
       "Could not read rule number from reduce line [    x\treduce using rule (exp)]\n"},
      {Layout::kRuleLines, "    x\treduce using rule\t2 (exp)\n",
       "Could not read rule number from reduce line [    x\treduce using rule\t2 (exp)]\n"},
      {Layout::kColonRules, "State 1\n\n\n    x  reduce using rule 2 (e\n",
       "Could not read nonterminal from reduce line [    x  reduce using rule 2 (e]\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<StateLine> records = records_of(c.layout, c.text);
    const StateLine& last = records.back();
    ASSERT_NE(LineFault::kSound, last.fault);
    EXPECT_EQ(c.message, fatal_message([&] { raise_fault(last); }));
  }
}

// The reduce phrase: the nonterminal between the first parentheses after it, the number after
// it; a clamped number; a token whose name holds the phrase does not disturb the colon layout.
TEST(StateLines, ReducePhrases) {
  struct Case {
    Layout layout;
    const char* text;
    const char* record;
  };
  const Case kCases[] = {
      {Layout::kRuleLines, "    '+' \t[reduce using rule 2 (exp)]\n", "bracketed 2 ['+'] (exp)"},
      {Layout::kRuleLines, "    x\treduce using rule 2 (a b)\n", "action reduce 2 [x] (a b)"},
      {Layout::kRuleLines, "    x\treduce using rule 2 ()\n", "action reduce 2 [x]"},
      {Layout::kRuleLines, "    x\treduce using rule 99999999999 (e)\n",
       "action reduce 2147483647 [x] (e)"},
      {Layout::kColonRules,
       "State 1\n\n\n    \"(reduce using rule 9)\"  reduce using rule 6 (exp)\n",
       "action reduce 6 [\"(reduce using rule 9)\"] (exp)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.record, describe(records_of(c.layout, c.text).back()));
  }
}

}  // namespace
}  // namespace lrexplain

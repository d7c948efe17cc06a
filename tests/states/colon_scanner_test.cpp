/*
 * Runs state sections written in the colon style through scan_colon_state_section and checks the
 * printed conflict explanations and the fatal messages. The tests build a grammar and hand it to
 * scan together with the report text. scan derives the relations from that grammar, captures what
 * is printed and returns it, while a fatal message comes back through err.
 */
#include "states/colon_scanner.h"

#include <string>

#include "gtest/gtest.h"
#include "testing/capture.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::make_grammar;

// 0 $accept: exp $end   6 exp: exp '+' exp   7 e: (empty)
Grammar sample_grammar() {
  // The last list numbers the rules as the report does. 0, 6 and 7 differ from the positions 0, 1
  // and 2, so code that confuses number and position would show up.
  return make_grammar({"$end", "'+'", "\"two  spaces\""}, {"$accept", "exp", "e"},
                      {"$accept: exp $end", "exp: exp '+' exp", "e:"}, {0, 6, 7});
}

// A fatal message ends the scan but not the test, and err becomes "" when there was none. A call
// without err does not notice a fatal end; it just gets the output printed so far.
std::string scan(const Grammar& grammar, const std::string& states, std::string* err = nullptr) {
  Relations relations = testing::build_relations(grammar);
  testing::CaptureOutput capture;
  ReportText report = testing::report_from(states);
  ConflictOptions options;
  StateScan state_scan(grammar, relations, options);
  std::string message = fatal_message([&] { scan_colon_state_section(state_scan, report); });
  if (err != nullptr) *err = message;
  return capture.out();
}

const char kBanner[] = "**********************************************************************\n";

TEST(ColonScanner, RecognisesStatesItemsActionsAndSkipsCounterexamples) {
  Grammar grammar = sample_grammar();
  const std::string conflict_state =
      "State 9\n"
      "\n"
      "    6 exp: exp \xe2\x80\xa2 '+' exp\n"
      "    6    | exp '+' exp \xe2\x80\xa2  ['+', $end]\n"
      "\n"
      "    '+'  shift, and go to state 7\n"
      "\n"
      "    '+'       [reduce using rule 6 (exp)]\n"
      "    $default  reduce using rule 6 (exp)\n"
      "\n"
      "    Conflict between rule 6 and token '+' resolved as shift.\n"
      "\n"
      "    shift/reduce conflict on token '+':\n"
      "        6 exp: exp '+' exp \xe2\x80\xa2\n"
      "    '+'  shift, and go to state 7\n"
      "    '+'       [reduce using rule 6 (exp)]\n";
  // The reduce line ahead of State 9 belongs to no state. Inside the state, the shift of '+' and
  // its bracketed reduce make the one conflict. The same pair under the "shift/reduce conflict on
  // token" heading has to be skipped, as a second shift of a token in one state is fatal.
  std::string out = scan(grammar, "    '+'  [reduce using rule 6 (exp)]\n\n\n" + conflict_state);
  EXPECT_EQ(1u, out.find(kBanner) == 0 ? 1u : 0u);
  EXPECT_NE(std::string::npos,
            out.find("Shift/reduce conflict in state 9 when ['+'] follows [exp]"));
  EXPECT_EQ(out.find(kBanner), out.rfind(kBanner));  // one conflict only
  EXPECT_NE(std::string::npos,
            out.find("['+'] can be shifted next in rule 6 (exp -> [0:] exp . [1:] '+' [2:] exp)"));
}

TEST(ColonScanner, StateLinesAndActionLinesExactly) {
  Grammar grammar = sample_grammar();
  // Not state lines: the actions stay in state 1 and the second shift is fatal.
  for (const char* line : {"State 2 ", "state -2", "States 2", "State", "State 2x"}) {
    SCOPED_TRACE(line);
    std::string err;
    // Each line misses the form of a state line in one way: a space at the end, a minus sign, the
    // plural, no number, or a letter after the number.
    scan(grammar,
         std::string("state 1\n\n    6 exp: exp . '+' exp\n\n    '+'  shift, and go to state 3\n") +
             line + "\n\n    6 exp: exp . '+' exp\n\n    '+'  shift, and go to state 3\n",
         &err);
    EXPECT_EQ("Action type is known for shift?!\n", err);
  }
  // Lines that are no action lines: passed over.
  std::string err;
  // Three or five spaces of indent instead of four, no space after the token, and actions that are
  // neither shift nor reduce: none of these lines may record '+', or its second shift would be
  // fatal. Only the quoted token gets both a shift and a reduce, and its name must survive the two
  // spaces inside it.
  std::string out = scan(grammar,
                         "State 1\n\n    6 exp: exp . '+' exp\n\n"
                         "   '+'  shift, and go to state 3\n"
                         "     '+'  shift, and go to state 3\n"
                         "    '+'shift, and go to state 3\n"
                         "    '+'  go to state 3\n"
                         "    '+'  error (nonassociative)\n"
                         "    $default  accept\n"
                         "    \"two  spaces\"  shift, and go to state 4\n"
                         "    \"two  spaces\"  [reduce using rule 6 (exp)]\n",
                         &err);
  EXPECT_EQ("", err);
  EXPECT_NE(std::string::npos, out.find("when [\"two  spaces\"] follows [exp]"));
  // A token whose name holds the phrase and a parenthesis does not disturb the reduce line.
  grammar = Grammar();
  add_symbol(grammar, "\"(reduce using rule 9)\"", false);
  add_symbol(grammar, "$default", false);
  add_symbol(grammar, "$", false);
  add_symbol(grammar, "exp", true);
  add_rule(grammar, Rule{6, "exp", kNone, 1, {"\"(reduce using rule 9)\""}, {}});
  index_rules(grammar);
  out = scan(grammar,
             "State 1\n\n    6 exp: \"(reduce using rule 9)\" .\n\n"
             "    \"(reduce using rule 9)\"  shift, and go to state 2\n"
             "    \"(reduce using rule 9)\"  [reduce using rule 6 (exp)]\n",
             &err);
  EXPECT_EQ("", err);
  // Rule 6, not 9, shows that the number is read from behind the token's name.
  EXPECT_NE(std::string::npos, out.find("Option to reduce [exp] using rule 6 ("));
  // The real reduce part has no parentheses here. Those inside the token's name must not be taken
  // for them, so the line is fatal.
  scan(grammar,
       "State 1\n\n    6 exp: x .\n\n    \"(reduce using rule 9)\"  reduce using rule 6 exp\n",
       &err);
  EXPECT_EQ(
      "Could not read nonterminal from reduce line [    \"(reduce using rule 9)\"  reduce using "
      "rule 6 exp]\n",
      err);
}

}  // namespace
}  // namespace lrexplain

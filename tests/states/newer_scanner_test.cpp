/*
 * Tests the reading of colon-style states at two levels. Single item lines go straight to
 * parse_colon_item_line, and the resulting vector shows which items are kept and with what dot and
 * symbol. Whole state sections go through scan, which rebuilds the relations from its grammar on
 * each call, so a test may change the grammar between calls, and returns the printed text with any
 * fatal message in err.
 */
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/items.h"
#include "states/colon_scanner.h"
#include "support/capture.h"
#include "support/grammar_builder.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::make_grammar;

// 0 $accept: exp $end   6 exp: exp '+' exp   7 e: (empty)
Grammar sample_grammar() {
  // Rule number 6 sits at position 1 of the rule table, so the expected results below hold only if
  // numbers are looked up and not used as positions.
  return make_grammar({"$end", "'+'", "\"two  spaces\""}, {"$accept", "exp", "e"},
                      {"$accept: exp $end", "exp: exp '+' exp", "e:"}, {0, 6, 7});
}

TEST(NewerItemLine, ReadsNumberDotAndDropsClosureItems) {
  Grammar grammar = sample_grammar();
  // These are symbol indices in the grammar. The tokens take 0 to 2 in the order given, and the
  // nonterminals start two places after them, which puts $accept at 5 and exp at 6.
  int plus = 1;
  int exp = 6;
  struct Case {
    const char* line;
    bool kept;
    int ruleno;
    int dot;
    int symbol;
    bool completed;
  };
  // A closure item has its dot first and is dropped; rule 0 is the exception, since its item opens
  // the start state. A completed item is expected with dot 0, not 3, and with the rule's first
  // symbol, so only the completed flag tells that the dot came last. A list in square brackets
  // after the dot does not count as symbols. In the last line the dot is at 4 but rule 6 has three
  // symbols, so there is no symbol to name.
  const Case kCases[] = {
      {"    6 exp: exp \xe2\x80\xa2 '+' exp", true, 6, 1, plus, false},
      {"    6    | exp '+' exp .  ['+', $end]", true, 6, 0, exp, true},
      {"    6 exp: exp . '+' exp  [\"two  spaces\"]", true, 6, 1, plus, false},
      {"    0 $accept: \xe2\x80\xa2 exp $end", true, 0, 0, exp, false},  // rule 0 is kept
      {"    6 exp: \xe2\x80\xa2 exp '+' exp", false, 0, 0, 0, false},    // closure item
      {"    7 e: \xce\xb5 \xe2\x80\xa2", false, 0, 0, 0, false},
      {"    7 e: . %empty", false, 0, 0, 0, false},
      {"    6 exp: exp '+' exp", false, 0, 0, 0, false},  // no dot counts as dot first
      {"    6 exp: a . b . c", true, 6, 2, exp, false},   // the last dot wins
      {"    6 exp: a b c d \xe2\x80\xa2 e", true, 6, 4, kNone, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::vector<StateItem> items;
    parse_colon_item_line(grammar, c.line, items);
    // An ASSERT, because items[0] is read below and must exist.
    ASSERT_EQ(c.kept ? 1u : 0u, items.size());
    // A dropped line leaves no item, so the zeros in its row are not compared with anything.
    if (!c.kept) continue;
    EXPECT_EQ(c.ruleno, items[0].ruleno);
    EXPECT_EQ(c.dot, items[0].dot);
    EXPECT_EQ(c.symbol, items[0].symbol);
    EXPECT_EQ(c.completed, items[0].completed);
  }
  std::vector<StateItem> items;
  // Without a number in front of the left-hand side the rule cannot be found, and the message
  // quotes the whole line.
  EXPECT_EQ("Could not read rule number from line [    exp: exp . '+' exp]\n", fatal_message([&] {
              parse_colon_item_line(grammar, "    exp: exp . '+' exp", items);
            }));
  // With an empty rule table, the line with its dot first is dropped before its rule is looked up
  // and causes no error. The line with its dot at the end is kept, needs the rule and is fatal.
  Grammar empty = make_grammar({"a"}, {"s"}, {});
  EXPECT_EQ("", fatal_message([&] { parse_colon_item_line(empty, "    3 s: . a", items); }));
  EXPECT_EQ("Failed to look up rule 3, corrupt bison output?\n",
            fatal_message([&] { parse_colon_item_line(empty, "    3 s: a .", items); }));
}

std::string scan(const Grammar& grammar, const std::string& states, std::string* err = nullptr) {
  Relations relations = testing::build_relations(grammar);
  testing::CaptureOutput capture;
  ReportText report = testing::report_from(states);
  std::string message =
      fatal_message([&] { scan_colon_state_section(grammar, relations, report); });
  // err is overwritten even when nothing failed, so a message from an earlier scan cannot be
  // mistaken for one from this scan.
  if (err != nullptr) *err = message;
  return capture.out();
}

const char kBanner[] = "**********************************************************************\n";

TEST(NewerStateScanner, RecognisesStatesItemsActionsAndSkipsCounterexamples) {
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
  std::string out = scan(grammar, "    '+'  [reduce using rule 6 (exp)]\n\n\n" + conflict_state);
  // This holds only if the banner is the very first output, so the reduce line before State 9 must
  // print nothing.
  EXPECT_EQ(1u, out.find(kBanner) == 0 ? 1u : 0u);
  EXPECT_NE(std::string::npos,
            out.find("Shift/reduce conflict in state 9 when ['+'] follows [exp]"));
  EXPECT_EQ(out.find(kBanner), out.rfind(kBanner));  // one conflict only
  // The numbers in brackets count the right-hand side from 0. One symbol, exp, precedes the dot in
  // the item line, so the dot is printed before [1:], where '+' stands.
  EXPECT_NE(std::string::npos,
            out.find("['+'] can be shifted next in rule 6 (exp -> [0:] exp . [1:] '+' [2:] exp)"));
}

TEST(NewerStateScanner, StateLinesAndActionLinesExactly) {
  Grammar grammar = sample_grammar();
  // Not state lines: the actions stay in state 1 and the second shift is fatal.
  for (const char* line : {"State 2 ", "state -2", "States 2", "State", "State 2x"}) {
    SCOPED_TRACE(line);
    std::string err;
    // Had one of these lines opened a new state, the second shift of '+' would have been the first
    // in that state, and err would be empty.
    scan(grammar,
         std::string("state 1\n\n    6 exp: exp . '+' exp\n\n    '+'  shift, and go to state 3\n") +
             line + "\n\n    6 exp: exp . '+' exp\n\n    '+'  shift, and go to state 3\n",
         &err);
    EXPECT_EQ("Action type is known for shift?!\n", err);
  }
  // Lines that are no action lines: passed over.
  std::string err;
  // The '+' lines fail on indent, on the missing gap after the token or on the kind of action. As
  // they record nothing, the repeated shifts raise no error.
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
  // The name comes out whole: the two spaces within the quotes do not end the token.
  EXPECT_NE(std::string::npos, out.find("when [\"two  spaces\"] follows [exp]"));
  // A token whose name holds the phrase and a parenthesis does not disturb the reduce line.
  grammar = Grammar();
  add_symbol(grammar, "\"(reduce using rule 9)\"", false);
  add_symbol(grammar, "$default", false);
  add_symbol(grammar, "$", false);
  add_symbol(grammar, "exp", true);
  // The odd token is the whole right-hand side of rule 6, so the state below can both shift it and
  // reduce by that rule.
  add_rule(grammar, Rule{6, "exp", kNone, 1, {"\"(reduce using rule 9)\""}, {}});
  index_rules(grammar);
  out = scan(grammar,
             "State 1\n\n    6 exp: \"(reduce using rule 9)\" .\n\n"
             "    \"(reduce using rule 9)\"  shift, and go to state 2\n"
             "    \"(reduce using rule 9)\"  [reduce using rule 6 (exp)]\n",
             &err);
  EXPECT_EQ("", err);
  EXPECT_NE(std::string::npos, out.find("Option to reduce [exp] using rule 6 ("));
  // The only parentheses are those in the token's name, which must not supply the nonterminal.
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

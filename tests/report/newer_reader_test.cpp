/*
 * Covers the path from a report's text to its grammar tables for the colon layout, along with the
 * steps it rests on: splitting a line into names and picking the layout. Most colon tests go
 * through read_colon_rules, so rules, symbol lists and name lookup all have to succeed. The tests
 * of odd rule lines and of the numbered layout call the rule parsers directly, because their
 * reports have no full symbol lists to look names up in.
 */
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "report/arrow_rules.h"
#include "report/colon_rules.h"
#include "report/layout.h"
#include "report/names.h"
#include "report/sections.h"
#include "support/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::report_from;

// Collects the names of a line in order. The cursor is shared by both calls: skip_blanks leaves it
// on the start of a name or at the end of the line, and read_name moves it past that name.
std::vector<std::string> names_in(const std::string& line) {
  std::vector<std::string> names;
  std::size_t cursor = 0;
  skip_blanks(line, cursor);
  while (cursor < line.size()) {
    names.push_back(read_name(line, cursor));
    skip_blanks(line, cursor);
  }
  return names;
}

TEST(ReadName, KeepsQuotedNamesWholeWithTheirQuotes) {
  struct Case {
    std::string line;
    std::vector<std::string> names;
  };
  // A character quote closes right after one character or escape. `'a'b` therefore gives two names
  // with no blank between them, while `'ab'` does not fit that form and is read up to the next
  // blank. In `'''` the middle quote is the character itself.
  const Case kCases[] = {
      {"\"end of file\" (0) 0", {"\"end of file\"", "(0)", "0"}},
      {"'\\n' '\\'' '\\\\' '\"' ''' ' '", {"'\\n'", "'\\''", "'\\\\'", "'\"'", "'''", "' '"}},
      {"'\\101' '\\0' '\\1234'", {"'\\101'", "'\\0'", "'\\1234'"}},  // at most three digits
      {"'a'b", {"'a'", "b"}},                                        // nothing needed after
      {"\"a\\\"b\" \"two  spaces\" \" -> \"", {"\"a\\\"b\"", "\"two  spaces\"", "\" -> \""}},
      {"\"\"quoted\"\" x", {"\"\"quoted\"\"", "x"}},
      {"'ab' 'x", {"'ab'", "'x"}},        // no closing quote right there: a run of bytes
      {"\"open end", {"\"open", "end"}},  // no closing quote at all
      {"exp: | $end $@1 \xe2\x80\xa2 \xce\xb5",
       {"exp:", "|", "$end", "$@1", "\xe2\x80\xa2", "\xce\xb5"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.names, names_in(c.line));
  }
}

TEST(DetectLayout, LooksAtTheTwoLinesAfterGrammar) {
  struct Case {
    const char* report;
    Layout layout;
  };
  // Rows that differ from a colon report in one detail, such as a first rule numbered 1 or a
  // translated heading, must come out as kRuleLines. Text before the heading is passed over, as
  // the second row shows.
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

Grammar read_colon_rules(const std::string& text) {
  Grammar grammar;
  ReportText report = report_from(text);
  read_grammar(grammar, Layout::kColonRules, report);
  return grammar;
}

// Entries here are indented by four and their details by eight. Rules 1, 5 and 6 spell an empty
// right side in three ways, and list gets another rule after item, so a left side can come back
// later in the table.
const char kNewer[] =
    "Grammar\n"
    "\n"
    "    0 $accept: list \"end of file\"\n"
    "\n"
    "    1 list: %empty\n"
    "    2     | list item\n"
    "\n"
    "    3 item: '\\n'\n"
    "    4     | \"two  spaces\" '\\''\n"
    "    5     | \xce\xb5\n"
    "    6     | /* empty */\n"
    "\n"
    "    7 list: item item\n"
    "\n"
    "\n"
    "Terminals, with rules where they appear\n"
    "\n"
    "    \"end of file\" (0) 0\n"
    "    '\\n' (10) 3\n"
    "    '\\'' (39) 4\n"
    "    error (256)\n"
    "    \"two  spaces\" <char const *> (258) 4\n"
    "\n"
    "\n"
    "Nonterminals, with rules where they appear\n"
    "\n"
    "    $accept (7)\n"
    "        on left: 0\n"
    "    list (8)\n"
    "        on left: 1 2 7\n"
    "        on right: 0 2\n"
    "    item <int> (9)\n"
    "        on left: 3 4 5 6\n"
    "\n"
    "\n"
    "State 0\n";

// The five terminals take numbers 0 to 4, $default and $ take 5 and 6, and the nonterminals start
// at 7. Type tags such as `<int>` and the numbers in parentheses do not become part of a name.
TEST(NewerReader, FillsTheSameTablesAsTheOldReaders) {
  Grammar grammar = read_colon_rules(kNewer);
  const std::vector<std::string> symbols = {
      "\"end of file\"", "'\\n'", "'\\''",   "error", "\"two  spaces\"",
      "$default",        "$",     "$accept", "list",  "item"};
  // The sizes are asserted first because the loop indexes the grammar's table with positions from
  // the expected one.
  ASSERT_EQ(symbols.size(), grammar.symbols.size());
  for (std::size_t s = 0; s < symbols.size(); ++s) EXPECT_EQ(symbols[s], grammar.symbols[s].name);
  struct Expected {
    int number;
    std::string lhs;
    std::vector<std::string> rhs;
  };
  // Lines that start with `|` take their left side from the rule before them, so rule 2 belongs to
  // list and rules 4 to 6 to item.
  const std::vector<Expected> rules = {
      {0, "$accept", {"list", "\"end of file\""}},
      {1, "list", {}},
      {2, "list", {"list", "item"}},
      {3, "item", {"'\\n'"}},
      {4, "item", {"\"two  spaces\"", "'\\''"}},
      {5, "item", {}},
      {6, "item", {}},
      {7, "list", {"item", "item"}},
  };
  ASSERT_EQ(rules.size(), grammar.rules.size());
  for (std::size_t r = 0; r < rules.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rules[r].number, grammar.rules[r].number);
    EXPECT_EQ(rules[r].lhs, grammar.rules[r].lhs_name);
    EXPECT_EQ(rules[r].rhs, grammar.rules[r].rhs_names);
  }
}

// A fixed indent cannot mark an entry: four spaces start a symbol in kNewer, but here they start
// the wrapped `6 7 8` and the detail lines, none of which may turn into symbols.
TEST(NewerReader, FlushLeftSectionsWithWrappedLines) {
  // Bison 3.3 and earlier: entries at column 0, wrapped lists and details indented by four.
  Grammar grammar = read_colon_rules(
      "Grammar\n\n    0 $accept: s $end\n\n    1 s: x\n\n\n"
      "Terminals, with rules where they appear\n\n$end (0) 0\nx (258) 1 2 3 4 5\n"
      "    6 7 8\n\n\nNonterminals, with rules where they appear\n\n$accept (4)\n"
      "    on left: 0\ns (5)\n    on left: 1, on right: 0\n");
  std::vector<std::string> names;
  for (const Symbol& symbol : grammar.symbols) names.push_back(symbol.name);
  EXPECT_EQ((std::vector<std::string>{"$end", "x", "$default", "$", "$accept", "s"}), names);
}

// Calls parse_colon_rules alone, since an empty left side would fail the name lookup that
// read_grammar does. The line after the heading is skipped whatever it holds, `12x` is read as 12
// with the x dropped, and two empty lines end the rules.
TEST(NewerReader, RuleLineEdges) {
  Grammar grammar;
  ReportText report = report_from("Grammar\nanything\n    1 | a\n   12x b: c\n   13\n\n\n");
  parse_colon_rules(grammar, report);
  ASSERT_EQ(3, grammar.n_rules());
  EXPECT_EQ("", grammar.rules[0].lhs_name);  // "|" with no line before it
  EXPECT_EQ(12, grammar.rules[1].number);
  EXPECT_EQ("b", grammar.rules[1].lhs_name);
  EXPECT_EQ("", grammar.rules[2].lhs_name);  // a number only
}

// The name has to come through whole in both the rule and the symbol list, because the rule's
// names are looked up among the symbols.
TEST(NewerReader, ReadsLinesWholeHoweverLong) {
  std::string name(3000, 'n');
  Grammar grammar = read_colon_rules("Grammar\n\n    0 $accept: " + name +
                                     " $end\n\n\nTerminals\n\n    $end\n\n" +
                                     "Nonterminals\n\n    $accept\n    " + name + " (4)\n");
  EXPECT_EQ(name, grammar.rules[0].rhs_names[0]);
  EXPECT_EQ(name, grammar.symbols.back().name);
}

TEST(NewerReader, Messages) {
  struct Case {
    const char* report;
    const char* message;
  };
  // The rows follow the order of the work: reading rules, finding the Terminals and Nonterminals
  // headings, then looking names up. The last row passes the rule parser with an empty left side
  // and fails only at the lookup, which is why the message has nothing between `up` and the comma.
  const Case kCases[] = {
      {"Grammar\n\n    0 $accept: s $end\n\n    1 s: x\n", "Expected another rule?\n"},
      {"Grammar\n\n    x $accept: s\n",
       "Could not get rule number from rule line [    x $accept: s\n]\n"},
      {"Grammar\n\n  0 s: x\n\n\nNonterminals\n", "Is this a valid bison -v output file?\n"},
      {"Grammar\n\n  0 s: x\n\n\nTerminals\n\n  x\n\n", "Is this a valid bison -v output file?\n"},
      {"Grammar\n\n  0 s: y\n\n\nTerminals\n\n  x\n\nNonterminals\n\n  s\n",
       "Failed to look up y, corrupt bison output?\n"},
      {"Grammar\n\n   3\n\n\nTerminals\n\n\nNonterminals\n\n",
       "Failed to look up , corrupt bison output?\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.report);
    EXPECT_EQ(c.message, fatal_message([&] { read_colon_rules(c.report); }));
  }
}

// The second column is a line number and is not stored. One empty line ends the rules here, where
// the colon layout needs two. `-5x` shows that a sign is accepted and that bytes after the digits
// are dropped.
TEST(NumberedReader, ReadsTheGrammarSectionOfBison135) {
  Grammar grammar;
  ReportText report = report_from(
      "Grammar\n\n  Number, Line, Rule\n    1   6 program -> /* empty */\n"
      "    2   7 program -> program stmt\n  -5x   9 stmt -> X\n\nTerminals\n");
  parse_number_line_rules(grammar, report);
  ASSERT_EQ(3, grammar.n_rules());
  EXPECT_EQ(0, grammar.rules[0].nrhs);
  EXPECT_EQ((std::vector<std::string>{"program", "stmt"}), grammar.rules[1].rhs_names);
  EXPECT_EQ(-5, grammar.rules[2].number);
  EXPECT_EQ("stmt", grammar.rules[2].lhs_name);
  // The first text stops right after a rule with no empty line to close the section, so the parser
  // still expects a rule. The second has a word in the number column, and its message quotes the
  // line with its indent and line feed.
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

// read_grammar on the grammar sections of each layout: the tables the readers fill and the
// messages they end with.
#include "report/sections.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;
using testing::report_from;

// Skips layout detection: the caller names the layout, so a failure here comes from the readers
// and not from a wrong guess. The tables are filled in place and returned once rules and symbols
// are both read.
Grammar grammar_of(const std::string& text, Layout layout) {
  Grammar grammar;
  ReportText report = report_from(text);
  read_grammar(grammar, layout, report);
  return grammar;
}

Grammar read_rule_lines(const std::string& text) { return grammar_of(text, Layout::kRuleLines); }

Grammar read_colon_rules(const std::string& text) { return grammar_of(text, Layout::kColonRules); }

// The line before the heading must be skipped, and further text after `Terminals,` or
// `Nonterminals,` must not hide those headings. In the symbol lists the first field is the name,
// so `SEMI 59` gives SEMI.
const char kExample[] =
    "conflicts before the grammar\n"
    "Grammar\n"
    "rule 1    list -> /* empty */\n"
    "rule 2    list -> list item\n"
    "rule 3    item -> NAME\n"
    "\n"
    "Terminals, any further text on this line\n"
    "\n"
    "NAME anything after the first field is ignored\n"
    "SEMI 59\n"
    "\n"
    "Nonterminals, any further text\n"
    "\n"
    "list\n"
    "    a detail line, ignored\n"
    "item\n"
    "    a detail line, ignored\n"
    "\n"
    "state 0\n";

TEST(ReadRuleLines, LoadsTheRuleTable) {
  Grammar grammar = read_rule_lines(kExample);
  ASSERT_EQ(3, grammar.n_rules());
  const std::vector<std::vector<std::string>> rhs_names = {{}, {"list", "item"}, {"NAME"}};
  // The numbers index grammar.symbols. list is 4 and item is 5 because NAME, SEMI, $default and $
  // come before them, so rule 2 reads {4, 5}, and rule 3 reads {0} for NAME.
  const std::vector<std::vector<int>> rhs = {{}, {4, 5}, {0}};
  const int lhs[] = {4, 4, 5};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(r + 1, grammar.rules[r].number);
    EXPECT_EQ(rhs_names[r], grammar.rules[r].rhs_names);
    EXPECT_EQ(static_cast<int>(rhs[r].size()), grammar.rules[r].nrhs);
    EXPECT_EQ(rhs[r], grammar.rules[r].rhs);
    EXPECT_EQ(lhs[r], grammar.rules[r].lhs);
    EXPECT_EQ(r, rule_index(grammar, r + 1));
  }
  EXPECT_EQ("list", grammar.rules[1].lhs_name);
  EXPECT_EQ(0, rule_index(grammar, 99));  // a number no rule carries
}

// The reader itself adds $default and $ between the two lists, so the first nonterminal is at the
// count of terminals plus two: 2 + 2 = 4 here. The last check takes each name back to its own
// number.
TEST(ReadRuleLines, NumbersTheSymbols) {
  Grammar grammar = read_rule_lines(kExample);
  const std::vector<std::string> names = {"NAME", "SEMI", "$default", "$", "list", "item"};
  ASSERT_EQ(6, grammar.n_symbols());
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(names[s], grammar.symbols[s].name);
    EXPECT_EQ(s >= 4, grammar.symbols[s].is_nonterm);
    EXPECT_EQ(s, lookup_symbol(grammar, names[s]));
  }
}

// A repeated number does not replace the earlier rule. Both lines with 7 stay in the table, at 0
// and 2, and only the lookup prefers the later one. The number too large for an int is clamped, so
// it is found under 2147483647. The c after the comment in rule 3 is never listed as a symbol and
// is not counted.
TEST(ReadRuleLines, TheLastRuleLineWithANumberWins) {
  Grammar grammar = read_rule_lines(
      "Grammar\nrule 7 a -> b\nrule 3 a -> /* b */ c\nrule 7 a -> b b\nrule 3000000000 a -> b\n"
      "\nTerminals\n\nb\n\nNonterminals\n\na\n");
  EXPECT_EQ(2, rule_index(grammar, 7));
  EXPECT_EQ(1, rule_index(grammar, 3));
  EXPECT_EQ(0, grammar.rules[1].nrhs);
  EXPECT_EQ(3, rule_index(grammar, 2147483647));
}

// The report lists $ itself, so the name stands twice, at 0 from the list and at 3 from the
// reader. The rule's right side must resolve to 0, the lower of the two. Tab and space differ at
// the start of a nonterminal line: the tab-led x becomes symbol 5, while ` a` is taken as a detail
// line.
TEST(ReadRuleLines, DuplicateNamesFindTheLowerNumber) {
  Grammar grammar = read_rule_lines(
      "Grammar\nrule 1 a -> $\n\nTerminals\n\n$ (-1)\nx\n\nNonterminals\n\na\n\tx\n a\n");
  EXPECT_EQ(0, lookup_symbol(grammar, "$"));
  EXPECT_EQ(2, lookup_symbol(grammar, "$default"));
  EXPECT_EQ(1, lookup_symbol(grammar, "x"));  // the tab-led line is a second symbol x
  EXPECT_EQ(6, grammar.n_symbols());
  EXPECT_EQ(0, grammar.rules[0].rhs[0]);
}

// The text has no Terminals heading either, yet the message is about the rule number, because rule
// lines are read before the symbol lists.
TEST(ReadRuleLines, UnreadableRuleNumberQuotesTheLineWithItsLineFeed) {
  EXPECT_EQ("Could not get rule number from rule line [rule x1 a -> b\n]\n",
            fatal_message([] { read_rule_lines("Grammar\nrule x1 a -> b\n\n"); }));
}

// The blanks inside `"two  spaces"` and the escaped quote in `'\''` test that names are split by
// their quotes, not at plain blanks. Single empty lines separate groups of rules, and two in a row
// end them.
const char kColonReport[] =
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

// Rules are compared by name and number, since names show a wrong split more clearly than symbol
// indexes would.
TEST(ReadColonRules, FillsTheSameTablesAsTheArrowReaders) {
  Grammar grammar = read_colon_rules(kColonReport);
  const std::vector<std::string> symbols = {
      "\"end of file\"", "'\\n'", "'\\''",   "error", "\"two  spaces\"",
      "$default",        "$",     "$accept", "list",  "item"};
  ASSERT_EQ(symbols.size(), grammar.symbols.size());
  for (std::size_t s = 0; s < symbols.size(); ++s) EXPECT_EQ(symbols[s], grammar.symbols[s].name);
  struct Expected {
    int number;
    std::string lhs;
    std::vector<std::string> rhs;
  };
  // The left side is carried over on `|` lines until a line names a new one: item holds from rule
  // 3 to 6, then rule 7 names list again. The three empty rules must have no names at all, not the
  // sign that marks them.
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

// Only $end and x may come from the first list and $accept and s from the second. If the wrapped
// `6 7 8` were taken as an entry, a symbol 6 would appear and move the later numbers up by one.
TEST(ReadColonRules, FlushLeftSectionsWithWrappedLines) {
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

// A name of 3000 bytes is longer than the 2047-byte pieces in which the arrow layouts read a line,
// so it would be cut if colon lines were read that way. The ` (4)` after it must still be dropped.
TEST(ReadColonRules, ReadsLinesWholeHoweverLong) {
  std::string name(3000, 'n');
  Grammar grammar = read_colon_rules("Grammar\n\n    0 $accept: " + name +
                                     " $end\n\n\nTerminals\n\n    $end\n\n" +
                                     "Nonterminals\n\n    $accept\n    " + name + " (4)\n");
  EXPECT_EQ(name, grammar.rules[0].rhs_names[0]);
  EXPECT_EQ(name, grammar.symbols.back().name);
}

TEST(ReadColonRules, Messages) {
  struct Case {
    const char* report;
    const char* message;
  };
  // Ending right after a rule gives `Expected another rule?`, since two empty lines must close the
  // rules. Either symbol heading missing gives the question about a valid file. With both present,
  // the names are looked up, and y, which is in neither list, is reported.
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

}  // namespace
}  // namespace lrexplain

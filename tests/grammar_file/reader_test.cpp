/*
 * Feeds small grammar texts to read_grammar_file and checks what comes back: rules with their
 * line, column and byte offset, declarations, rule modifiers and the cut flag. The expected places
 * are literals, so changing a grammar text shifts the numbers written beside it. The last test
 * goes one step further and hands the rules to locate_rules together with a Grammar built by hand,
 * which plays the part of a Bison report. That match depends on the order of the rules and on
 * mid-rule actions being rules of their own, both of which the earlier tests pin down.
 */
#include "grammar_file/reader.h"

#include <string>
#include <vector>

#include "grammar_file/match.h"
#include "gtest/gtest.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

// "line.column lhs: rhs", "" standing for a mid-rule action.
std::vector<std::string> rules_of(const GrammarFile& file) {
  std::vector<std::string> rules;
  for (const FileRule& rule : file.rules) {
    std::string text = std::to_string(rule.position.line) + "." +
                       std::to_string(rule.position.column) + " " + rule.lhs + ":";
    for (const std::string& name : rule.rhs) text += " " + (name.empty() ? "{}" : name);
    rules.push_back(text);
  }
  return rules;
}

TEST(ReadGrammarFile, RulesAtTheirPlacesPastCodeStringsAndComments) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> rules;
  };
  // Columns start at 1. In "a: B { x } C { y } D { z }" the braces at columns 6 and 14 each make a
  // rule ahead of rule a, while { z } ends the alternative and makes none. An alternative's place
  // is that of its first thing, even a tag or a modifier: "<i>" at column 4 starts rule c although
  // its brace is at 7, and "%dprec 1 c" starts at 26. A ';' leaves the left-hand side open for a
  // following '|', but a declaration closes it: "| C" after %left A yields no rule.
  const Case kCases[] = {
      {"code, strings, character literals and comments hide what looks like grammar",
       "%{ char* s = \"%}\"; /* %% */ %}\n"
       "%%\n"
       "e: e '+' e { if (x) { y = '}'; } /* } */ } | N // a { comment\n"
       " | \"%%\" ;\n"
       "%%\n"
       "e: junk { after the grammar",
       {"3.4 e: e '+' e", "3.46 e: N", "4.4 e: \"%%\""}},
      {"mid-rule actions come before their rule, at their brace",
       "%%\na: B { x } C { y } D { z } ;\n",
       {"2.6 :", "2.14 :", "2.4 a: B {} C {} D"}},
      {"a typed mid-rule action; a rule begins at its first thing",
       "%%\nc: <i>{ $$ = 1; } B | 'x' '\\'' ;\n",
       {"2.7 :", "2.4 c: {} B", "2.23 c: 'x' '\\''"}},
      {"an empty rule is at the end of the ':' or '|' before it; %empty where it stands",
       "%%\na:  ;\nb: /* c */ | A\n\t| %empty ;\n",
       {"2.3 a:", "3.3 b:", "3.14 b: A", "4.11 b:"}},
      {"modifiers and named references are no symbols",
       "%%\nb[n]: c[k] %prec P { } | %dprec 1 c %merge <f> | %expect 2 d ;\n",
       {"2.7 b: c", "2.26 b: c", "2.50 b: d"}},
      {"rules without semicolons, the yacc way, and a final action is no mid-rule action",
       "%%\na: B { }\nb: C = { } %prec X\n",
       {"2.4 a: B", "3.4 b: C"}},
      {"a declaration between rules", "%%\na: B ;\n%token X ;\nb: X ;\n", {"2.4 a: B", "4.4 b: X"}},
      {"a ';' then '|' goes on with the same left-hand side",
       "%%\nx: A { } ;\n | A B ;\n%left A\n | C ;\ny: B ;\n",
       {"2.4 x: A", "3.4 x: A B", "6.4 y: B"}},
      {"a string alias used as a symbol",
       "%token PERCENT_EXPECT \"%expect\"\n%%\nd: \"%expect\" INT | \"%%\" ;\n",
       {"3.4 d: \"%expect\" INT", "3.20 d: \"%%\""}},
      {"no second %%, no rules, no first %%", "%%\n", {}},
      {"nothing but declarations", "%token A\n%left A\n", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so a rule too many fails as surely as a missing or misplaced one.
    EXPECT_EQ(c.rules, rules_of(read_grammar_file(c.text)));
  }
}

// The tag <v>, the token number 43 and the ';' after NEG must not turn up among the symbols or
// aliases, and %binary, which stands after the rules, must still be collected.
TEST(ReadGrammarFile, PrecedenceDeclarationsAliasesAndStart) {
  GrammarFile file = read_grammar_file(
      "%term NUM \"number\"\n%token PLUS 43 \"+\"\n"
      "%left '+' '-'\n"
      "%right <v> \"**\" POW\n"
      "%precedence NEG;\n"
      "%start e\n"
      "%%\n"
      "e: NUM ;\n"
      "%binary '<' ;\n");
  ASSERT_EQ(4u, file.precedence.size());
  const std::vector<std::vector<std::string>> symbols = {
      {"'+'", "'-'"}, {"\"**\"", "POW"}, {"NEG"}, {"'<'"}};
  const char* directives[] = {"%left", "%right", "%precedence", "%binary"};
  const int lines[] = {3, 4, 5, 9};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // The directive is kept as spelled: %binary stays "%binary".
    EXPECT_EQ(directives[k], file.precedence[k].directive);
    EXPECT_EQ(lines[k], file.precedence[k].position.line);
    EXPECT_EQ(1, file.precedence[k].position.column);
    // The order counts from 1 through the whole file, so a later level, which binds tighter in
    // Bison, has the larger number.
    EXPECT_EQ(k + 1, file.precedence[k].order);
    EXPECT_EQ(symbols[k], file.precedence[k].symbols);
  }
  // An alias keeps its double quotes, the form in which a rule names the token.
  EXPECT_EQ("\"number\"", file.aliases.at("NUM"));
  EXPECT_EQ("\"+\"", file.aliases.at("PLUS"));
  EXPECT_EQ("e", file.start);
}

TEST(ReadGrammarFile, DeclarationsThatChangeTheParser) {
  struct Case {
    const char* name;
    const char* text;
    // Here -1 means that the grammar has no such declaration, which keeps that apart from a
    // declared count of 0.
    int expect, expect_rr;
    bool glr;
    // This and the next field stay empty without a %define. A value written plain, in quotes or in
    // braces must read the same: {consistent} gives "consistent".
    const char* lr_type;
    const char* default_reduction;
  };
  // GLR can come from %glr-parser or from the skeleton's name: glr.cc and glr2.cc set the flag,
  // lalr1.cc does not. An %expect counts for the grammar when it stands outside a rule, even after
  // the %%; inside an alternative it belongs to that rule alone.
  const Case kCases[] = {
      {"none", "%token A\n%%\na: A ;\n", -1, -1, false, "", ""},
      {"counts and %glr-parser", "%glr-parser\n%expect 3 %expect-rr 12\n%%\na: A ;\n", 3, 12, true,
       "", ""},
      {"a GLR skeleton, quoted %define values",
       "%skeleton \"glr.cc\"\n%define lr.type \"ielr\"\n%define lr.default-reduction "
       "{consistent}\n%%\na: A ;\n",
       -1, -1, true, "ielr", "consistent"},
      {"glr2.cc, a plain value", "%skeleton \"glr2.cc\" %define lr.type canonical-lr\n%%\n", -1, -1,
       true, "canonical-lr", ""},
      {"a deterministic skeleton; a rule's %expect is not the grammar's",
       "%skeleton \"lalr1.cc\"\n%%\na: A %expect 2 ;\n", -1, -1, false, "", ""},
      {"%expect between the rules is the grammar's", "%%\na: A ;\n%expect 4\nb: B ;\n", 4, -1,
       false, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    GrammarFile file = read_grammar_file(c.text);
    EXPECT_EQ(c.expect, file.expect.count);
    EXPECT_EQ(c.expect_rr, file.expect_rr.count);
    EXPECT_EQ(c.glr, file.glr);
    EXPECT_EQ(c.lr_type, file.lr_type);
    EXPECT_EQ(c.default_reduction, file.default_reduction);
  }
}

// The places an edit needs: the declarations' ends by byte offset, and the first %%.
TEST(ReadGrammarFile, PlacesForEdits) {
  std::string text = "%expect 2\n%left '+' '-'\n%right POW\n%%\ne: e '+' e { } %prec POW\n | N ;\n";
  GrammarFile file = read_grammar_file(text);
  // An end offset is one past the last byte, so end minus position is the length. The line end
  // stays outside, and a replacement needs no newline of its own.
  EXPECT_EQ("%expect 2", text.substr(file.expect.position.offset,
                                     file.expect.end.offset - file.expect.position.offset));
  ASSERT_EQ(2u, file.precedence.size());
  EXPECT_EQ("%left '+' '-'",
            text.substr(file.precedence[0].position.offset,
                        file.precedence[0].end.offset - file.precedence[0].position.offset));
  EXPECT_EQ(text.find("%%"), file.rules_mark.offset);
  EXPECT_EQ(4, file.rules_mark.line);
  ASSERT_EQ(2u, file.rules.size());
  const FileRule& first = file.rules[0];
  // The rule reaches past its action to the %prec operand. A modifier inserted at this end
  // therefore lands behind everything the alternative already has.
  EXPECT_EQ("e '+' e { } %prec POW",
            text.substr(first.position.offset, first.end.offset - first.position.offset));
  // The second rule ends right after N, before the space and the ';'.
  EXPECT_EQ(text.find("N ;") + 1, file.rules[1].end.offset);
  // The addresses are compared, not just the contents: find_precedence returns a pointer into
  // file.precedence, which is valid only as long as that vector lives unchanged.
  EXPECT_EQ(&file.precedence[1], find_precedence(file, "POW"));
  EXPECT_EQ(&file.precedence[0], find_precedence(file, "'-'"));
  EXPECT_EQ(nullptr, find_precedence(file, "N"));
}

TEST(ReadGrammarFile, RuleModifiers) {
  GrammarFile file = read_grammar_file(
      "%%\ns: e %dprec 2 %merge <pick> | d %dprec 1 { } %expect 1 %expect-rr 2 ;\n"
      "e: e '-' e %prec NEG | A { } B ;\n");
  // Four alternatives are written, but the { } between A and B adds a rule: it sits at index 3,
  // and "A { } B" itself at 4.
  ASSERT_EQ(5u, file.rules.size());
  EXPECT_EQ(2, file.rules[0].dprec);
  EXPECT_EQ("pick", file.rules[0].merge);
  EXPECT_EQ(-1, file.rules[0].expect);
  EXPECT_EQ(1, file.rules[1].dprec);
  EXPECT_EQ("", file.rules[1].merge);
  EXPECT_EQ(1, file.rules[1].expect);
  EXPECT_EQ(2, file.rules[1].expect_rr);
  EXPECT_EQ("NEG", file.rules[2].prec);
  EXPECT_EQ("", file.rules[4].prec);
  // The mid-rule action's rule ends at its '}'.
  EXPECT_EQ("", file.rules[3].lhs);
  // The action "{ }" is three characters wide, so an end just past its '}' is three columns after
  // its start.
  EXPECT_EQ(file.rules[3].position.column + 3, file.rules[3].end.column);
}

// The %token alias of a name may be written for translation.
TEST(ReadGrammarFile, TranslatedAlias) {
  GrammarFile file = read_grammar_file("%token <int> X _(\"number\") Y \"y\"\n%%\n");
  EXPECT_EQ("\"number\"", file.aliases.at("X"));
  EXPECT_EQ("\"y\"", file.aliases.at("Y"));
}

// Past its bounds the reader keeps nothing more, and the file cannot match.
TEST(ReadGrammarFile, BoundsCutTheFile) {
  // The first number limits the rules; the second limits the symbols of a rule, the symbols of a
  // precedence declaration, and the aliases.
  ReadBounds bounds{3, 2};
  struct Case {
    const char* name;
    std::string text;
    std::size_t rules;
  };
  // Fifty '|' would make 51 empty rules, of which 3 are kept. The actions {}{}{}{}{} would make
  // four mid-rule rules and the rule around them, again cut to 3. A rule with too many symbols
  // still counts as a rule, hence 1.
  const Case kCases[] = {
      {"rules", "%%\nz: " + std::string(50, '|') + " ;\n", 3},
      {"mid-rule actions", "%%\nz: A {}{}{}{}{} ;\n", 3},
      {"symbols of a rule", "%%\nz: a a a a a a ;\n", 1},
      {"precedence", "%left a a a a\n%%\n", 0},
      {"aliases", "%token A \"a\" B \"b\" C \"c\"\n%%\n", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    GrammarFile file = read_grammar_file(c.text, bounds);
    EXPECT_TRUE(file.cut);
    EXPECT_EQ(c.rules, file.rules.size());
    for (const FileRule& rule : file.rules) EXPECT_LE(rule.rhs.size(), 2u);
    for (const PrecedenceDeclaration& d : file.precedence) EXPECT_LE(d.symbols.size(), 2u);
    EXPECT_LE(file.aliases.size(), 2u);
  }
  // Reaching a bound is not passing it: two symbols in the declaration and two in the first rule
  // fill the limit of 2 and leave cut unset.
  EXPECT_FALSE(read_grammar_file("%left a b\n%%\nz: a b | b ;\n", bounds).cut);
}

// Columns count characters: a tab goes to the next multiple of 8 plus 1, and a UTF-8
// character is one column however many bytes it takes.
TEST(ReadGrammarFile, ColumnsAsBisonCountsThem) {
  GrammarFile file = read_grammar_file("%%\na:\t\tB\n | /* \xc3\xa9\xc3\xa9 */ C ;\n");
  ASSERT_EQ(2u, file.rules.size());
  // After "a:" the next column is 3; the first tab moves it to 9 and the second to 17.
  EXPECT_EQ(17, file.rules[0].position.column);
  // Each é takes two bytes but one column. Counted by bytes, C would be at 15 instead of 13.
  EXPECT_EQ(13, file.rules[1].position.column);
}

// Any bytes read to their end: every cut of a grammar with every construct, and every byte.
TEST(ReadGrammarFile, AnyBytesEndWithoutFailing) {
  const std::string grammar =
      "%{ \"%}\" %}\n%token A \"a\"\n%left '+'\n%%\n"
      "a[x]: b[y] { '}' \"}\" /* } */ // }\n } <t>{ } %prec A\n| %empty ;\n%%\n";
  // The bound is inclusive, so both the empty text and the whole grammar are read. The results are
  // dropped: the test is that each call returns.
  for (std::size_t cut = 0; cut <= grammar.size(); ++cut) {
    read_grammar_file(std::string_view(grammar).substr(0, cut));
  }
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  read_grammar_file(every_byte);
  // The same bytes are read again behind a %%, so that they also pass through the reading of rules
  // and not only of declarations.
  read_grammar_file("%%\n" + every_byte);
}

TEST(LocateRules, TheRulesMustBeTheReportsInOrder) {
  // These become rules 1, 2 and 3; $@1 is the nonterminal for the mid-rule action between ID and
  // "number".
  Grammar grammar = testing::make_grammar({"ID", "'+'", "\"number\""}, {"e", "$@1"},
                                          {"e: e '+' e", "$@1:", "e: ID $@1 \"number\""});
  struct Case {
    const char* name;
    const char* text;
    // The number of the first rule that differs, or kNone when all agree.
    int mismatch;
  };
  // A file rule may be skipped only if it uses a symbol that the report lacks, like u. "e: ID"
  // uses known symbols, so as a surplus rule it is a mismatch at 4, one past the report's last
  // rule. NUM matches "number" through its %token alias.
  const Case kCases[] = {
      {"the same rules", "%token NUM \"number\"\n%%\ne: e '+' e | ID { } NUM ;\n", kNone},
      {"a rule the report does not know, dropped as useless",
       "%token NUM \"number\"\n%%\ne: e '+' e | ID { } NUM | u ;\nu: U ;\n", kNone},
      {"another symbol", "%%\ne: e '-' e | ID { } \"number\" ;\n", 1},
      {"another order", "%%\ne: ID { } \"number\" | e '+' e ;\n", 1},
      {"a rule fewer", "%%\ne: e '+' e ;\n", 2},
      {"no mid-rule action", "%%\ne: e '+' e | ID \"number\" ;\n", 2},
      {"a rule more", "%%\ne: e '+' e | ID { } \"number\" | ID ;\n", 4},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RuleLocations locations = locate_rules(read_grammar_file(c.text), grammar);
    EXPECT_EQ(c.mismatch, locations.mismatch);
    // The table is indexed by rule number, so three rules need four entries, with slot 0 unused.
    // After a mismatch it is empty, and no place can be taken from a partial match.
    EXPECT_EQ(c.mismatch == kNone ? 4u : 0u, locations.by_number.size());
  }
  // Old reports write '"' as '\"'; a character literal is the byte it stands for.
  Grammar quotes =
      testing::make_grammar({"'\\\"'", "'\\n'", "'A'"}, {"s"}, {"s: '\\\"' '\\n' 'A'"});
  EXPECT_EQ(kNone,
            locate_rules(read_grammar_file("%%\ns: '\"' '\\012' '\\x41' ;"), quotes).mismatch);
  // Octal 013 is a vertical tab, not the newline that the report has, so the values of the escapes
  // are really compared.
  EXPECT_EQ(1, locate_rules(read_grammar_file("%%\ns: '\"' '\\013' 'A' ;"), quotes).mismatch);
  RuleLocations locations =
      locate_rules(read_grammar_file("%%\ne: e '+' e\n | ID { } \"number\" ;\n"), grammar);
  ASSERT_NE(nullptr, find_location(locations, 3));
  EXPECT_EQ(3, find_location(locations, 3)->line);
  // Rule 2 is the mid-rule action, found at its brace: in " | ID { }" that is column 7.
  EXPECT_EQ(7, find_location(locations, 2)->column);
  // Rule 0 is the one Bison adds for the start symbol, so it has no place in the file; number 4 is
  // past the end.
  EXPECT_EQ(nullptr, find_location(locations, 0));
  EXPECT_EQ(nullptr, find_location(locations, 4));
}

}  // namespace
}  // namespace lrexplain

// The unified diff of the plan's edits: hunks with three lines of context, changes whose
// contexts meet in one hunk, the line numbers after an earlier hunk's added lines, and a last
// line without a newline. Then the edits of each kind of fix, made on a grammar that Bison
// reported.
#include "patch/patch.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "bison/runner.h"
#include "fixes/fixes.h"
#include "fixes/precedence.h"
#include "grammar_file/match.h"
#include "gtest/gtest.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"

namespace {

using lrexplain::TextEdit;

// One call of unified_diff with the exact output wanted. An edit is a start offset, an end offset
// and the new text; equal offsets insert without removing anything.
struct DiffCase {
  const char* name;
  std::string text;
  // Offsets are bytes in the unedited text, listed here from the front of the file to the back.
  std::vector<TextEdit> edits;
  // Empty when there are no edits: not even the two file header lines are written.
  std::string diff;
};

// Lines "1\n" to "n\n".
std::string numbered(int n) {
  std::string text;
  for (int k = 1; k <= n; ++k) text += std::to_string(k) + "\n";
  return text;
}

// Gives the byte offset at which a line starts, counting lines from 1, by stepping past line - 1
// newlines. The text must have that many: a failed find returns npos, and adding 1 wraps it to 0.
std::size_t at_line(const std::string& text, int line) {
  std::size_t offset = 0;
  for (int k = 1; k < line; ++k) offset = text.find('\n', offset) + 1;
  return offset;
}

TEST(UnifiedDiff, HunksAsPatchReadsThem) {
  std::string twenty = numbered(20);
  std::size_t four = at_line(twenty, 4), ten = at_line(twenty, 10), fifteen = at_line(twenty, 15);
  const DiffCase cases[] = {
      {"nothing changes", twenty, {}, ""},
      {"a line added before line 4, and line 15 rewritten: two hunks, the second moved down",
       twenty,
       {{four, four, "new\n"}, {fifteen, fifteen + 2, "15 %prec X"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,6 +1,7 @@\n 1\n 2\n 3\n+new\n 4\n 5\n 6\n"
       "@@ -12,7 +13,7 @@\n 12\n 13\n 14\n-15\n+15 %prec X\n 16\n 17\n 18\n"},
      {"changes with six lines between share their context: one hunk",
       twenty,
       {{four, four, "new\n"}, {ten, ten + 2, "ten"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,13 +1,14 @@\n 1\n 2\n 3\n+new\n 4\n 5\n 6\n 7\n 8\n 9\n-10\n+ten\n 11\n 12\n"
       " 13\n"},
      {"a last line without a newline",
       "a\nb",
       {{3, 3, " c"}},
       "--- g.y\n+++ g.y\n"
       "@@ -1,2 +1,2 @@\n a\n-b\n\\ No newline at end of file\n+b c\n\\ No newline at end of "
       "file\n"},
      {"a line inserted after the last one",
       "a\n",
       {{2, 2, "b\n"}},
       "--- g.y\n+++ g.y\n@@ -1,1 +1,2 @@\n a\n+b\n"},
  };
  for (const DiffCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.diff, lrexplain::unified_diff("g.y", c.text, c.edits));
  }
}

TEST(UnifiedDiff, EditsMadeInOrder) {
  // All offsets refer to the original text. Offset 26 is the ';' after A there; the nine bytes
  // inserted at 19 would have moved it to 35 if the edits were counted on the changed text.
  EXPECT_EQ(
      "%expect 0\n%token A\n%right A\n%%\ne: A %prec A;\n",
      lrexplain::apply_edits("%expect 2\n%token A\n%%\ne: A;\n",
                             {{0, 9, "%expect 0"}, {19, 19, "%right A\n"}, {26, 26, " %prec A"}}));
}

// A grammar read as the driver reads it in grammar mode: Bison's report, and the file.
struct Fixture {
  // Must be the same bytes that file was read from, since the edits are built from its byte
  // offsets.
  std::string text;
  lrexplain::Grammar grammar;
  lrexplain::Automaton automaton;
  lrexplain::GrammarFile file;
  // Links the report's rule numbers to places in file; read_fixture requires a complete match.
  lrexplain::RuleLocations locations;
  lrexplain::FixTable table;
};

// Returns void and fills a parameter because gtest's ASSERT macros need a void function. A failed
// one leaves only this function, not the calling test. The steps build on each other: the grammar
// comes first, since the automaton, the reader's bounds and the rule locations are all made from
// it.
void read_fixture(const std::string& text, Fixture& out) {
  using namespace lrexplain;
  out.text = text;
  BisonRun run = run_bison_on_text(find_bison(), text);
  ASSERT_TRUE(run.wrote_report) << run.messages;
  Layout layout = detect_layout(run.report);
  ReportText report{run.report};
  read_grammar(out.grammar, layout, report);
  read_automaton(out.grammar, layout, read_state_lines(layout, report), out.automaton);
  out.file = read_grammar_file(text, read_bounds(out.grammar));
  out.locations = locate_rules(out.file, out.grammar);
  // Without a match there are no places for the rules, and no edit could be put at the right
  // alternative.
  ASSERT_EQ(kNone, out.locations.mismatch);
  // What the report tells about precedence comes first, then the file's declarations are added to
  // the same object. Both must be in before compute_fixes reads it.
  KnownPrecedence known = precedence_from_report(out.grammar, out.automaton, run.report);
  add_file_precedence(out.grammar, out.file, out.locations, known);
  out.table = compute_fixes(out.grammar, out.automaton, known, &out.file);
}

// Turns a rule number as Bison prints it into the value that the edit functions take for a rule.
int rule_numbered(const lrexplain::Grammar& grammar, int number) {
  return lrexplain::find_rule(grammar, number);
}

TEST(FixEdits, EachKindOfFixAsAnEditOfTheFile) {
  // The fixture runs Bison itself, so the test is skipped where none is installed.
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bison here";
  using namespace lrexplain;
  Fixture fixture;
  // Bison numbers the alternatives from 1 in file order: 1 is decl, 2 to 4 are attributes, 5 is
  // attribute, and 6 to 8 are exp. The action of exp '+' exp ends its alternative and so takes no
  // number, which makes that rule 7.
  read_fixture(
      "%token NUM NAME\n%left '+'\n%expect 1\n%%\n"
      "decl: attributes NAME '=' exp ;\n"
      "attributes: attribute attributes | attribute | %empty ;\n"
      "attribute: '@' NAME ;\n"
      "exp: exp '-' exp | exp '+' exp { $$ = $1; } | NUM ;\n",
      fixture);
  const Grammar& grammar = fixture.grammar;
  const std::string& text = fixture.text;
  // In Bison a level declared later binds tighter, so the bottom is the line before %left '+'.
  // Rule 7 also gets %prec '-', which must follow its action.
  PrecedenceEdit below{Placement::kBottom,
                       {{"%precedence", find_symbol(grammar, "'-'")}},
                       rule_numbered(grammar, 7),
                       find_symbol(grammar, "'-'"),
                       {},
                       false};
  // The top is the line after the last existing level, and NAME, listed second, ends up highest.
  // The two kNone values mean that no rule gets a %prec.
  PrecedenceEdit above{
      Placement::kTop,
      {{"%precedence", find_symbol(grammar, "'-'")}, {"%precedence", find_symbol(grammar, "NAME")}},
      kNone,
      kNone,
      {},
      false};
  struct Case {
    const char* name;
    std::vector<TextEdit> edits;
    std::string edited;
  };
  // Each list of edits is worked out from the same unedited fixture, so the cases do not build on
  // one another. In the precedence cases the third argument is the new %expect count: 0 rewrites
  // the line, kNone leaves "%expect 1" standing. A deletion must take exactly one '|' along. Rule
  // 3 takes the one before it; rule 2 comes first under attributes, so it has to take the one
  // after it, or the list would start with an extra empty alternative.
  const Case kCases[] = {
      {"a level below the others, a %prec after the rule's action, %expect set",
       precedence_edits(grammar, below, 0, fixture.file, fixture.locations, text),
       "%token NUM NAME\n%precedence '-'\n%left '+'\n%expect 0\n%%\n"
       "decl: attributes NAME '=' exp ;\n"
       "attributes: attribute attributes | attribute | %empty ;\n"
       "attribute: '@' NAME ;\n"
       "exp: exp '-' exp | exp '+' exp { $$ = $1; } %prec '-' | NUM ;\n"},
      {"two levels above the others, one line each; %expect left alone",
       precedence_edits(grammar, above, kNone, fixture.file, fixture.locations, text),
       "%token NUM NAME\n%left '+'\n%precedence '-'\n%precedence NAME\n%expect 1\n%%\n"
       "decl: attributes NAME '=' exp ;\n"
       "attributes: attribute attributes | attribute | %empty ;\n"
       "attribute: '@' NAME ;\n"
       "exp: exp '-' exp | exp '+' exp { $$ = $1; } | NUM ;\n"},
      {"the rule-level %expect after the rule's action, and the grammar's set to its total",
       expect_edits(fixture.table, rule_numbered(grammar, 7), kNone, fixture.file,
                    fixture.locations),
       "%token NUM NAME\n%left '+'\n%expect 3\n%%\n"
       "decl: attributes NAME '=' exp ;\n"
       "attributes: attribute attributes | attribute | %empty ;\n"
       "attribute: '@' NAME ;\n"
       "exp: exp '-' exp | exp '+' exp { $$ = $1; } %expect 1 | NUM ;\n"},
      {"an alternative deleted with the '|' before it",
       deletion_edits(grammar, rule_numbered(grammar, 3), fixture.file, fixture.locations, text),
       "%token NUM NAME\n%left '+'\n%expect 1\n%%\n"
       "decl: attributes NAME '=' exp ;\n"
       "attributes: attribute attributes | %empty ;\n"
       "attribute: '@' NAME ;\n"
       "exp: exp '-' exp | exp '+' exp { $$ = $1; } | NUM ;\n"},
      {"the first alternative deleted with the '|' after it",
       deletion_edits(grammar, rule_numbered(grammar, 2), fixture.file, fixture.locations, text),
       "%token NUM NAME\n%left '+'\n%expect 1\n%%\n"
       "decl: attributes NAME '=' exp ;\n"
       "attributes: attribute | %empty ;\n"
       "attribute: '@' NAME ;\n"
       "exp: exp '-' exp | exp '+' exp { $$ = $1; } | NUM ;\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The whole edited file is compared, so a stray change anywhere else in the grammar fails too.
    EXPECT_EQ(c.edited, apply_edits(text, c.edits));
  }
  // A rule alone under its left-hand side has no alternative to delete.
  EXPECT_TRUE(
      deletion_edits(grammar, rule_numbered(grammar, 1), fixture.file, fixture.locations, text)
          .empty());
}

}  // namespace

/*
 * Checks how the outcome of a Bison run is read. Fixed message texts and grammar paths go through
 * the two pure helpers, so those cases need no Bison. The last test finds the installed Bison
 * first, then runs it on a grammar that it accepts and on one that it refuses.
 */
#include "bison/runner.h"

#include <cstdlib>
#include <string>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// True needs at least one count error and no error of another kind; notes, warnings and the quoted
// source lines under an error do not tip the answer, and empty messages give false.
TEST(OnlyExpectMismatch, EveryErrorACountThatDiffers) {
  struct Case {
    const char* messages;
    bool mismatch;
  };
  const Case kCases[] = {
      {"g.y: error: shift/reduce conflicts: 1 found, 0 expected\n"
       "g.y: note: rerun with option '-Wcounterexamples' to generate conflict counterexamples\n",
       true},
      {"g.y: error: reduce/reduce conflicts: 2 found, 1 expected\n", true},
      {"g.y:2.4-20: error: shift/reduce conflicts for rule 1: 1 found, 2 expected\n"
       "    2 | e: e \"+\" e %expect 2 | \"n\";\n"
       "      |    ^~~~~~~~~~~~~~~~~\n"
       "g.y: warning: 1 shift/reduce conflict [-Wconflicts-sr]\n",
       true},
      // Another error beside the counts: the grammar itself failed.
      {"g.y: error: shift/reduce conflicts: 1 found, 0 expected\n"
       "g.y:3.1-4: error: symbol term is used, but is not defined as a token and has no rules\n",
       false},
      {"g.y:7.1-4: error: unexpected identifier\n", false},
      {"g.y: warning: 1 shift/reduce conflict [-Wconflicts-sr]\n", false},
      {"", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.messages);
    EXPECT_EQ(c.mismatch, only_expect_mismatch(c.messages));
  }
}

TEST(DefaultReportName, InTheCurrentFolderWithoutTheGrammarsExtension) {
  EXPECT_EQ("g.output", default_report_name("g.y"));
  EXPECT_EQ("parse.output", default_report_name("../src/parse.ypp"));
  EXPECT_EQ("gram.output", default_report_name("/abs/gram.y++"));
  EXPECT_EQ("grammar.output", default_report_name("grammar"));
  // The extension .b stays, unlike .y, .ypp and .y++ above, and the dot in the folder's name cuts
  // nothing.
  EXPECT_EQ("a.b.output", default_report_name("dir.y/a.b"));
}

// Runs the real Bison on a grammar text, as the fixes do on an edited grammar.
TEST(RunBison, OnATextGivesStatusMessagesAndReport) {
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bison here";
  BisonProgram bison = find_bison();
  EXPECT_NE("", bison.version);
  BisonRun good = run_bison_on_text(bison, "%%\ne: e '+' e | 'n';\n", "expr.y");
  EXPECT_EQ(0, good.status);
  EXPECT_TRUE(good.wrote_report);
  // State 5 follows e '+' e, where another '+' can be shifted or the rule reduced; without %expect
  // that is only a warning, hence status 0.
  EXPECT_NE(std::string::npos, good.report.find("State 5 conflicts: 1 shift/reduce"));
  EXPECT_NE(std::string::npos, good.messages.find("expr.y: warning: 1 shift/reduce conflict"));
  BisonRun bad = run_bison_on_text(bison, "%%\ne e;\n", "bad.y");
  EXPECT_EQ(1, bad.status);
  EXPECT_FALSE(bad.wrote_report);
  // Position 0 means that nothing precedes the error, which carries the name passed in.
  EXPECT_EQ(0u, bad.messages.find("bad.y:2.1: error: unexpected identifier\n"));
}

}  // namespace
}  // namespace lrexplain

// --color: coloured output without its escape sequences is the colourless output byte for byte,
// in every format that colours; JSON, a pipe under auto and --color=never get none.
#include "formats/colour.h"

#include <regex>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

// The trailing slash matters: case names are appended to this directly, and the joining of
// adjacent literals needs LREXPLAIN_SOURCE_DIR to be a string literal.
const std::string kCaseFolder = LREXPLAIN_SOURCE_DIR "/tests/cases/";

using Outcome = testing::RunOutcome;

Outcome run_with(std::vector<std::string> args) { return testing::run_in_process(std::move(args)); }

// Deletes each ESC, "[", digits or semicolons, "m" run, so "\033[1;35m" goes and so does the bare
// reset "\033[m", as the class may match nothing. Any other escape, such as "\033[K", stays and
// makes the comparison with the plain output fail.
std::string without_colour(const std::string& text) {
  static const std::regex kSequence("\033\\[[0-9;]*m");
  return std::regex_replace(text, kSequence, "");
}

// Looks for the ESC byte alone, so it also notices sequences that without_colour would leave in
// place.
bool has_escape(const std::string& text) { return text.find('\033') != std::string::npos; }

// Each report runs three times per option set: without a colour option as the baseline, then with
// always, then with never.
TEST(Colour, RemovedItLeavesTheColourlessOutput) {
  const char* const kReports[] = {
      LREXPLAIN_EXAMPLES "/statements-3.8.output",  // all three verdicts, every kind of fix
      LREXPLAIN_EXAMPLES "/statements.output",
      "examples-one-block-for-many-tokens/report.output",
      "examples-ambiguous-input-beside-a-lost-one/report.output",
      "format-gcc-at-state-lines-of-report/report.output",
  };
  const std::vector<std::string> kFormats[] = {
      {}, {"-e"}, {"-s"}, {"-s", "-e"}, {"--format=gcc"}, {"--format=gcc", "-e"},
  };
  for (std::string report : kReports) {
    // Only names without a leading '/' get the case folder, so LREXPLAIN_EXAMPLES has to expand to
    // an absolute path.
    if (report[0] != '/') report = kCaseFolder + report;
    for (const std::vector<std::string>& format : kFormats) {
      // A copy, because the report and the colour option are added to it while `format` is still
      // read below.
      std::vector<std::string> args = format;
      SCOPED_TRACE(report + (format.empty() ? "" : " " + format[0]) +
                   (format.size() > 1 ? " " + format[1] : ""));
      args.push_back(report);
      Outcome plain = run_with(args);
      // Put at the front so that args[0] can later be swapped for "--color=never", leaving the
      // rest of the command line the same.
      args.insert(args.begin(), "--color=always");
      Outcome coloured = run_with(args);
      EXPECT_EQ(plain.status, coloured.status);
      EXPECT_EQ(plain.err, coloured.err);
      EXPECT_EQ(plain.out, without_colour(coloured.out));
      // A summary of reduce/reduce conflicts alone, without verdicts, has no fix word to colour.
      bool plain_summary = format.size() == 1 && format[0] == "-s" &&
                           report.find("one-block-for-many-tokens") != std::string::npos;
      // Checks both directions: an escape must be present in general and absent for the plain
      // summary. With {"-s", "-e"} the size is 2, so even the one-block report must show colour.
      EXPECT_EQ(!plain_summary, has_escape(coloured.out));
      args[0] = "--color=never";
      EXPECT_EQ(plain.out, run_with(args).out);
    }
  }
}

TEST(Colour, NoneWhereItDoesNotBelong) {
  std::string report = LREXPLAIN_EXAMPLES "/statements-3.8.output";
  // Every run needs at least two arguments, since the trace below reads args[1].
  const std::vector<std::string> kRuns[] = {
      {"--color=always", "--format=json", "-e"},
      {"--color=always", "--format=sarif"},
      {"--color=always", "--write-expected=-"},
      {"--color=auto", "-e"},  // the captured output is no terminal
      {"--colour=auto", "--format=gcc"},
  };
  for (std::vector<std::string> args : kRuns) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    args.push_back(report);
    Outcome outcome = run_with(args);
    EXPECT_EQ(0, outcome.status) << outcome.err;
    EXPECT_FALSE(has_escape(outcome.out));
  }
  // "--color" alone, like Bison's and gcc's, is always.
  EXPECT_TRUE(has_escape(run_with({"--color", report}).out));
  Outcome bad = run_with({"--color=sometimes", report});
  EXPECT_EQ(1, bad.status);
  EXPECT_EQ(
      "lrexplain: --color takes always, never or auto, not 'sometimes'\n"
      "Try 'lrexplain --help'.\n",
      bad.err);
}

// Calls coloured_line directly on single lines, so the exact place of each sequence is pinned
// down, which the tests on whole runs don't do.
TEST(Colour, EachVerdictInItsOwnColour) {
  struct Case {
    std::string line, coloured;
  };
  // The indent stays outside the colour. In the summary line the "; " before the verdict is inside
  // the red, while the one before the fix is outside the cyan.
  const Case kCases[] = {
      {"  The parser shifts [ELSE], so it builds the second parse of this input.",
       "  \033[1;35mThe parser shifts [ELSE], so it builds the second parse of this input.\033[m"},
      {"  The parser reduces using rule 10 on [')'], so it rejects this input, which the grammar "
       "allows:",
       "  \033[1;31mThe parser reduces using rule 10 on [')'], so it rejects this input, which "
       "the grammar allows:\033[m"},
      {"  The parser shifts ['-']; the reduction using rule 12 is never made on it.",
       "  \033[32mThe parser shifts ['-']; the reduction using rule 12 is never made on it.\033[m"},
      {"state 3: reduce/reduce on [')']: rule 17 (var) or rule 10 (type); the parser reduces "
       "using rule 10; loses-inputs; fix: %expect-rr",
       "state 3: reduce/reduce on [')']: rule 17 (var) or rule 10 (type); the parser reduces "
       "using rule 10\033[1;31m; loses-inputs\033[m; \033[36mfix: %expect-rr\033[m"},
      {"g.y:12:5: warning: shift/reduce conflict on ELSE [-Wconflicts-sr]",
       "\033[1mg.y:12:5:\033[m \033[1;35mwarning:\033[m shift/reduce conflict on ELSE "
       "[-Wconflicts-sr]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // Set anew for each case, so that no result depends on the line tried before it.
    bool in_fix = false;
    EXPECT_EQ(c.coloured, coloured_line(c.line, "", in_fix));
  }
  // The input under an option's header: its dot alone.
  bool in_fix = false;
  // The second argument, empty in the table above, is here the header that the input line stands
  // under.
  EXPECT_EQ(
      "    IF expr THEN stmt \033[1;32m.\033[m ELSE",
      coloured_line("    IF expr THEN stmt . ELSE", "  Shift [ELSE] in rule 4 (x) :", in_fix));
}

}  // namespace
}  // namespace lrexplain

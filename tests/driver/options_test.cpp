/*
 * Turns small command lines into Options and checks the flags, the report operand and the exact
 * text of the errors. The tests go through one helper that builds an argv the way a shell would
 * and hands it to parse_options. Accepted lines are compared field by field, while rejected ones
 * run inside fatal_message, whose returned text is compared. The last test parses twice in one
 * process, since the parser's place in argv must not leak from a failed call into the next.
 */
#include "driver/options.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;

// The report points into args, which must outlive the options.
Options parse(std::vector<std::string>& args) {
  // The program name takes slot 0 and a null pointer ends the array without being counted: {"-s",
  // "g.output"} gives four entries and an argc of 3.
  std::vector<char*> argv{const_cast<char*>("lrexplain")};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return parse_options(static_cast<int>(argv.size()) - 1, argv.data());
}

// Makes a null report comparable as text; building a std::string from a null pointer would be
// undefined.
std::string shown(const char* report) { return report == nullptr ? "(no report)" : report; }

TEST(ParseOptions, ShortAndLongFormsClustersAndTheReport) {
  struct Case {
    std::vector<std::string> args;
    bool help, version, summary, examples;
    const char* report;
  };
  // After the arguments, each row gives help, version, summary, examples and the report. In the
  // row with "-g", "h.y" is that option's value, so it is no second operand and the report stays
  // "g.y".
  const Case kCases[] = {
      {{}, false, false, false, false, nullptr},
      {{"g.output"}, false, false, false, false, "g.output"},
      {{"-h"}, true, false, false, false, nullptr},
      {{"--help", "g.output"}, true, false, false, false, "g.output"},
      {{"-V"}, false, true, false, false, nullptr},
      {{"--version"}, false, true, false, false, nullptr},
      {{"-s", "g.output"}, false, false, true, false, "g.output"},
      {{"--summary", "--examples", "g.output"}, false, false, true, true, "g.output"},
      {{"-se", "g.output"}, false, false, true, true, "g.output"},
      {{"--sum", "--ex", "g.output"}, false, false, true, true, "g.output"},  // abbreviations
      {{"-"}, false, false, false, false, "-"},
      {{"-s", "-"}, false, false, true, false, "-"},
      {{"--", "-s"}, false, false, false, false, "-s"},
      {{"--", "--"}, false, false, false, false, "--"},
      // Options may follow the operand, as in GNU tools; "--" still ends them.
      {{"g.output", "-e"}, false, false, false, true, "g.output"},
      {{"g.y", "--summary", "-g", "h.y"}, false, false, true, false, "g.y"},
      {{"-e"}, false, false, false, true, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // The copy is needed because the table is const and argv wants writable characters; it lives
    // until the report has been compared.
    std::vector<std::string> args = c.args;
    Options options = parse(args);
    EXPECT_EQ(c.help, options.help);
    EXPECT_EQ(c.version, options.version);
    EXPECT_EQ(c.summary, options.conflicts.summary);
    EXPECT_EQ(c.examples, options.conflicts.examples);
    EXPECT_EQ(shown(c.report), shown(options.report));
  }
}

TEST(ParseOptions, AnUnknownOptionIsNamedAsTyped) {
  struct Case {
    std::vector<std::string> args;
    const char* shown;
  };
  // A bad letter in a cluster is named alone with its own dash, so "-sx" gives "-x", while a long
  // option keeps its "=1". A preceding "-h" does not stop the parse before "-q" is rejected.
  const Case kCases[] = {
      {{"--foo"}, "--foo"},
      {{"--foo=1", "g.output"}, "--foo=1"},
      {{"-x"}, "-x"},
      {{"-sx", "g.output"}, "-x"},
      {{"-xs"}, "-x"},
      {{"-s", "--help=1"}, "--help=1"},
      {{"-h", "-q"}, "-q"},
      {{"---"}, "---"},
      {{"g.output", "--foo"}, "--foo"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    EXPECT_EQ("lrexplain: unknown option '" + std::string(c.shown) + "'\nTry 'lrexplain --help'.\n",
              fatal_message([&] { parse(args); }));
  }
}

// An empty file name, as an unset variable of a script gives, would read as no file at all.
TEST(ParseOptions, AnEmptyFileNameIsAnError) {
  struct Case {
    std::vector<std::string> args;
    const char* shown;
  };
  // The message names the option without "=" or the rest of its cluster, and leaves an
  // abbreviation such as "--gram" unexpanded.
  const Case kCases[] = {
      {{"--expect-conflicts", "", "g.output"}, "--expect-conflicts"},
      {{"--write-expected=", "g.output"}, "--write-expected"},
      {{"-g", "", "g.output"}, "-g"},
      {{"-sg", "", "g.output"}, "-g"},
      {{"--gram=", "g.output"}, "--gram"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    EXPECT_EQ("lrexplain: option '" + std::string(c.shown) +
                  "' needs a file name, and it is empty\nTry 'lrexplain --help'.\n",
              fatal_message([&] { parse(args); }));
  }
}

TEST(ParseOptions, ASecondOperandIsAnError) {
  struct Case {
    std::vector<std::string> args;
    const char* extra;
  };
  // After "--", "-e" counts as an operand, and so does a lone "-".
  const Case kCases[] = {
      {{"a.output", "b.output"}, "b.output"},
      {{"-e", "a.output", "-s", "b.output"}, "b.output"},
      {{"a.output", "--", "-e"}, "-e"},
      {{"--", "a.output", "-"}, "-"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    EXPECT_EQ("lrexplain: extra operand '" + std::string(c.extra) + "'\nTry 'lrexplain --help'.\n",
              fatal_message([&] { parse(args); }));
  }
}

// getopt keeps its place between calls; every run starts afresh.
TEST(ParseOptions, ASecondRunStartsAfresh) {
  // This parse fails in the middle of a cluster, after "-s" was taken, so a kept position or flag
  // would show in the next result.
  std::vector<std::string> failing{"-sx"};
  EXPECT_NE("", fatal_message([&] { parse(failing); }));
  std::vector<std::string> args{"-e", "g.output"};
  Options options = parse(args);
  EXPECT_FALSE(options.conflicts.summary);
  EXPECT_TRUE(options.conflicts.examples);
  EXPECT_STREQ("g.output", options.report);
}

}  // namespace
}  // namespace lrexplain

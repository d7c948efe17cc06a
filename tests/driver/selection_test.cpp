// --state, --token and --id: a selection covers its conflicts only, in every format, keeps the
// ids of the whole run, and a value that matches no conflict ends the run with a message.
#include "driver/selection.h"

#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

const std::string kStatements = LREXPLAIN_EXAMPLES "/statements-3.8.output";
// Reduce/reduce conflicts over 4 and 5 tokens in states 4 and 11, on the same rules (so that
// the second state's ids count the first's), and 3 shift/reduce conflicts in each of states 19
// to 21.
const std::string kReport =
    LREXPLAIN_SOURCE_DIR "/tests/cases/select-state-token-and-id/report.output";

using Outcome = testing::RunOutcome;

Outcome run_with(std::vector<std::string> args) { return testing::run_in_process(std::move(args)); }

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& line : lines_of(text)) {
    if (line.find(part) != std::string::npos) found.push_back(line);
  }
  return found;
}

std::string id_of(const std::string& json_line) {
  std::size_t from = json_line.find("\"id\":\"") + 6;
  return json_line.substr(from, json_line.find('"', from) - from);
}

TEST(Selection, StateWithExamplesCoversThatStateAlone) {
  Outcome all = run_with({"-e", kReport});
  Outcome one = run_with({"--state", "11", "-e", kReport});
  ASSERT_EQ(0, one.status) << one.err;
  std::vector<std::string> banners = lines_with(one.out, "conflict in state");
  EXPECT_EQ(5u, banners.size());
  for (const std::string& line : banners) EXPECT_NE(std::string::npos, line.find("state 11 "));
  // The state's part of the whole run, byte for byte: from its first banner to the next
  // state's.
  std::size_t from = all.out.find("conflict in state 11 ");
  from = all.out.rfind("*****", from);
  from = all.out.rfind('\n', from - 1) + 1;
  std::size_t to = all.out.find("conflict in state 19 ");
  to = all.out.rfind('\n', all.out.rfind("*****", to)) + 1;
  EXPECT_EQ(all.out.substr(from, to - from), one.out);
}

TEST(Selection, IdGivesThatConflictInEachFormat) {
  std::vector<std::string> json = lines_of(run_with({"--format=json", kReport}).out);
  // A conflict whose key an earlier conflict of another state has: its id counts them.
  std::string repeated;
  for (const std::string& line : json) {
    if (repeated.empty() && id_of(line).find("-2") != std::string::npos) repeated = line;
  }
  ASSERT_FALSE(repeated.empty());
  ASSERT_EQ(18u, json.size());
  for (const std::string& line : {json[0], repeated, json[17]}) {
    std::string id = id_of(line);
    SCOPED_TRACE(id);
    Outcome one = run_with({"--format=json", "--id", id, kReport});
    EXPECT_EQ(line + "\n", one.out);
    std::string state = line.substr(line.find("\"state\":") + 8);
    state = state.substr(0, state.find(','));
    Outcome gcc = run_with({"--format=gcc", "--id", id, kReport});
    std::vector<std::string> warnings = lines_with(gcc.out, "warning:");
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("[state " + state + "]"));
    Outcome text = run_with({"--id", id, kReport});
    std::vector<std::string> banners = lines_with(text.out, "conflict in state");
    ASSERT_EQ(1u, banners.size());
    EXPECT_NE(std::string::npos, banners[0].find("state " + state + " "));
  }
}

TEST(Selection, ValuesThatMatchNothingAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case kCases[] = {
      {{"--state", "999"}, "lrexplain: no conflict matches --state 999\n"},
      {{"--token", "+", "--state", "4,15,77"},
       "lrexplain: no conflict matches --state 77, --token +\n"},
      {{"--id", "sr-000000000000"}, "lrexplain: no conflict matches --id sr-000000000000\n"},
      // Each value matches a conflict, but no conflict matches both.
      {{"--state", "4", "--token", "ELSE"},
       "lrexplain: no conflict matches --state 4, --token ELSE together\n"},
      {{"--state", "4x"},
       "lrexplain: --state takes state numbers separated by commas, not '4x'\n"
       "Try 'lrexplain --help'.\n"},
      {{"--state", "4,"},
       "lrexplain: --state takes state numbers separated by commas, not '4,'\n"
       "Try 'lrexplain --help'.\n"},
      {{"--state", "4", "--write-expected", "-"},
       "lrexplain: --state, --token and --id do not go with --expect-conflicts or "
       "--write-expected\nTry 'lrexplain --help'.\n"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> args = c.args;
    SCOPED_TRACE(args[0] + " " + args[1]);
    args.push_back(kStatements);
    Outcome outcome = run_with(args);
    EXPECT_EQ(1, outcome.status);
    EXPECT_EQ(c.err, outcome.err);
    EXPECT_EQ("", outcome.out);
  }
}

}  // namespace
}  // namespace lrexplain

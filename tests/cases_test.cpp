// Runs the real lrexplain on every folder of tests/cases (report.output, the expected stdout,
// stderr and status, and optionally args: one argument a line instead of report.output), and
// on the reports of the shared corpus, whose expected outcome is checked by rule.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/chain_check.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a case folder without a stderr file
// expects no messages.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when a signal ended the process
};

// Runs lrexplain with the arguments in the folder, stdout and stderr into files in `keep`
// (stdout into `out_to` instead, when given).
Outcome run_lrexplain(const fs::path& folder, const std::vector<std::string>& args,
                      const fs::path& keep, const fs::path& out_to = {}) {
  // The directory is made before the fork, since the child opens its output files there and has no
  // way to report a failure except its status.
  fs::create_directories(keep);
  fs::path out_path = out_to.empty() ? keep / "stdout" : out_to;
  fs::path err_path = keep / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    // From here relative paths resolve in the case folder, which lets a case name its report
    // simply "report.output". The output paths must therefore be absolute.
    if (chdir(folder.c_str()) != 0) _exit(127);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // An empty standard input keeps the program from waiting on the terminal of the test run.
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // The first entry is the program name by convention. execv wants non-const pointers and a null
    // at the end; the strings in args outlive the call because the child has its own copy of them.
    std::vector<char*> argv{const_cast<char*>(LREXPLAIN_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(LREXPLAIN_BINARY, argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stdio buffers inherited from the
    // test process, which would otherwise run or be flushed twice.
    _exit(127);
  }
  int wait_status = 0;
  // Waiting first means both files are complete when they are read below.
  waitpid(pid, &wait_status, 0);
  Outcome outcome;
  // A target given by the caller may be a device such as /dev/full, so it is not read back and out
  // stays empty.
  if (out_to.empty()) outcome.out = read_file(out_path);
  outcome.err = read_file(err_path);
  if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
  return outcome;
}

std::vector<std::string> case_arguments(const fs::path& folder) {
  if (!fs::exists(folder / "args")) return {"report.output"};
  std::vector<std::string> args;
  std::istringstream lines(read_file(folder / "args"));
  // Each line is one argument, spaces included, and a blank line passes an empty argument.
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

std::vector<std::string> folders_in(const fs::path& root) {
  std::vector<std::string> names;
  // A missing root yields an empty list, where directory_iterator would throw.
  if (!fs::is_directory(root)) return names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting gives the tests the same order on each machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  for (char& c : name) {
    // GoogleTest accepts only letters, digits and underscores here, so "legacy/a-b" becomes
    // "legacy_a_b". Two folders that differ just in such characters would clash within one suite.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

const fs::path kCases = LREXPLAIN_CASES;
const fs::path kCorpus = LREXPLAIN_CORPUS;
// Absolute, because the child changes directory before it opens its output files below this path.
const fs::path kActual = fs::current_path() / "case-output";

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, MatchesExpectedOutput) {
  fs::path folder = kCases / GetParam();
  fs::path keep = kActual / GetParam();
  Outcome outcome = run_lrexplain(folder, case_arguments(folder), keep);
  std::string hint = "diff -u " + (folder / "stdout").string() + " " + (keep / "stdout").string();
  EXPECT_EQ(read_file(folder / "stdout"), outcome.out) << hint;
  EXPECT_EQ(read_file(folder / "stderr"), outcome.err)
      << "diff -u " << (folder / "stderr") << " " << (keep / "stderr");
  // stoi ignores the line feed after the number, but throws when the status file is missing or
  // empty.
  EXPECT_EQ(std::stoi(read_file(folder / "status")), outcome.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(folders_in(kCases)),
                         test_name);

TEST(Run, AFailedWriteToStandardOutputFailsTheRun) {
  // Climbs two levels from the cases folder, so tests/cases leads to the examples folder beside
  // tests.
  fs::path folder = fs::path(LREXPLAIN_CASES).parent_path().parent_path() / "examples";
  // On Linux, writes to /dev/full fail with "no space left", which provokes the write error
  // without filling a disk.
  Outcome outcome =
      run_lrexplain(folder, {"statements.output"}, kActual / "write-error", "/dev/full");
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("Could not write to standard output\n", outcome.err);
}

// A report with more symbols than the relation tables can hold in memory ends with a message,
// before any table is filled.
TEST(Run, RelationsTooLargeForMemoryRunOutOfMemory) {
  fs::path folder = kActual / "too-many-symbols";
  fs::create_directories(folder);
  {
    std::ofstream report(folder / "report.output");
    report << "Grammar\nrule 1 s -> t0\n\nTerminals\n\n";
    for (int t = 0; t < 300000; ++t) report << 't' << t << "\n";
    report << "\nNonterminals\n\ns\n\nstate 0\n";
  }
  Outcome outcome = run_lrexplain(folder, {"report.output"}, folder / "actual");
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("Out of memory\n", outcome.err);
  EXPECT_EQ("", outcome.out);
}

// The number of conflicts a report holds: bracketed reduce lines for a token that has an
// earlier shift or reduce line in the same state.
int count_conflicts(const std::string& report) {
  std::istringstream lines(report);
  std::set<std::string> acted;
  int conflicts = 0;
  for (std::string line; std::getline(lines, line);) {
    // Actions belong to one state, so the tokens seen are forgotten at each state line.
    if (line.rfind("state", 0) == 0) acted.clear();
    std::istringstream words(line);
    std::string token;
    words >> token;
    std::size_t reduce = line.find("reduce using rule");
    bool shift = line.find("shift, and go to state") != std::string::npos;
    if (reduce != std::string::npos && reduce > 0 && line[reduce - 1] == '[') {
      // A bracketed line is counted but not added to the set. A shift on ELSE followed by two
      // bracketed reduces on ELSE gives 2; a bracketed reduce with no earlier action for its token
      // gives 0. The scanner's record_reduce follows the same rule, and the two must stay in step.
      conflicts += acted.count(token) ? 1 : 0;
    } else if (shift || reduce != std::string::npos) {
      acted.insert(token);
    }
  }
  return conflicts;
}

int count_banners(const std::string& out) {
  int banners = 0;
  // The line feed in the pattern ties a match to the end of a row of asterisks, so a longer row
  // still counts once.
  for (std::size_t at = out.find("*****\n"); at != std::string::npos;
       at = out.find("*****\n", at + 1)) {
    ++banners;
  }
  return banners;
}

std::vector<std::string> corpus_reports(const std::string& set) {
  std::vector<std::string> reports;
  for (const std::string& name : folders_in(kCorpus / set)) {
    // The names keep their set, as in "legacy/name", since they serve both as test parameters and
    // as paths below the corpus and output folders.
    if (fs::exists(kCorpus / set / name / "report.output")) reports.push_back(set + "/" + name);
  }
  return reports;
}

class CorpusReport : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReport, ExplainsEveryConflict) {
  fs::path folder = kCorpus / GetParam();
  Outcome outcome = run_lrexplain(folder, {"report.output"}, kActual / "corpus" / GetParam());
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("", outcome.err);
  std::string report = read_file(folder / "report.output");
  // Compares two independent counts, one taken from the report's text and one from the printed
  // banners, so a conflict that is skipped or explained twice shows up.
  EXPECT_EQ(count_conflicts(report), count_banners(outcome.out));
  std::vector<std::string> problems = lrexplain::testing::check_explanations(report, outcome.out);
  // The streamed text is evaluated only when the expectation fails, so problems[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems[0];
}

std::vector<std::string> corpus_with_conflict_reports() {
  std::vector<std::string> reports = corpus_reports("legacy");
  std::vector<std::string> random = corpus_reports("random");
  reports.insert(reports.end(), random.begin(), random.end());
  return reports;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReport, ::testing::ValuesIn(corpus_with_conflict_reports()),
                         test_name);

// Reports found in the wild, some in layouts lrexplain does not read: they end with their
// explanations or with one of lrexplain's messages, never a crash.
class FoundReport : public ::testing::TestWithParam<std::string> {};

bool is_known_message(const std::string& err) {
  // Messages that quote the report are cut just before the quoted text, so the comparison does not
  // depend on the report. A new fatal message that these reports can trigger has to be added here.
  static const char* const kPrefixes[] = {
      "Is this a valid bison -v output file?\n", "Expected another rule?\n",
      "Could not get rule number from rule line [", "Failed to look up ",
      "Action type is known for shift?!\n", "Action type is known for reduce?!\n",
      "Could not read rule number from reduce line [", "Could not read rule number from line [",
      "Could not read nonterminal from reduce line [", "Unexpected error scanning shift token in ["};
  for (const char* prefix : kPrefixes) {
    if (err.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

TEST_P(FoundReport, EndsWithExplanationsOrAMessage) {
  fs::path folder = kCorpus / GetParam();
  Outcome outcome = run_lrexplain(folder, {"report.output"}, kActual / "corpus" / GetParam());
  // A run ended by a signal has status -1 and one that could not start has 127, so both fail here.
  ASSERT_TRUE(outcome.status == 0 || outcome.status == 1) << outcome.status;
  if (outcome.status == 1) {
    EXPECT_TRUE(is_known_message(outcome.err)) << outcome.err;
  }
}

// These reports get the looser test because the strict one demands status 0 and an explanation for
// each conflict.
INSTANTIATE_TEST_SUITE_P(Corpus, FoundReport, ::testing::ValuesIn(corpus_reports("legacy-found")),
                         test_name);

}  // namespace

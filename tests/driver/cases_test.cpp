// Runs the real lrexplain on every folder of tests/cases (report.output, the expected stdout,
// stderr and status, and optionally args: one argument a line instead of report.output, and
// stdin: what standard input holds, empty when absent), and on the reports of the shared
// corpus, whose expected outcome is checked by rule.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/chain_check.h"
#include "testing/files.h"
#include "testing/messages.h"
#include "testing/summary_lines.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::or_corpus_absent;
using lrexplain::testing::read_file;

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when a signal ended the process
};

// Runs lrexplain with the arguments in the folder, stdout and stderr into files in `keep`
// (stdout into `out_to` instead, when given), standard input from `in_from`, and with no file
// written past `file_size_limit` bytes (a write past it fails, as on a full disk).
Outcome run_lrexplain(const fs::path& folder, const std::vector<std::string>& args,
                      const fs::path& keep, const fs::path& out_to = {},
                      const fs::path& in_from = "/dev/null",
                      rlim_t file_size_limit = RLIM_INFINITY) {
  fs::create_directories(keep);
  fs::path out_path = out_to.empty() ? keep / "stdout" : out_to;
  fs::path err_path = keep / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int in = open(in_from.c_str(), O_RDONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (file_size_limit != RLIM_INFINITY) {
      rlimit limit{file_size_limit, file_size_limit};
      signal(SIGXFSZ, SIG_IGN);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    std::vector<char*> argv{const_cast<char*>(LREXPLAIN_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(LREXPLAIN_BINARY, argv.data());
    _exit(127);
  }
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  Outcome outcome;
  if (out_to.empty()) outcome.out = read_file(out_path);
  outcome.err = read_file(err_path);
  if (WIFEXITED(wait_status)) outcome.status = WEXITSTATUS(wait_status);
  return outcome;
}

std::vector<std::string> case_arguments(const fs::path& folder) {
  if (!fs::exists(folder / "args")) return {"report.output"};
  std::vector<std::string> args;
  std::istringstream lines(read_file(folder / "args"));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

std::vector<std::string> folders_in(const fs::path& root) {
  std::vector<std::string> names;
  if (!fs::is_directory(root)) return names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const auto test_name = lrexplain::testing::param_name;

const fs::path kCases = LREXPLAIN_CASES;
const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kActual = fs::current_path() / "case-output";

class Case : public ::testing::TestWithParam<std::string> {};

TEST_P(Case, MatchesExpectedOutput) {
  fs::path folder = kCases / GetParam();
  // A case whose output says what Bison finds on an edited grammar needs Bison 3.8.
  if (fs::exists(folder / "needs-bison") &&
      std::system("bison --version 2>/dev/null | grep -q ') 3\\.8'") != 0)
    GTEST_SKIP() << "needs Bison 3.8 on PATH";
  fs::path keep = kActual / GetParam();
  fs::path in_from = fs::exists(folder / "stdin") ? folder / "stdin" : fs::path("/dev/null");
  Outcome outcome = run_lrexplain(folder, case_arguments(folder), keep, {}, in_from);
  std::string hint = "diff -u " + (folder / "stdout").string() + " " + (keep / "stdout").string();
  EXPECT_EQ(read_file(folder / "stdout"), outcome.out) << hint;
  EXPECT_EQ(read_file(folder / "stderr"), outcome.err)
      << "diff -u " << (folder / "stderr") << " " << (keep / "stderr");
  EXPECT_EQ(std::stoi(read_file(folder / "status")), outcome.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, Case, ::testing::ValuesIn(folders_in(kCases)), test_name);

// The version is the one of CMake's project(), set there alone.
TEST(Run, VersionIsTheProjectVersion) {
  for (const char* option : {"-V", "--version"}) {
    SCOPED_TRACE(option);
    Outcome outcome = run_lrexplain(kCases, {option}, kActual / "version");
    EXPECT_EQ(0, outcome.status);
    EXPECT_EQ("lrexplain " LREXPLAIN_VERSION "\n", outcome.out);
    EXPECT_EQ("", outcome.err);
  }
}

TEST(Run, AFailedWriteToStandardOutputFailsTheRun) {
  fs::path folder = fs::path(LREXPLAIN_CASES).parent_path().parent_path() / "examples";
  Outcome outcome =
      run_lrexplain(folder, {"statements.output"}, kActual / "write-error", "/dev/full");
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ("Could not write to standard output\n", outcome.err);
}

// The statements example's report, grammar and a list in a fresh folder; returns the folder.
fs::path statements_folder(const std::string& name) {
  fs::path examples = fs::path(LREXPLAIN_SOURCE_DIR) / "examples";
  fs::path folder = kActual / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(examples / "statements.output", folder / "report.output");
  fs::copy_file(examples / "statements.y", folder / "grammar.y");
  lrexplain::testing::write_file(folder / "old.list", "sr-0123456789ab  # the old list\n");
  return folder;
}

// Every file of the folder with a hash of what it holds (of "-> TARGET" for a symbolic link),
// short enough to read in a failure.
std::map<std::string, std::size_t> folder_files(const fs::path& folder) {
  std::map<std::string, std::size_t> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename();
    files[name] = std::hash<std::string>()(entry.is_symlink()
                                               ? "-> " + fs::read_symlink(entry.path()).string()
                                               : read_file(entry.path()));
  }
  return files;
}

// The list is never written over a file that the run reads, whatever name reaches it; the run
// says so and changes nothing.
TEST(WriteExpected, RefusesToWriteOverAnInput) {
  struct Refusal {
    std::vector<std::string> args;
    const char* list;
    const char* in_from;
  };
  const Refusal kRefusals[] = {
      {{"--write-expected", "report.output", "report.output"}, "report.output", "/dev/null"},
      {{"-g", "grammar.y", "--write-expected", "grammar.y", "report.output"},
       "grammar.y",
       "/dev/null"},
      {{"--write-expected", "hard.output", "report.output"}, "hard.output", "/dev/null"},
      {{"-g", "grammar.y", "--write-expected", "soft.y", "report.output"}, "soft.y", "/dev/null"},
      {{"--expect-conflicts", "old.list", "--write-expected", "old.list", "report.output"},
       "old.list",
       "/dev/null"},
      {{"--write-expected", "report.output", "-"}, "report.output", "report.output"},
  };
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    fs::path folder = statements_folder("write-over-input");
    fs::create_hard_link(folder / "report.output", folder / "hard.output");
    fs::create_symlink("grammar.y", folder / "soft.y");
    std::map<std::string, std::size_t> before = folder_files(folder);
    fs::path in_from = c.in_from[0] == '/' ? fs::path(c.in_from) : folder / c.in_from;
    Outcome outcome =
        run_lrexplain(folder, c.args, kActual / "write-over-input-output", {}, in_from);
    EXPECT_EQ(1, outcome.status);
    EXPECT_EQ("lrexplain: " + std::string(c.list) +
                  " is a file that this run reads; the list is not written over it\n",
              outcome.err);
    EXPECT_EQ("", outcome.out);
    EXPECT_EQ(before, folder_files(folder));
  }
}

// A write that fails (a file-size limit, a full device behind a link) ends the run with the
// message and leaves the old list whole and no other file behind; a write that succeeds replaces
// the file a link names, with the old file's permissions, and the link stays.
TEST(WriteExpected, ReplacesTheOldListOnlyOnceWrittenWhole) {
  fs::path folder = statements_folder("write-cut-short");
  fs::create_symlink("/dev/full", folder / "full.list");
  std::map<std::string, std::size_t> before = folder_files(folder);
  struct Failure {
    const char* list;
    rlim_t file_size_limit;
  };
  for (const Failure& c : {Failure{"old.list", 200}, Failure{"full.list", RLIM_INFINITY}}) {
    SCOPED_TRACE(c.list);
    Outcome outcome =
        run_lrexplain(folder, {"--write-expected", c.list, "report.output"},
                      kActual / "write-cut-short-output", {}, "/dev/null", c.file_size_limit);
    EXPECT_EQ(1, outcome.status);
    EXPECT_EQ("lrexplain: cannot write the expected conflicts to " + std::string(c.list) + "\n",
              outcome.err);
    EXPECT_EQ(before, folder_files(folder));
  }
  fs::create_symlink("old.list", folder / "link.list");
  fs::permissions(folder / "old.list",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Outcome outcome = run_lrexplain(folder, {"--write-expected", "link.list", "report.output"},
                                  kActual / "write-cut-short-output");
  EXPECT_EQ(0, outcome.status);
  EXPECT_EQ("", outcome.err);
  EXPECT_TRUE(fs::is_symlink(folder / "link.list"));
  EXPECT_EQ(0,
            read_file(folder / "old.list").rfind("# The conflicts expected in report.output", 0));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
            fs::status(folder / "old.list").permissions());
  before.erase("full.list");
  EXPECT_EQ(before.size() + 2, folder_files(folder).size());  // the links, and nothing else
}

// A check that fails while standard output cannot be written says both, its own message first.
TEST(Run, AFailedCheckWhoseListingIsLostSaysSo) {
  fs::path folder = statements_folder("check-write-error");
  Outcome outcome = run_lrexplain(folder, {"--expect-conflicts", "old.list", "report.output"},
                                  kActual / "check-write-error-output", "/dev/full");
  EXPECT_EQ(1, outcome.status);
  EXPECT_EQ(
      "lrexplain: the conflicts differ from those of old.list: 5 new, 1 gone\n"
      "Could not write to standard output\n",
      outcome.err);
}

// A report read from a pipe, which cannot be rewound, named as /dev/stdin or as "-", is
// explained as the same file is.
TEST(Run, ReadsAReportFromAPipe) {
  fs::path cases = kCases;
  for (const char* name :
       {"bison38-dangling-else-with-bullet-dots", "shift-reduce-through-adjacency"}) {
    for (const char* path : {"/dev/stdin", "-"}) {
      SCOPED_TRACE(std::string(name) + " " + path);
      fs::path folder = kActual / "pipe" / name;
      fs::create_directories(folder);
      std::string command = "cat '" + (cases / name / "report.output").string() + "' | '" +
                            LREXPLAIN_BINARY + "' " + path + " > '" + (folder / "stdout").string() +
                            "' 2> '" + (folder / "stderr").string() + "'";
      EXPECT_EQ(0, std::system(command.c_str()));
      EXPECT_EQ(read_file(cases / name / "stdout"), read_file(folder / "stdout"));
      EXPECT_EQ("", read_file(folder / "stderr"));
    }
  }
}

// A report whose rules use more symbols than the relation tables can hold in memory ends with
// a message at its first conflict, before any table is filled; the same symbols declared but in
// no rule take no room, and a report without a conflict builds no table at all.
TEST(Run, RelationsTooLargeForMemoryRunOutOfMemory) {
  struct Sized {
    const char* name;
    bool in_rules;
    bool conflict;
    int status;
    const char* err;
  };
  const Sized kSized[] = {
      {"too-many-symbols", true, true, 1, "Out of memory\n"},
      {"unused-symbols", false, true, 0,
       "Wierd shift/reduce conflict on [s] which can't reduce to the empty string (rule 1)\n"},
      {"too-many-symbols-no-conflict", true, false, 0, ""},
  };
  for (const Sized& c : kSized) {
    SCOPED_TRACE(c.name);
    fs::path folder = kActual / c.name;
    fs::create_directories(folder);
    {
      std::ofstream report(folder / "report.output");
      report << "Grammar\n";
      for (int t = 0; t < (c.in_rules ? 300000 : 1); ++t) {
        report << "rule " << t + 1 << " s -> t" << t << "\n";
      }
      report << "\nTerminals\n\n";
      for (int t = 0; t < 300000; ++t) report << 't' << t << "\n";
      report << "\nNonterminals\n\ns\n\nstate 0\n";
      if (c.conflict) {
        report << "\n    t0\tshift, and go to state 1\n\n    t0\t[reduce using rule 1 (s)]\n";
      }
    }
    Outcome outcome = run_lrexplain(folder, {"report.output"}, folder / "actual");
    EXPECT_EQ(c.status, outcome.status);
    EXPECT_EQ(c.err, outcome.err);
    if (c.status != 0 || !c.conflict) {
      EXPECT_EQ("", outcome.out);
    }
  }
}

// Bison's report of a dangling else with `unused` declared tokens that no rule uses, and with
// `used` more tokens that each make a statement of their own.
fs::path dangling_else_report(const fs::path& folder, int unused, int used) {
  fs::create_directories(folder);
  {
    std::ofstream grammar(folder / "grammar.y");
    grammar << "%token IF THEN ELSE Y";
    for (int t = 0; t < unused + used; ++t) grammar << " U" << t;
    grammar << "\n%%\ns: stmt ;\nstmt: Y | IF Y THEN stmt | IF Y THEN stmt ELSE stmt";
    for (int t = unused; t < unused + used; ++t) grammar << " | U" << t;
    grammar << " ;\n";
  }
  std::string command = "cd '" + folder.string() +
                        "' && bison -v --report-file=report.output -o grammar.tab.c grammar.y "
                        "2>/dev/null";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
  return folder / "report.output";
}

// Under a limit of 300 MB of address space, 12,000 declared tokens that no rule uses change
// nothing (they once took 20 bytes a pair, 2.9 GB), while 14,000 that the rules use still need
// more than the limit (the bits of the relations take about two bytes a pair).
TEST(Run, UnusedTokensTakeNoRoomUnderAMemoryLimit) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bison here";
  fs::path folder = kActual / "memory-limit";
  auto limited = [&](const fs::path& report, const char* name) {
    std::string command = "ulimit -v 300000 && '" + std::string(LREXPLAIN_BINARY) + "' '" +
                          report.string() + "' > '" + (folder / name).string() + ".out' 2> '" +
                          (folder / name).string() + ".err'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  fs::path plain = dangling_else_report(folder / "plain", 0, 0);
  fs::path unused = dangling_else_report(folder / "unused", 12000, 0);
  fs::path used = dangling_else_report(folder / "used", 0, 14000);
  ASSERT_EQ(0, limited(plain, "plain"));
  EXPECT_EQ(0, limited(unused, "unused"));
  EXPECT_EQ("", read_file(folder / "unused.err"));
  EXPECT_EQ(read_file(folder / "plain.out"), read_file(folder / "unused.out"));
  EXPECT_EQ(1, limited(used, "used"));
  EXPECT_EQ("Out of memory\n", read_file(folder / "used.err"));
}

int count_banners(const std::string& out) {
  int banners = 0;
  for (std::size_t at = out.find("*****\n"); at != std::string::npos;
       at = out.find("*****\n", at + 1)) {
    ++banners;
  }
  return banners;
}

// The text of `line` from `at` up to the first `end` after it, and `at` moved past `end`; ""
// and `at` at npos when `end` is not there.
std::string until(const std::string& line, std::size_t& at, const std::string& end) {
  std::size_t found = at == std::string::npos ? at : line.find(end, at);
  std::string piece = found == std::string::npos ? "" : line.substr(at, found - at);
  at = found == std::string::npos ? found : found + end.size();
  return piece;
}

// The summary line that stands for one explanation: its kind, state, token, nonterminals and
// rule numbers, read from the explanation's first lines.
std::string summary_line_of(const std::string& explanation) {
  std::istringstream lines(explanation);
  std::string header, empty, first, second;
  std::getline(lines, header) && std::getline(lines, empty) && std::getline(lines, first) &&
      std::getline(lines, second);
  std::size_t at = header.find(" state ");
  at = at == std::string::npos ? at : at + 7;
  std::string state = until(header, at, " when [");
  std::string token = until(header, at, "] follows [");
  if (header.rfind("Shift/reduce conflict", 0) == 0) {
    std::string reduced = until(header, at, "] :");
    std::size_t rule_at = first.find(" using rule ");
    rule_at = rule_at == std::string::npos ? rule_at : rule_at + 12;
    std::string rule = until(first, rule_at, " (");
    return "state " + state + ": shift/reduce on [" + token + "]: shift, or reduce using rule " +
           rule + " (" + reduced + "); the parser shifts";
  }
  std::string bracketed = until(header, at, "] or [");
  std::string recorded = until(header, at, "] :");
  std::size_t first_at = 0;
  std::size_t second_at = 0;
  until(first, first_at, "(");
  until(second, second_at, "(");
  std::string rule1 = until(first, first_at, ")");
  std::string rule2 = until(second, second_at, ")");
  rule1.erase(0, rule1.find_first_not_of(' '));
  rule2.erase(0, rule2.find_first_not_of(' '));
  return "state " + state + ": reduce/reduce on [" + token + "]: rule " + rule1 + " (" + bracketed +
         ") or rule " + rule2 + " (" + recorded + "); the parser reduces using rule " + rule2;
}

// The summary's lines without the kind of fix at their end ("; fix: %prec"), which the
// explanations do not show.
std::string without_fix_words(const std::string& summary) {
  std::istringstream lines(summary);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    for (const char* word :
         {"; fix: precedence", "; fix: %prec", "; fix: %expect", "; fix: %expect-rr"}) {
      if (line.ends_with(word)) line.erase(line.size() - std::strlen(word));
    }
    out += line + "\n";
  }
  return out;
}

// The lines of the text, those of each state in one order (a line of several tokens puts its
// later tokens before those of another line), the states as they come; the totals last.
std::string by_state(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  lines = lrexplain::testing::lines_per_token(lines);
  auto state_of = [](const std::string& line) {
    return line.starts_with("state ") ? std::atoi(line.c_str() + 6) : INT_MAX;
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    return state_of(a) < state_of(b) || (state_of(a) == state_of(b) && a < b);
  });
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// The summary of the same report: one line per explanation (a line of several tokens read as
// one per token), of their kind, state by state in their order, then the totals; the same
// messages and status as the run that explains.
void expect_summary_matches(const fs::path& report, const fs::path& keep,
                            const std::string& explained) {
  Outcome summary = run_lrexplain(report.parent_path(), {"--summary", report.filename().string()},
                                  keep / "summary");
  EXPECT_EQ(0, summary.status) << report;
  EXPECT_EQ("", summary.err) << report;
  const std::string kBanner(70, '*');
  std::string expected;
  int shift_reduce = 0;
  int reduce_reduce = 0;
  for (std::size_t at = explained.find(kBanner + "\n"); at != std::string::npos;) {
    std::size_t next = explained.find(kBanner + "\n", at + 1);
    std::size_t start = at + kBanner.size() + 1;
    std::string line = summary_line_of(explained.substr(start, next - start));
    ++(line.find(": shift/reduce on [") != std::string::npos ? shift_reduce : reduce_reduce);
    expected += line + "\n";
    at = next;
  }
  expected += std::to_string(shift_reduce) + " shift/reduce, " + std::to_string(reduce_reduce) +
              " reduce/reduce\n";
  EXPECT_EQ(by_state(expected), by_state(without_fix_words(summary.out))) << report;
}

// Runs lrexplain on a report that it must explain whole: status 0, nothing on standard error,
// one explanation per conflict, every chain a real chain of the grammar, and a summary of one
// line per explanation. Returns the output.
std::string expect_explained(const fs::path& report, const fs::path& keep) {
  Outcome outcome = run_lrexplain(report.parent_path(), {report.filename().string()}, keep);
  EXPECT_EQ(0, outcome.status) << report;
  EXPECT_EQ("", outcome.err) << report;
  std::string text = read_file(report);
  EXPECT_EQ(lrexplain::testing::count_conflicts(text), count_banners(outcome.out)) << report;
  std::vector<std::string> problems = lrexplain::testing::check_explanations(text, outcome.out);
  EXPECT_TRUE(problems.empty()) << report << ": " << problems.size()
                                << " problems, the first: " << problems[0];
  expect_summary_matches(report, keep, outcome.out);
  return outcome.out;
}

const fs::path kShared = kCorpus.parent_path();

std::vector<std::string> corpus_reports(const std::string& set) {
  std::vector<std::string> reports;
  for (const std::string& name : folders_in(kCorpus / set)) {
    fs::path folder = kCorpus / set / name;
    if (fs::exists(folder / "report.output") || fs::exists(folder / "report.output.gz")) {
      reports.push_back(set + "/" + name);
    }
  }
  return reports;
}

class CorpusReport : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusReport, ExplainsEveryConflict) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  fs::path folder = kCorpus / GetParam();
  fs::path keep = kActual / "corpus" / GetParam();
  fs::path report = folder / "report.output";
  if (!fs::exists(report)) {  // the largest reports are kept compressed
    fs::create_directories(keep);
    report = keep / "report.output";
    std::string command =
        "gunzip -c '" + (folder / "report.output.gz").string() + "' > '" + report.string() + "'";
    ASSERT_EQ(0, std::system(command.c_str())) << command;
  }
  expect_explained(report, keep);
}

std::vector<std::string> corpus_with_conflict_reports() {
  std::vector<std::string> reports;
  for (const char* set : {"legacy", "random", "modern-real"}) {
    std::vector<std::string> more = corpus_reports(set);
    reports.insert(reports.end(), more.begin(), more.end());
  }
  return reports;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusReport,
                         ::testing::ValuesIn(or_corpus_absent(corpus_with_conflict_reports())),
                         test_name);

// Bison 1.35 writes the same states as 1.28 with another grammar section: the explanations
// must not differ by a byte.
class NumberedRuleReport : public ::testing::TestWithParam<std::string> {};

TEST_P(NumberedRuleReport, ExplainsAsTheOlderLayoutDoes) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  fs::path folder = kCorpus / GetParam();
  fs::path keep = kActual / "corpus-1.35" / GetParam();
  std::string numbered = expect_explained(folder / "report-1.35.output", keep / "1.35");
  std::string old = expect_explained(folder / "report.output", keep / "1.28");
  EXPECT_EQ(old, numbered);
}

INSTANTIATE_TEST_SUITE_P(Corpus, NumberedRuleReport,
                         ::testing::ValuesIn(or_corpus_absent(corpus_reports("legacy"))),
                         test_name);

// The reports that Bison 3.8.2 wrote for the research samples.
std::vector<std::string> modern_samples() {
  std::vector<std::string> names;
  fs::path folder = kShared / "research" / "modern-samples";
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".output") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ModernSample : public ::testing::TestWithParam<std::string> {};

TEST_P(ModernSample, ExplainsEveryConflict) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kShared / "research" / "modern-samples");
  expect_explained(kShared / "research" / "modern-samples" / (GetParam() + ".output"),
                   kActual / "modern-samples" / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Research, ModernSample,
                         ::testing::ValuesIn(or_corpus_absent(modern_samples())), test_name);

// Fresh reports of the grammars in tests/grammars from the Bison on this machine, in the C and
// the UTF-8 locale, plain and with every report option: each of the other three explains as the
// plain report in the C locale does. A test per grammar and report, so that the slow ones run
// side by side.
struct FreshRun {
  const char* locale;
  const char* option;
};
const FreshRun kFreshRuns[] = {
    {"C", "-v"}, {"C", "--report=all"}, {"C.UTF-8", "-v"}, {"C.UTF-8", "--report=all"}};

// The grammars of tests/grammars that Bison builds a parser of (not those made for its failures).
std::vector<std::string> test_grammars() {
  return lrexplain::testing::bison_test_grammars(kCases.parent_path() / "grammars");
}

// "GRAMMAR K": the grammar and the index in kFreshRuns of the run set against the first.
std::vector<std::string> fresh_reports() {
  std::vector<std::string> params;
  for (const std::string& grammar : test_grammars()) {
    for (std::size_t k = 1; k < std::size(kFreshRuns); ++k) {
      params.push_back(grammar + " " + std::to_string(k));
    }
  }
  return params;
}

class FreshBisonReport : public ::testing::TestWithParam<std::string> {};

// The explanations of Bison's report of the grammar as the run writes it. Bison's search for
// counterexamples (--report=all) is held to a hundredth of a second a conflict with its
// TIME_LIMIT: the report still holds the counterexamples' lines that lrexplain must pass over,
// and the search no longer takes most of a minute (38 s for options-without-input).
std::string fresh_explanations(const fs::path& grammar, const FreshRun& run,
                               const fs::path& folder) {
  std::string name = std::string(run.locale) + run.option;
  fs::path report = folder / (name + ".output");
  std::string command = "TIME_LIMIT=0.01 LC_ALL=" + std::string(run.locale) + " bison " +
                        run.option + " --report-file='" + report.string() + "' -o '" +
                        (folder / (name + ".tab.c")).string() + "' '" + grammar.string() +
                        "' 2>/dev/null";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
  return expect_explained(report, folder / name);
}

TEST_P(FreshBisonReport, ExplainsAlikeInEveryLocaleAndReportOption) {
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bison here";
  std::string param = GetParam();
  std::string name = param.substr(0, param.find(' '));
  const FreshRun& run = kFreshRuns[std::stoi(param.substr(param.find(' ') + 1))];
  fs::path grammar = kCases.parent_path() / "grammars" / (name + ".y");
  fs::path folder = kActual / "fresh-bison" / name / (std::string(run.locale) + run.option);
  fs::create_directories(folder);
  std::string first = fresh_explanations(grammar, kFreshRuns[0], folder);
  EXPECT_EQ(first, fresh_explanations(grammar, run, folder)) << run.locale << " " << run.option;
}

INSTANTIATE_TEST_SUITE_P(Grammars, FreshBisonReport, ::testing::ValuesIn(fresh_reports()),
                         test_name);

// Reports found in the wild, some in layouts lrexplain does not read: they end with their
// explanations or with one of lrexplain's messages, never a crash.
class FoundReport : public ::testing::TestWithParam<std::string> {};

TEST_P(FoundReport, EndsWithExplanationsOrAMessage) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  fs::path folder = kCorpus / GetParam();
  Outcome outcome = run_lrexplain(folder, {"report.output"}, kActual / "corpus" / GetParam());
  ASSERT_TRUE(outcome.status == 0 || outcome.status == 1) << outcome.status;
  if (outcome.status == 1) {
    EXPECT_TRUE(lrexplain::testing::starts_with_message(outcome.err)) << outcome.err;
  }
  // The summary ends alike, with one line per explanation (a line of several tokens read as one
  // per token) and the totals after a whole run.
  Outcome summary = run_lrexplain(folder, {"--summary", "report.output"},
                                  kActual / "corpus-summary" / GetParam());
  EXPECT_EQ(outcome.status, summary.status);
  EXPECT_EQ(outcome.err, summary.err);
  if (outcome.status == 0) {
    std::vector<std::string> lines;
    std::istringstream summed(summary.out);
    for (std::string line; std::getline(summed, line);) lines.push_back(line);
    EXPECT_EQ(count_banners(outcome.out) + 1, lrexplain::testing::lines_per_token(lines).size());
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FoundReport,
                         ::testing::ValuesIn(or_corpus_absent(corpus_reports("legacy-found"))),
                         test_name);

}  // namespace

// Runs the real lrexplain on grammars, which it hands to the real Bison: for every grammar of
// tests/grammars and of the corpus, `lrexplain G.y` must print what `lrexplain G.output` prints
// for the report that `LC_ALL=C bison -v` writes, pass Bison's messages on, and leave its
// temporary folder nowhere; then the ways a run with Bison fails or is cut off.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "gtest/gtest.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;
using lrexplain::testing::grammar_path;
using lrexplain::testing::quoted;
using lrexplain::testing::read_file;
using lrexplain::testing::write_file;

const fs::path kSource = LREXPLAIN_SOURCE_DIR;
const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kKeep = fs::current_path() / "grammar-mode";

bool have_bison() { return std::system("command -v bison >/dev/null 2>&1") == 0; }

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the shell command `prefix lrexplain args` in `folder`, its output kept there.
Outcome run_lrexplain(const fs::path& folder, const std::string& args,
                      const std::string& prefix = "") {
  std::string command = "cd " + quoted(folder.string()) + " && " + prefix + " " +
                        quoted(LREXPLAIN_BINARY) + " " + args + " >stdout 2>stderr";
  int status = std::system(command.c_str());
  return {read_file(folder / "stdout"), read_file(folder / "stderr"),
          WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A fresh folder of the build tree for one test's files.
fs::path fresh_folder(const std::string& name) {
  fs::path folder = kKeep / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The prefix that points TMPDIR at a fresh folder, which each test checks is empty after.
std::string tmpdir_prefix(const fs::path& tmpdir) {
  fs::create_directories(tmpdir);
  return "TMPDIR=" + quoted(tmpdir.string());
}

bool is_empty_folder(const fs::path& folder) { return fs::is_empty(folder); }

// The output without the lines that mark a fix as checked by Bison.
std::string without_check_marks(const std::string& out) {
  static constexpr std::string_view kMark = "    (checked: Bison ";
  std::string kept;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kMark, 0) != 0) kept += line + "\n";
  }
  return kept;
}

class GrammarMode : public ::testing::TestWithParam<std::string> {};

// Bison run by hand as the README says, then lrexplain on the grammar: the same explanations,
// Bison's messages first on standard error; with --format=gcc the same diagnostics as with
// -g on the report, at the grammar's lines.
TEST_P(GrammarMode, PrintsWhatTheReportModePrintsForBisonsReport) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = fresh_folder(lrexplain::testing::param_name({GetParam(), 0}));
  std::string grammar = quoted(grammar_path(GetParam(), kSource, kCorpus).string());
  std::string bison = "LC_ALL=C bison -v " + grammar + " 2>bison.stderr";
  bool accepted = std::system(("cd " + quoted(folder.string()) + " && " + bison).c_str()) == 0;
  std::string report = grammar_path(GetParam(), kSource, kCorpus).stem().string() + ".output";
  bool reported = fs::exists(folder / report);
  fs::path tmpdir = folder / "tmp";
  Outcome from_grammar = run_lrexplain(folder, grammar, tmpdir_prefix(tmpdir));
  EXPECT_TRUE(is_empty_folder(tmpdir));
  std::string bison_messages = read_file(folder / "bison.stderr");
  EXPECT_EQ(bison_messages, from_grammar.err.substr(0, bison_messages.size()));
  if (!reported) {
    EXPECT_EQ(1, from_grammar.status);
    EXPECT_NE(std::string::npos, from_grammar.err.find("lrexplain: bison failed on "));
    return;
  }
  Outcome from_report = run_lrexplain(folder, report);
  EXPECT_EQ(from_report.out, from_grammar.out);
  EXPECT_EQ(from_report.status, from_grammar.status);
  if (accepted) {
    EXPECT_EQ(0, from_grammar.status);
  }
  Outcome gcc_grammar = run_lrexplain(folder, "--format=gcc " + grammar);
  Outcome gcc_report = run_lrexplain(folder, "--format=gcc -g " + grammar + " " + report);
  EXPECT_EQ(gcc_report.out, gcc_grammar.out);
  EXPECT_EQ(gcc_report.status, gcc_grammar.status);
  // Each warning stands at a line of the grammar (a note may stand at a state line of the
  // report, for rule 0, which the grammar does not write).
  std::string place = grammar_path(GetParam(), kSource, kCorpus).string() + ":";
  std::istringstream lines(gcc_grammar.out);
  bool located = gcc_report.err.find(" does not match the report ") == std::string::npos;
  for (std::string line; std::getline(lines, line);) {
    if (located && line.find(": warning: ") != std::string::npos) {
      EXPECT_EQ(0u, line.rfind(place, 0)) << line;
    }
  }
  // The examples too, on the small grammars of the tests: the grammar is the grammar file, whose
  // declarations (a GLR parser, %expect) the verdicts and fixes read. There Bison checks every
  // fix first: where Bison accepts the grammar, it confirms each one (the same fixes, each
  // marked, none left out); where the grammar's own %expect is wrong, the fixes that keep it
  // wrong are left out, and said so. Bison's runs on the edited grammar leave nothing in TMPDIR.
  if (GetParam().rfind("grammars/", 0) == 0) {
    Outcome checked = run_lrexplain(folder, "-e " + grammar, tmpdir_prefix(tmpdir));
    EXPECT_TRUE(is_empty_folder(tmpdir));
    bool left_out = checked.err.find(" fixes left out") != std::string::npos;
    if (accepted) {
      EXPECT_EQ(run_lrexplain(folder, "-e -g " + grammar + " " + report).out,
                without_check_marks(checked.out));
      EXPECT_FALSE(left_out) << checked.err;
    } else if (from_grammar.status == 0) {
      EXPECT_TRUE(left_out) << checked.err;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, GrammarMode,
                         ::testing::ValuesIn(lrexplain::testing::grammar_names(kSource, kCorpus)),
                         lrexplain::testing::param_name);

// The failures of a run with Bison: each ends with status 1 and says why, or, for counts that
// differ from %expect, explains the report and says so once; TMPDIR is left empty by all.
TEST(GrammarModeFailures, SyntaxErrorMissingBisonAndExpectMismatch) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  struct Case {
    const char* name;
    const char* grammar;
    const char* prefix;  // environment for the run
    int status;
    const char* in_stderr;  // a line that standard error holds exactly once
  };
  const Case kCases[] = {
      {"syntax-error", "syntax-error.y", "", 1,
       "syntax-error.y:7.1-4: error: unexpected identifier\n"},
      {"syntax-error-status", "syntax-error.y", "", 1,
       "lrexplain: bison failed on syntax-error.y (exit status 1, Bison 3.8.2)\n"},
      {"no-bison", "dangling-else.y", "env -u BISON PATH=/nonexistent", 1,
       "lrexplain: no Bison to run: BISON is not set and there is no bison on PATH\n"},
      {"bison-not-found", "dangling-else.y", "BISON=no-such-bison", 1,
       "lrexplain: no Bison to run: BISON is no-such-bison, which is not on PATH\n"},
      {"bison-too-old", "dangling-else.y", "BISON=./old-bison", 1,
       "lrexplain: ./old-bison is Bison 1.25, too old: lrexplain reads the reports of Bison "
       "1.28 and later\n"},
      {"bison-writes-no-report", "dangling-else.y", "BISON=./quiet-bison", 1,
       "lrexplain: ./quiet-bison wrote no report for dangling-else.y\n"},
      {"tmpdir-missing", "dangling-else.y", "TMPDIR=/nonexistent/tmp", 1,
       "lrexplain: cannot make a temporary folder in /nonexistent/tmp: No such file or "
       "directory\n"},
      {"expect-mismatch", "expect-mismatch.y", "", 0,
       "lrexplain: expect-mismatch.y: the conflicts differ from the counts of its %expect or "
       "%expect-rr\n"},
      {"expect-mismatch-bison", "expect-mismatch.y", "", 0,
       "expect-mismatch.y: error: shift/reduce conflicts: 2 found, 1 expected\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::path folder = fresh_folder(c.name);
    fs::copy_file(kSource / "tests" / "grammars" / c.grammar, folder / c.grammar);
    write_file(folder / "old-bison", "#!/bin/sh\necho 'bison (GNU Bison) 1.25'\n");
    fs::permissions(folder / "old-bison", fs::perms::owner_all);
    write_file(folder / "quiet-bison", "#!/bin/sh\necho 'bison (GNU Bison) 3.8.2'\n");
    fs::permissions(folder / "quiet-bison", fs::perms::owner_all);
    fs::path tmpdir = folder / "tmp";
    Outcome run = run_lrexplain(folder, c.grammar, tmpdir_prefix(tmpdir) + " " + c.prefix);
    EXPECT_EQ(c.status, run.status) << run.err;
    std::size_t at = run.err.find(c.in_stderr);
    EXPECT_NE(std::string::npos, at) << run.err;
    if (at != std::string::npos) {
      EXPECT_EQ(std::string::npos, run.err.find(c.in_stderr, at + 1));
    }
    EXPECT_TRUE(is_empty_folder(tmpdir));
  }
}

// The explanations of a grammar whose %expect no longer matches are those of its report.
TEST(GrammarModeFailures, ExpectMismatchIsExplained) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = fresh_folder("expect-mismatch-explained");
  fs::copy_file(kSource / "tests" / "grammars" / "expect-mismatch.y", folder / "g.y");
  std::system(("cd " + quoted(folder.string()) + " && LC_ALL=C bison -v -o g.tab.c g.y 2>/dev/null")
                  .c_str());
  Outcome from_report = run_lrexplain(folder, "g.output");
  Outcome from_grammar = run_lrexplain(folder, "g.y");
  EXPECT_NE("", from_report.out);
  EXPECT_EQ(from_report.out, from_grammar.out);
}

// Grammars named as Bison would not take them, or from another folder: Bison still reads them,
// its messages name them as the user did, and the run explains their report.
TEST(GrammarModeFailures, GrammarNamesThatBeginWithADashOrLeaveTheFolder) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = fresh_folder("grammar-names");
  fs::create_directories(folder / "here");
  fs::create_directories(folder / "sub");
  fs::path grammar = kSource / "tests" / "grammars" / "expect-mismatch.y";
  fs::copy_file(grammar, folder / "here" / "-dash.y");
  fs::copy_file(grammar, folder / "sub" / "g.y");
  std::string expected = run_lrexplain(folder / "sub", "g.y").out;
  EXPECT_NE("", expected);
  struct Case {
    std::string args;
    std::string named;  // the grammar's name in Bison's messages, "" for the absolute path
  };
  std::string parent = (folder / "here").string() + "/";
  const Case kCases[] = {
      {"-- -dash.y", "-dash.y"},
      {"../sub/g.y", "../sub/g.y"},
      {"./../here/../sub/g.y", "./../here/../sub/g.y"},
      {"../../../../../../../../..//" + (folder / "sub" / "g.y").string(), ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    Outcome run = run_lrexplain(folder / "here", c.args);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(expected, run.out);
    std::string named = c.named.empty() ? parent + c.args : c.named;
    EXPECT_EQ(0u, run.err.find(named + ": error: shift/reduce conflicts: 2 found, 1 expected\n"))
        << run.err;
  }

  // A grammar named as the files that Bison writes for lrexplain, or reached through as many
  // ".." as the work folder is deep: Bison's outputs never go through the link to it.
  fs::path deep = folder / "here" / "a" / "b" / "c";
  fs::create_directories(deep);
  fs::create_directories(folder / "here" / "out");
  std::string text = read_file(grammar);
  const fs::path kCopies[] = {deep / "parser.output", deep / "parser.tab.c",
                              folder / "here" / "out" / "parser.output",
                              folder / "here" / "out" / "parser.tab.c"};
  for (const fs::path& copy : kCopies) write_file(copy, text);
  for (const char* args : {"parser.output", "parser.tab.c", "../../../out/parser.output",
                           "../../../out/parser.tab.c", "../../../../here/out/parser.tab.c"}) {
    SCOPED_TRACE(args);
    Outcome run = run_lrexplain(deep, args);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(expected, run.out);
  }
  for (const fs::path& copy : kCopies) EXPECT_EQ(text, read_file(copy)) << copy;
}

// Waits up to ten seconds for the file to appear.
bool appears(const fs::path& file) {
  for (int i = 0; i < 1000 && !fs::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return fs::exists(file);
}

// Starts lrexplain on g.y in the folder, with the Bison given and TMPDIR set, SIGHUP ignored
// when `ignore_hangup` (as nohup starts it).
pid_t start_lrexplain(const fs::path& folder, const fs::path& tmpdir, const fs::path& bison,
                      bool ignore_hangup = false, const char* option = "--") {
  pid_t pid = fork();
  if (pid == 0) {
    if (ignore_hangup) signal(SIGHUP, SIG_IGN);
    if (chdir(folder.c_str()) != 0) _exit(127);
    setenv("TMPDIR", tmpdir.c_str(), 1);
    setenv("BISON", bison.c_str(), 1);
    execl(LREXPLAIN_BINARY, "lrexplain", option, "g.y", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// A fresh folder with the dangling else as g.y and an empty tmp/ for TMPDIR.
fs::path folder_with_grammar(const std::string& name) {
  fs::path folder = fresh_folder(name);
  fs::create_directories(folder / "tmp");
  fs::copy_file(kSource / "tests" / "grammars" / "dangling-else.y", folder / "g.y");
  return folder;
}

// Runs stopped by a signal while Bison runs, and one whose output pipe closes after the first
// line: TMPDIR is left as it was, and no Bison is left running. The Bison of the first is a
// script that writes a file into its folder, says its process id and waits to be stopped.
TEST(GrammarModeFailures, TmpdirLeftEmptyWhenInterruptedOrCutOff) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = folder_with_grammar("interrupted");
  fs::path tmpdir = folder / "tmp";
  fs::path started = folder / "started";
  write_file(folder / "slow-bison",
             "#!/bin/sh\n"
             "if [ \"$1\" = --version ]; then echo 'bison (GNU Bison) 3.8.2'; exit 0; fi\n"
             "echo partial > parser.output\n"
             "echo $$ > started.part && mv started.part " +
                 quoted(started.string()) +
                 "\n"
                 "exec sleep 60\n");
  fs::permissions(folder / "slow-bison", fs::perms::owner_all);
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    fs::remove(started);
    pid_t pid = start_lrexplain(folder, tmpdir, folder / "slow-bison");
    ASSERT_TRUE(appears(started));
    EXPECT_FALSE(is_empty_folder(tmpdir));
    kill(pid, signal_number);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_TRUE(is_empty_folder(tmpdir));
    pid_t bison = std::stoi(read_file(started));
    EXPECT_NE(0, kill(bison, 0)) << "Bison " << bison << " still runs";
    if (kill(bison, 0) == 0) kill(bison, SIGKILL);
  }

  // Started as nohup starts it, a run goes on through SIGHUP.
  fs::remove(started);
  pid_t pid = start_lrexplain(folder, tmpdir, folder / "slow-bison", true);
  ASSERT_TRUE(appears(started));
  kill(pid, SIGHUP);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(0, waitpid(pid, nullptr, WNOHANG)) << "SIGHUP ended a run that ignores it";
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  EXPECT_TRUE(is_empty_folder(tmpdir));

  fs::copy_file(kSource / "tests" / "grammars" / "random-r111.y", folder / "big.y");
  std::string command = "cd " + quoted(folder.string()) + " && " + tmpdir_prefix(tmpdir) + " " +
                        quoted(LREXPLAIN_BINARY) + " -e big.y 2>/dev/null | head -1 >first";
  EXPECT_EQ(0, std::system(command.c_str()));
  EXPECT_NE("", read_file(folder / "first"));
  EXPECT_TRUE(is_empty_folder(tmpdir));
}

// statements.output beside statements.y, as `bison -v` writes it here.
void write_bison_report(const fs::path& folder) {
  std::string command = "cd " + quoted(folder.string()) +
                        " && LC_ALL=C bison -v -o statements.tab.c statements.y 2>/dev/null";
  ASSERT_EQ(0, std::system(command.c_str()));
}

// With the summary, Bison's checks of the fixes are one line before the plan: how many edits
// Bison ran, in how long and within what bound, and how many fixes it confirmed. The times vary
// from run to run, so the line is held to its form here rather than in an expected file.
TEST(GrammarModeChecks, SummarySaysHowManyEditsBisonCheckedAndInHowLong) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = fresh_folder("checks-in-the-summary");
  fs::copy_file(kSource / "examples" / "statements.y", folder / "statements.y");
  fs::path tmpdir = folder / "tmp";
  Outcome run = run_lrexplain(folder, "-s statements.y", tmpdir_prefix(tmpdir));
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_TRUE(is_empty_folder(tmpdir));
  static const std::regex kLine(
      R"(\nchecked: 10 edits by Bison [0-9.]+ in [0-9]+\.[0-9]{2} s \(bound [0-9]+\.[0-9]{2} s\): )"
      R"(12 of 12 fixes confirmed\nplan: )");
  EXPECT_TRUE(std::regex_search(run.out, kLine)) << run.out;
  // Without the grammar's Bison run there is nothing to check with, and no such line.
  write_bison_report(folder);
  Outcome from_report = run_lrexplain(folder, "-s -g statements.y statements.output");
  EXPECT_EQ(std::string::npos, from_report.out.find("checked:"));
  std::string checked = std::regex_replace(run.out, std::regex("checked: [^\n]*\n"), "");
  EXPECT_EQ(from_report.out, checked);
  // A selection has the fixes of its conflicts alone checked (and the plan's, which --patch
  // would write): state 28's precedence fix and %expect; by token, the three conflicts on '-'.
  struct Case {
    const char* selection;
    const char* line;
  };
  const Case kCases[] = {
      {"--state 28", R"(\nchecked: 3 edits by Bison [^\n]*: 3 of 3 fixes confirmed\n)"},
      {"--token \"'-'\"", R"(\nchecked: 8 edits by Bison [^\n]*: 10 of 10 fixes confirmed\n)"},
  };
  for (const Case& selected : kCases) {
    SCOPED_TRACE(selected.selection);
    Outcome narrowed =
        run_lrexplain(folder, std::string("-s ") + selected.selection + " statements.y");
    EXPECT_EQ(0, narrowed.status) << narrowed.err;
    EXPECT_TRUE(std::regex_search(narrowed.out, std::regex(selected.line))) << narrowed.out;
  }
}

// --patch in grammar mode writes the plan once Bison has confirmed it: the same diff as from
// the report, with the plan alone tried.
TEST(GrammarModeChecks, PatchWrittenOnceBisonConfirmsThePlan) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = fresh_folder("checked-patch");
  fs::copy_file(kSource / "examples" / "statements.y", folder / "statements.y");
  write_bison_report(folder);
  Outcome from_grammar = run_lrexplain(folder, "--patch=- statements.y");
  Outcome from_report = run_lrexplain(folder, "--patch=- -g statements.y statements.output");
  EXPECT_EQ(0, from_grammar.status) << from_grammar.err;
  EXPECT_NE("", from_grammar.out);
  EXPECT_EQ(from_report.out, from_grammar.out);
  EXPECT_EQ(std::string::npos, from_grammar.err.find("left out")) << from_grammar.err;
}

// A Bison that writes the grammar's report, then hangs on every edited grammar: the checks stop
// at their bound and say that the fixes were not tried, or a signal ends the run while they
// go; either way no Bison is left running and TMPDIR is left empty.
// Whether the process has ended, within a second: gone, or a zombie that its new parent has
// not collected yet (a killed Bison whose lrexplain ended on a signal is handed to the system's
// first process, which may collect it late).
bool stopped(pid_t pid) {
  for (int tries = 0; tries < 20; ++tries) {
    if (kill(pid, 0) != 0) return true;
    std::string stat = read_file(fs::path("/proc") / std::to_string(pid) / "stat");
    std::size_t end = stat.rfind(')');
    if (end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(GrammarModeChecks, BisonRunsOnEditsStoppedAtTheBoundOrBySignal) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  fs::path folder = folder_with_grammar("checks-cut-off");
  fs::path tmpdir = folder / "tmp";
  fs::path first = folder / "first", trials = folder / "trials";
  write_file(folder / "hanging-bison",
             "#!/bin/sh\n"
             "if [ \"$1\" = --version ]; then exec bison --version; fi\n"
             "if mkdir " +
                 quoted(first.string()) +
                 " 2>/dev/null; then exec bison \"$@\"; fi\n"
                 "echo $$ >> " +
                 quoted(trials.string()) +
                 "\n"
                 "exec sleep 60\n");
  fs::permissions(folder / "hanging-bison", fs::perms::owner_all);
  // On a loaded machine the bound can come before any trial has started; a run stopped by a
  // signal is stopped once one has.
  auto all_stopped = [&](bool some_started) {
    std::istringstream pids(read_file(trials));
    int count = 0;
    for (pid_t pid; pids >> pid; ++count) {
      EXPECT_TRUE(stopped(pid)) << "Bison " << pid << " still runs";
      if (!stopped(pid)) kill(pid, SIGKILL);
    }
    if (some_started) {
      EXPECT_LT(0, count);
    }
  };

  auto start = std::chrono::steady_clock::now();
  Outcome run = run_lrexplain(folder, "-e g.y", tmpdir_prefix(tmpdir) + " BISON=./hanging-bison");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_NE(std::string::npos, run.err.find(" fixes left out: Bison 3.8.2 on the edited grammar "
                                            "did not confirm them ("))
      << run.err;
  EXPECT_NE(std::string::npos, run.err.find(" not tried within the time bound)\n")) << run.err;
  EXPECT_EQ(std::string::npos, run.out.find("  Fix : ")) << run.out;
  EXPECT_TRUE(is_empty_folder(tmpdir));
  all_stopped(false);

  fs::remove(first);
  fs::remove(trials);
  pid_t pid = start_lrexplain(folder, tmpdir, folder / "hanging-bison", false, "-e");
  ASSERT_TRUE(appears(trials));
  // The signal comes once every worker waits on its hanging trial (the list stops growing): a
  // Bison that a worker starts at the very moment the signal comes, before the run has it on
  // record, is not stopped by it.
  for (std::string seen; seen != read_file(trials);) {
    seen = read_file(trials);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_TRUE(is_empty_folder(tmpdir));
  all_stopped(true);
}

}  // namespace

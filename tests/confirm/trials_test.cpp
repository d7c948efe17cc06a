#include "confirm/trials.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// One operator whose shift/reduce conflict each edit below resolves, or not.
constexpr std::string_view kGrammar = "%token NUM\n%%\nexp: exp '-' exp | NUM ;\n";

bool have_bison() { return std::system("command -v bison >/dev/null 2>&1") == 0; }

TextEdit before_rules(const std::string& line) {
  std::size_t at = kGrammar.find("%%");
  return {at, at, line};
}

TEST(RunTrials, EachEditRunOnceAndComparedWithTheReportBefore) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  BisonProgram bison = find_bison();
  BisonRun original = run_bison_on_text(bison, std::string(kGrammar));
  TrialModel before = trial_model_of_report(original.report);
  ASSERT_TRUE(before.ok);
  ASSERT_EQ(1u, before.conflicts.size());
  std::size_t alternative = kGrammar.find(" | NUM");
  std::vector<EditTrial> trials = {
      {{before_rules("%right '-'\n")}, true},        // keeps the shift: no action changes
      {{before_rules("%left '-'\n")}, true},         // the reduction wins on '-'
      {{before_rules("%left NUM\n")}, true},         // no precedence on the conflict's rule
      {{before_rules("%expect 1\n")}, false},        // marks it as intended
      {{before_rules("%expect 2\n")}, false},        // a count that Bison refuses
      {{{alternative, alternative + 6, ""}}, true},  // `| NUM` deleted: the language is gone
      {{before_rules(")\n")}, true},                 // not a grammar
  };
  TrialSettings settings{trial_jobs(), std::chrono::milliseconds(60000), "expr.y", &before};
  std::vector<TrialResult> results = run_trials(bison, kGrammar, trials, settings);
  ASSERT_EQ(trials.size(), results.size());
  for (const TrialResult& result : results) EXPECT_TRUE(result.ran);

  const TrialResult& right = results[0];
  EXPECT_EQ(0, right.status);
  EXPECT_TRUE(right.model.ok);
  EXPECT_TRUE(right.model.conflicts.empty());
  EXPECT_EQ(before.conflicts.size(), right.difference.gone.size());
  EXPECT_TRUE(right.difference.added.empty());
  EXPECT_TRUE(right.difference.changed.empty());
  EXPECT_TRUE(right.difference.states_gone.empty());

  const TrialResult& left = results[1];
  ASSERT_EQ(1u, left.difference.changed.size());
  EXPECT_EQ("'-'", left.difference.changed[0].token);
  EXPECT_EQ(before.state_of.at(before.conflicts.begin()->state), left.difference.changed[0].state);
  EXPECT_EQ(1u, left.difference.gone.size());

  const TrialResult& unrelated = results[2];
  EXPECT_EQ(0, unrelated.status);
  EXPECT_TRUE(unrelated.difference.gone.empty());
  EXPECT_TRUE(unrelated.difference.changed.empty());
  EXPECT_EQ(before.conflicts, unrelated.model.conflicts);

  // A run without the report still checks the counts of %expect.
  EXPECT_EQ(0, results[3].status);
  EXPECT_EQ(std::string::npos, results[3].messages.find("conflict"));
  EXPECT_FALSE(results[3].model.ok);
  EXPECT_EQ(1, results[4].status);
  EXPECT_NE(std::string::npos, results[4].messages.find("1 found, 2 expected"));

  // Without `| NUM` the grammar derives no sentence, and Bison says so.
  EXPECT_EQ(1, results[5].status);
  EXPECT_NE(std::string::npos, results[5].messages.find("does not derive any sentence"));
  EXPECT_FALSE(results[5].model.ok);

  EXPECT_EQ(1, results[6].status);
  EXPECT_NE(std::string::npos, results[6].messages.find("expr.y:"));
  EXPECT_FALSE(results[6].model.ok);
}

TEST(RunTrials, NothingRunsWithABoundOfZero) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  BisonProgram bison = find_bison();
  std::vector<EditTrial> trials(3, EditTrial{{before_rules("%right '-'\n")}, true});
  std::vector<TrialResult> results =
      run_trials(bison, kGrammar, trials, {4, std::chrono::milliseconds(0), "g.y", nullptr});
  ASSERT_EQ(3u, results.size());
  for (const TrialResult& result : results) {
    EXPECT_FALSE(result.ran);
    EXPECT_FALSE(result.model.ok);
  }
}

// A bound that ends while Bison runs stops it: the run is not counted, and the call returns
// soon after the bound, not when Bison would have ended.
TEST(RunTrials, ARunStillGoingAtTheBoundIsStopped) {
  char slow[] = "/tmp/lrexplain-slow-bison-XXXXXX";
  int fd = mkstemp(slow);
  ASSERT_GE(fd, 0);
  std::string script = "#!/bin/sh\nexec sleep 30\n";
  ASSERT_EQ(static_cast<ssize_t>(script.size()), write(fd, script.data(), script.size()));
  close(fd);
  chmod(slow, 0700);
  BisonProgram bison{slow, slow, "3.8.2"};
  auto start = std::chrono::steady_clock::now();
  std::vector<TrialResult> results =
      run_trials(bison, kGrammar, {EditTrial{}, EditTrial{}},
                 {2, std::chrono::milliseconds(200), "g.y", nullptr});
  auto took = std::chrono::steady_clock::now() - start;
  unlink(slow);
  EXPECT_LT(took, std::chrono::seconds(10));
  for (const TrialResult& result : results) EXPECT_FALSE(result.ran);
}

TEST(CompareModels, StatesNamedByTheirItemsNotTheirNumbers) {
  if (!have_bison()) GTEST_SKIP() << "no bison here";
  BisonProgram bison = find_bison();
  // The same grammar with its rules in another order: Bison numbers rules and states otherwise.
  TrialModel one = trial_model_of_report(
      run_bison_on_text(bison, "%token NUM\n%%\nexp: exp '-' exp | NUM | '(' exp ')';\n").report);
  TrialModel other = trial_model_of_report(
      run_bison_on_text(bison, "%token NUM\n%%\nexp: '(' exp ')' | NUM | exp '-' exp;\n").report);
  ASSERT_TRUE(one.ok && other.ok);
  EXPECT_EQ(one.conflicts, other.conflicts);
  TrialDifference difference = compare_models(one, other);
  EXPECT_TRUE(difference.gone.empty());
  EXPECT_TRUE(difference.added.empty());
  EXPECT_TRUE(difference.changed.empty());
  EXPECT_TRUE(difference.states_gone.empty());
}

}  // namespace
}  // namespace lrexplain

#include <string>
#include <vector>

#include "examples/block.h"
#include "gtest/gtest.h"
#include "testing/capture.h"
#include "testing/mini_reports.h"

namespace lrexplain {
namespace {

using testing::grammar_of_report;

// The mini grammar of each layout with its parser model and paths.
struct Mini {
  explicit Mini(const char* report)
      : grammar(grammar_of_report(report, layout)), set(grammar, layout, report) {}
  int symbol(const std::string& name) const { return grammar.symbol_index.at(name); }
  std::vector<int> symbols(const std::string& names) const {
    std::vector<int> out;
    std::size_t start = 0;
    while (start < names.size()) {
      std::size_t end = names.find(' ', start);
      if (end == std::string::npos) end = names.size();
      if (end > start) out.push_back(symbol(names.substr(start, end - start)));
      start = end + 1;
    }
    return out;
  }
  int rule(int number) const { return grammar.ruleno2idx.at(number); }
  Layout layout;
  Grammar grammar;
  ExampleSet set;
};

const char* const kLayouts[] = {testing::kMiniOld, testing::kMiniNumbered, testing::kMiniNewer};

// Runs on the report's tables: which inputs each option of the dangling else accepts.
TEST(Simulate, TakesTheOptionOnceThenFollowsTheReport) {
  for (const char* report : kLayouts) {
    Mini mini(report);
    SCOPED_TRACE(report == testing::kMiniNewer ? "3.8" : "old");
    Option shift{5, mini.symbol("ELSE"), ActionKind::kShift, kNone};
    Option reduce{5, mini.symbol("ELSE"), ActionKind::kReduce, mini.rule(1)};
    struct Case {
      const char* u;
      const char* v;
      bool by_shift;
      bool by_reduce;
    };
    const Case kCases[] = {
        {"IF IF X", "X", true, true},  // both ways: the ambiguity
        {"IF X", "X", true, false},    // after reducing IF s, ELSE cannot follow
        {"X", "X", false, false},      // state 5 is never reached
        {"IF IF X", "X '!' '<' X '!'", true, true},
        {"IF IF X", "X '!' '<' X '!' '<' X '!'", false, false},  // '<' does not associate
        {"IF IF X", "", false, false},                           // incomplete
    };
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.u) + " . ELSE " + c.v);
      Example example{mini.symbols(c.u), mini.symbol("ELSE"), mini.symbols(c.v)};
      EXPECT_EQ(c.by_shift, accepts(mini.set.paths, example, shift));
      EXPECT_EQ(c.by_reduce, accepts(mini.set.paths, example, reduce));
    }
  }
}

TEST(Simulate, TracesTheWayFromAForcedReductionToTheShift) {
  Mini mini(testing::kMiniNewer);
  Option reduce{5, mini.symbol("ELSE"), ActionKind::kReduce, mini.rule(1)};
  Example example{mini.symbols("IF IF X"), mini.symbol("ELSE"), mini.symbols("X")};
  ParseRun run = simulate(mini.grammar, mini.set.automaton, example, reduce, true);
  ASSERT_TRUE(run.reached);
  ASSERT_EQ(1u, run.after_option.size());
  EXPECT_EQ(mini.rule(1), run.after_option[0].rule);
  EXPECT_EQ(5, run.after_option[0].state);
  EXPECT_EQ(5, run.shift_state);
  EXPECT_EQ((std::vector<int>{0, 1, 5, 9}), run.stack);
}

// The shortest path to state 5 (IF s) cannot go on after the reduction: the search looks
// further back, to IF IF s, and the completion closes both open rules.
TEST(FindExample, LooksPastTheShortestPathAndPassesTheSimulator) {
  for (const char* report : kLayouts) {
    Mini mini(report);
    Option reduce{5, mini.symbol("ELSE"), ActionKind::kReduce, mini.rule(1)};
    Option shift{5, mini.symbol("ELSE"), ActionKind::kShift, kNone};
    Example example;
    ASSERT_TRUE(find_example(mini.set.paths, reduce, example, mini.set.stats));
    EXPECT_EQ(mini.symbols("IF IF X"), example.u);
    EXPECT_EQ(mini.symbols("X"), example.v);
    ASSERT_TRUE(find_example(mini.set.paths, shift, example, mini.set.stats));
    EXPECT_EQ(mini.symbols("IF X"), example.u);
    EXPECT_EQ(mini.symbols("X"), example.v);
    EXPECT_EQ(0, mini.set.stats.bound_hits);
  }
}

// Inputs for the two ways of the dangling else: a common one is built from the u of one and
// the v of the other, or a v searched for both runs.
TEST(FindCommon, BuildsOneInputForBothWaysFromTheirExamples) {
  Mini mini(testing::kMiniNewer);
  const Option options[2] = {{5, mini.symbol("ELSE"), ActionKind::kReduce, mini.rule(1)},
                             {5, mini.symbol("ELSE"), ActionKind::kShift, kNone}};
  struct Case {
    const char* u[2];
    const char* v[2];
    bool common;
  };
  const Case kCases[] = {
      {{"IF IF X", "IF X"}, {"X '!' '<' X '!'", "X"}, true},  // the first u, the other v
      // '<' does not associate: neither v, but one searched for both runs
      {{"IF IF X", "IF IF X"}, {"X '!' '<' X '!' '<' X '!'", "X '!' '<' X '!' '<' X '!'"}, true},
      {{"IF X", "IF X"}, {"X", "X"}, false},  // after IF X the reduction cannot go on
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.u[0]) + " / " + c.v[0]);
    Example examples[2];
    for (int k = 0; k < 2; ++k) {
      examples[k] = {mini.symbols(c.u[k]), mini.symbol("ELSE"), mini.symbols(c.v[k])};
    }
    Example common;
    ASSERT_EQ(c.common, find_common(mini.set.paths, options, examples, common));
    if (!c.common) continue;
    EXPECT_TRUE(accepts(mini.set.paths, common, options[0]));
    EXPECT_TRUE(accepts(mini.set.paths, common, options[1]));
  }
}

TEST(Complete, ClosesEveryOpenItemWithItsShortestString) {
  Mini mini(testing::kMiniNewer);
  std::vector<int> v;
  // IF s ELSE . s : s's shortest string, then the end.
  ASSERT_TRUE(complete(mini.set.paths, {0, 1, 5, 9}, v));
  EXPECT_EQ(mini.symbols("X"), v);
  // e '<' . e : e is X '!'.
  ASSERT_TRUE(complete(mini.set.paths, {0, 4, 8}, v));
  EXPECT_EQ(mini.symbols("X '!'"), v);
  ASSERT_TRUE(search_completion(mini.set.paths, {0, 4, 8}, v));
  EXPECT_EQ(mini.symbols("X '!'"), v);
}

const char kDanglingElseBlock[] =
    "Examples :\n"
    "\n"
    "  State 5 is reached by reading : IF s\n"
    "\n"
    "  Reduce using rule 1 (s -> IF s) :\n"
    "    IF IF X . ELSE X\n"
    "    after the reduction, [ELSE] is shifted in rule 2 (s -> IF s . ELSE s)\n"
    "\n"
    "  Shift [ELSE] in rule 2 (s -> IF s . ELSE s) :\n"
    "    IF IF X . ELSE X\n"
    "\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE]; the reduction using rule 1 is never made on it.\n"
    "\n";

TEST(PrintExamples, OneInputForBothWaysOfTheDanglingElse) {
  for (const char* report : kLayouts) {
    Mini mini(report);
    std::string out = testing::output_of([&] {
      print_examples(mini.set, {5, mini.symbol("ELSE"), 1, kNone});
    });
    EXPECT_EQ(kDanglingElseBlock, out);
  }
}

TEST(PrintExamples, SaysWhatCouldNotBeFound) {
  std::string report = testing::kMiniNewer;
  report.replace(report.find("State 1\n"), 8, "State 4\n");  // the model is unusable
  Mini mini(report.c_str());
  std::string out = testing::output_of([&] {
    print_examples(mini.set, {5, mini.symbol("ELSE"), 1, kNone});
  });
  EXPECT_EQ(
      "Examples :\n\n"
      "  The report's states could not be read as a parser.\n\n"
      "  Reduce using rule 1 (s -> IF s) :\n    (no example found)\n\n"
      "  Shift [ELSE] in state 5 :\n    (no example found)\n\n"
      "  The parser shifts [ELSE]; the reduction using rule 1 is never made on it.\n\n",
      out);
}

}  // namespace
}  // namespace lrexplain

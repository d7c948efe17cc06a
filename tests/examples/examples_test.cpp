#include <string>
#include <vector>

#include "examples/block.h"
#include "examples/parse_count.h"
#include "examples/parse_tree.h"
#include "gtest/gtest.h"
#include "testing/capture.h"
#include "testing/mini_reports.h"

namespace lrexplain {
namespace {

using testing::grammar_of_report;

// The mini grammar of each layout with its parser model and paths.
struct Mini {
  explicit Mini(const char* report)
      : grammar(grammar_of_report(report, layout)),
        automaton(testing::automaton_of_report(report, grammar, layout)),
        set(grammar, automaton) {}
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
  Automaton automaton;
  ExampleSet set;
};

const char* const kLayouts[] = {testing::kMiniOld, testing::kMiniNumbered, testing::kMiniColon};

// Runs on the report's tables: which inputs each option of the dangling else accepts.
TEST(Simulate, TakesTheOptionOnceThenFollowsTheReport) {
  for (const char* report : kLayouts) {
    Mini mini(report);
    SCOPED_TRACE(report == testing::kMiniColon ? "3.8" : "old");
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

// Every way of every conflict taken, as a GLR parser takes them: the parses of an input.
TEST(CountParses, CountsTheParsesOfTheDanglingElseUpToTwo) {
  struct Case {
    const char* tokens;
    ParseCount count;
  };
  const Case kCases[] = {
      {"IF IF X ELSE X", ParseCount::kMany},  // which IF the ELSE belongs to
      {"IF IF X ELSE X ELSE X", ParseCount::kOne},
      {"IF X ELSE X", ParseCount::kOne},
      {"X", ParseCount::kOne},
      {"X '!' '<' X '!'", ParseCount::kOne},
      {"X '!' '<' X '!' '<' X '!'", ParseCount::kNoParse},  // '<' does not associate
      {"IF", ParseCount::kNoParse},
      {"", ParseCount::kNoParse},
  };
  for (const char* report : kLayouts) {
    Mini mini(report);
    SCOPED_TRACE(report == testing::kMiniColon ? "3.8" : "old");
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.tokens);
      EXPECT_EQ(c.count, count_parses(mini.grammar, mini.automaton, mini.symbols(c.tokens)));
    }
  }
}

TEST(Simulate, TracesTheWayFromAForcedReductionToTheShift) {
  Mini mini(testing::kMiniColon);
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

// Chains of reductions past the unchecked ones, given by the stack after each reduction: an
// endless one is told once a stack comes back or a top state comes back higher up, and only
// then.
TEST(ReductionChain, TellsEndlessChainsFromEndingOnes) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> stacks;
    int endless_at;  // the index of the stack at which the chain is told endless, or kNone
    bool grows;      // then, whether the stack grows for ever (else it goes round in place)
  };
  const Case kCases[] = {
      {"the same stack again", {{0, 1}, {0, 2}, {0, 1}}, 2, false},
      {"a top state again higher up", {{0, 1}, {0, 1, 2}, {0, 1, 2, 1}}, 2, true},
      {"a top state again after the chain came down to it",
       {{0, 1}, {0, 3}, {0, 3, 1}},
       kNone,
       false},
      {"a stack again after a lower one: told one round later",
       {{0, 1, 2}, {0, 1}, {0, 1, 2}, {0, 1}},
       3,
       false},
      {"a deep chain that pops", {{0, 1, 2, 3, 4}, {0, 1, 2, 5}, {0, 1, 6}, {0, 7}}, kNone, false},
      {"empty rules that push", {{0, 1}, {0, 1, 2}, {0, 1, 2, 3}}, kNone, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ReductionChain chain;
    for (int k = 0; k < 256; ++k) ASSERT_FALSE(chain.endless({0, 9}));  // ordinary chains
    int endless_at = kNone;
    for (int k = 0; k < static_cast<int>(c.stacks.size()) && endless_at == kNone; ++k) {
      if (chain.endless(c.stacks[k])) endless_at = k;
    }
    EXPECT_EQ(c.endless_at, endless_at);
    if (endless_at != kNone) {
      EXPECT_EQ(c.grows, chain.grows());
    }
  }
}

// The record of a run is its parse: replayed, it gives the phrase in which the token is shifted
// and the path from the phrase that holds the conflict down to the forced reduction.
TEST(Simulate, RecordsTheParseOfTheRunWithTheOptionTaken) {
  Mini mini(testing::kMiniColon);
  Option reduce{5, mini.symbol("ELSE"), ActionKind::kReduce, mini.rule(1)};
  Example example{mini.symbols("IF IF X"), mini.symbol("ELSE"), mini.symbols("X")};
  ParseRun run = simulate(mini.grammar, mini.set.automaton, example, reduce, false, true);
  ASSERT_TRUE(run.accepted);
  const int s_x = mini.rule(3), s_if = mini.rule(1), s_else = mini.rule(2);
  const std::vector<std::pair<int, int>> kSteps = {
      {kNone, 0}, {kNone, 1}, {kNone, 2}, {s_x, 3},    {s_if, 3},
      {kNone, 3}, {kNone, 4}, {s_x, 5},   {s_else, 5}, {kNone, 5}};  // the last: the end token
  std::vector<std::pair<int, int>> steps;
  for (const RunStep& step : run.steps) steps.push_back({step.rule, step.position});
  EXPECT_EQ(kSteps, steps);
  EXPECT_EQ(4, run.option_step);
  ParseTree tree = build_tree(mini.grammar, mini.set.automaton, example, run);
  Item item;
  ASSERT_TRUE(token_item(tree, item));
  EXPECT_EQ(s_else, item.rule);
  EXPECT_EQ(2, item.dot);
  std::vector<int> path = derivation_path(tree, false, 0);
  ASSERT_EQ(2u, path.size());
  EXPECT_EQ(s_else, tree.nodes[path[0]].rule);
  EXPECT_EQ(s_if, tree.nodes[path[1]].rule);
  // Without an option the run follows the report, and says whether it ended on an error.
  struct Case {
    const char* u;
    const char* v;
    bool accepted;
    bool rejected;
  };
  const Case kCases[] = {{"IF X", "X", true, false}, {"X", "X", false, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.u);
    ParseRun plain =
        simulate(mini.grammar, mini.set.automaton,
                 {mini.symbols(c.u), mini.symbol("ELSE"), mini.symbols(c.v)}, Option{}, false);
    EXPECT_EQ(c.accepted, plain.accepted);
    EXPECT_EQ(c.rejected, plain.rejected);
  }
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
  Mini mini(testing::kMiniColon);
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
    ASSERT_EQ(c.common, find_common(mini.set.paths, options, examples, true, common));
    if (!c.common) continue;
    EXPECT_TRUE(accepts(mini.set.paths, common, options[0]));
    EXPECT_TRUE(accepts(mini.set.paths, common, options[1]));
  }
}

TEST(Complete, ClosesEveryOpenItemWithItsShortestString) {
  Mini mini(testing::kMiniColon);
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

// The completions are kept per stack for the run: asked again, each gives what it gave the
// first time, and one that finds none leaves v as it was.
TEST(Complete, AStackAskedAgainGetsTheSameAnswer) {
  Mini mini(testing::kMiniColon);
  using Finder = bool (*)(const Paths&, const std::vector<int>&, std::vector<int>&);
  const Finder kFinders[] = {complete, parsed_completion, search_completion};
  struct Case {
    std::vector<int> stack;
    const char* v;  // nullptr: none found
  };
  const Case kCases[] = {
      {{0, 4, 8}, "X '!'"}, {{0, 8}, nullptr},  // no state below 8 to take the goto on e from
  };
  for (Finder finder : kFinders) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(::testing::PrintToString(c.stack));
      for (int round = 0; round < 2; ++round) {
        std::vector<int> v = mini.symbols("IF");
        ASSERT_EQ(c.v != nullptr, finder(mini.set.paths, c.stack, v));
        EXPECT_EQ(mini.symbols(c.v != nullptr ? c.v : "IF"), v);
      }
    }
  }
}

const char kDanglingElseBlock[] =
    "Examples :\n"
    "\n"
    "  State 5 is reached by reading : IF s\n"
    "\n"
    "  Reduce using rule 1 (s -> IF s) :\n"
    "    in symbols : IF IF s . ELSE s\n"
    "    IF IF X . ELSE X\n"
    "      s -> IF s ELSE s\n"
    "              s -> IF s .\n"
    "    after the reduction, [ELSE] is shifted in rule 2 (s -> IF s . ELSE s)\n"
    "\n"
    "  Shift [ELSE] in rule 2 (s -> IF s . ELSE s) :\n"
    "    in symbols : IF IF s . ELSE s\n"
    "    IF IF X . ELSE X\n"
    "      s -> IF s\n"
    "              s -> IF s . ELSE s\n"
    "    the parser builds this parse\n"
    "\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n"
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
  std::string report = testing::kMiniColon;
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

// Whatever bound a search hits, the option is printed without an example and the block goes on
// to its end: a bound never turns into a hang or a failed run.
TEST(PrintExamples, EveryKindOfBoundEndsInNoExampleFound) {
  struct Case {
    const char* bound;
    void (*lower)(SearchBounds&);
  };
  // The first search's bounds with the exhaustive search's tables left unbuilt, then the
  // exhaustive search's own bounds after a first search that stops at once.
  const Case kCases[] = {
      {"contexts", [](SearchBounds& b) { b.contexts = 1; }},
      {"inputs tried", [](SearchBounds& b) { b.trials = 0; }},
      {"tokens of an input", [](SearchBounds& b) { b.tokens = 1; }},
      {"completion",
       [](SearchBounds& b) {
         b.closing_places = 0;
         b.completion_expansions = 0;
         b.parsed_completions = 0;
       }},
      {"exhaustive tables", [](SearchBounds& b) { b.exact_cells = 0; }},
      {"exhaustive nodes", [](SearchBounds& b) { b.exact_nodes = 1; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bound);
    Mini mini(testing::kMiniColon);
    if (std::string(c.bound).rfind("exhaustive", 0) == 0) {
      mini.set.paths.bounds.trials = 0;
    } else {
      mini.set.paths.bounds.exact_cells = 0;
    }
    c.lower(mini.set.paths.bounds);
    std::string out = testing::output_of([&] {
      print_examples(mini.set, {5, mini.symbol("ELSE"), 1, kNone});
    });
    EXPECT_NE(std::string::npos,
              out.find("  Reduce using rule 1 (s -> IF s) :\n    (no example found)\n\n"))
        << out;
    EXPECT_NE(std::string::npos,
              out.find("  The parser shifts [ELSE]; the reduction using rule 1 is never made "
                       "on it.\n\n"));
  }
}

}  // namespace
}  // namespace lrexplain

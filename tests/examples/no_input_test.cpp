// The reasons why no input takes an option, checked against every input up to a length: for
// the grammars of tests/grammars, Bison writes the report, and for each option of each conflict
// that lrexplain says no input takes, a search of every input by length finds none.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "examples/block.h"
#include "gtest/gtest.h"
#include "report/layout.h"
#include "testing/files.h"
#include "testing/mini_reports.h"

namespace lrexplain {
namespace {

namespace fs = std::filesystem;

const fs::path kGrammars = fs::path(LREXPLAIN_SOURCE_DIR) / "tests" / "grammars";

// Inputs up to this many tokens are tried; stacks kept per length are bounded so that a test
// grammar cannot make the search run away.
constexpr std::size_t kLength = 9;
constexpr std::size_t kStacksPerLength = 20000;

// The token read as the report's parser reads it: the reductions it calls for, then its shift.
bool feed(const ExampleSet& set, std::vector<int>& stack, int token) {
  for (int steps = 0; steps < 256; ++steps) {
    Action action = action_of(set.automaton, stack.back(), token);
    if (action.kind == ActionKind::kShift && action.target != kNone) {
      stack.push_back(action.target);
      return true;
    }
    if (action.kind != ActionKind::kReduce ||
        !reduce_on(set.grammar, set.automaton, action.target, stack)) {
      return false;
    }
  }
  return false;
}

std::vector<int> tokens_of_grammar(const ExampleSet& set) {
  std::vector<int> tokens;
  for (int symbol = 0; symbol < set.grammar.n_symbols(); ++symbol) {
    if (set.grammar.symbols[symbol].is_nonterm == 0 && symbol != set.automaton.end_token &&
        set.grammar.symbols[symbol].name != "$default") {
      tokens.push_back(symbol);
    }
  }
  return tokens;
}

// True when the end token, read now, is accepted.
bool accepts_end(const ExampleSet& set, std::vector<int> stack) {
  for (int steps = 0; steps < 1024; ++steps) {
    Action action = action_of(set.automaton, stack.back(), set.automaton.end_token);
    if (action.kind == ActionKind::kAccept) return true;
    if (action.kind == ActionKind::kShift && action.target != kNone) {
      stack.push_back(action.target);
    } else if (action.kind != ActionKind::kReduce ||
               !reduce_on(set.grammar, set.automaton, action.target, stack)) {
      return false;
    }
  }
  return false;
}

// Every input by length, stacks that go on alike followed once.
struct Exhaustive {
  const ExampleSet& set;
  std::vector<int> tokens;
  std::map<std::pair<std::vector<int>, std::size_t>, bool> failed;  // no v within the length
};

// Some v of at most `budget` tokens that takes the parser from the stack to acceptance.
bool completes(Exhaustive& search, const std::vector<int>& stack, std::size_t budget,
               std::vector<int>& v) {
  if (accepts_end(search.set, stack)) return true;
  if (budget == 0 || search.failed.count({stack, budget}) != 0) return false;
  for (int token : search.tokens) {
    std::vector<int> next = stack;
    if (!feed(search.set, next, token)) continue;
    v.push_back(token);
    if (completes(search, next, budget - 1, v)) return true;
    v.pop_back();
  }
  search.failed.emplace(std::make_pair(stack, budget), true);
  return false;
}

// True when some input u t v of at most kLength tokens is accepted with the option taken.
bool some_input_takes(const ExampleSet& set, const Option& option) {
  Exhaustive search{set, tokens_of_grammar(set), {}};
  std::size_t token_length = option.token == set.automaton.end_token ? 0 : 1;
  std::vector<std::pair<std::vector<int>, std::vector<int>>> prefixes{{{}, {0}}};
  std::set<std::vector<int>> seen{{0}};
  for (std::size_t length = 0; length + token_length <= kLength && !prefixes.empty(); ++length) {
    std::vector<std::pair<std::vector<int>, std::vector<int>>> next;
    for (const auto& [u, stack] : prefixes) {
      Example example{u, option.token, {}};
      ParseRun run = simulate(set.grammar, set.automaton, example, option, true);
      if (run.reached &&
          (token_length == 0 || completes(search, run.stack, kLength - length - 1, example.v))) {
        if (accepts(set.paths, example, option)) return true;
        ADD_FAILURE() << "the parser's own run accepts an input that the simulator does not";
      }
      for (int token : search.tokens) {
        std::vector<int> more = stack;
        if (next.size() >= kStacksPerLength || !feed(set, more, token)) continue;
        if (!seen.insert(more).second) continue;
        std::vector<int> longer = u;
        longer.push_back(token);
        next.push_back({std::move(longer), std::move(more)});
      }
    }
    prefixes = std::move(next);
  }
  return false;
}

// The options of every conflict of the report: the winning action on a token and each
// reduction that lost to it.
std::vector<Option> conflict_options(const ExampleSet& set) {
  std::vector<Option> options;
  for (int state = 0; state < static_cast<int>(set.automaton.states.size()); ++state) {
    std::set<int> tokens;
    for (const Action& lost : set.automaton.states[state].bracketed) {
      options.push_back({state, lost.token, ActionKind::kReduce, lost.target});
      tokens.insert(lost.token);
    }
    for (int token : tokens) {
      Action won = action_of(set.automaton, state, token);
      options.push_back(
          {state, token, won.kind, won.kind == ActionKind::kReduce ? won.target : kNone});
    }
  }
  return options;
}

std::vector<std::string> test_grammars() {
  return lrexplain::testing::bison_test_grammars(kGrammars);
}

// A report read into the examples' tables.
struct Model {
  explicit Model(std::string report) : text(std::move(report)) {
    Layout layout;
    grammar = testing::grammar_of_report(text, layout);
    automaton = testing::automaton_of_report(text, grammar, layout);
    examples = std::make_unique<ExampleSet>(grammar, automaton);
  }
  std::string text;
  Grammar grammar;
  Automaton automaton;
  std::unique_ptr<ExampleSet> examples;
};

class NoInput : public ::testing::TestWithParam<std::string> {};

TEST_P(NoInput, NoInputUpToALengthTakesAnOptionSaidToHaveNone) {
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bison here";
  fs::path folder = fs::current_path() / "no-input" / GetParam();
  fs::create_directories(folder);
  fs::path report = folder / "report.output";
  fs::remove(report);
  std::string command = "LC_ALL=C bison -v --report-file='" + report.string() + "' -o '" +
                        (folder / "parser.c").string() + "' '" +
                        (kGrammars / (GetParam() + ".y")).string() + "' 2>/dev/null";
  // A grammar whose %expect differs still has its report; one that Bison rejects has none.
  std::system(command.c_str());
  if (!fs::exists(report)) GTEST_SKIP() << "Bison rejects the grammar: " << command;
  Model model(testing::read_file(report));
  ExampleSet& set = *model.examples;
  ASSERT_TRUE(set.automaton.usable);
  build_phrase_tables(set.paths, set.phrases);
  int reasons = 0;
  for (const Option& option : conflict_options(set)) {
    std::string why = why_no_input(set.paths, option);
    SCOPED_TRACE("state " + std::to_string(option.state) + " on " +
                 model.grammar.symbols[option.token].name + ": " + why);
    Example example;
    ExactOutcome exact = set.phrases.usable ? exact_example(set.paths, set.phrases, option, example)
                                            : ExactOutcome::kGaveUp;
    if (exact == ExactOutcome::kFound) {
      EXPECT_TRUE(accepts(set.paths, example, option));
    }
    if (!why.empty() || exact == ExactOutcome::kNoInput) {
      ++reasons;
      EXPECT_FALSE(some_input_takes(set, option));
      EXPECT_NE(ExactOutcome::kFound, exact);
    } else if (find_example(set.paths, option, example, set.stats) &&
               tokens_of(set.automaton, example).size() <= kLength) {
      EXPECT_TRUE(some_input_takes(set, option)) << "the search by length misses an example";
    }
  }
  // These grammars are here for their options that no input takes: the state entered, the
  // loops and the states after the token.
  if (GetParam() == "options-without-input" || GetParam() == "random-r075") {
    EXPECT_LT(0, reasons);
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, NoInput, ::testing::ValuesIn(test_grammars()),
                         testing::param_name);

const fs::path kRandom = fs::path(LREXPLAIN_CORPUS) / "random";

// The first forty, of every size: the search over every option of each takes seconds.
std::vector<std::string> random_reports() {
  std::vector<std::string> names;
  if (fs::is_directory(kRandom)) {
    for (const auto& entry : fs::directory_iterator(kRandom)) {
      std::string name = entry.path().filename().string();
      if (name <= "r040") names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return testing::or_corpus_absent(names);
}

// The exhaustive search against the first one on the random reports: an option that the first
// search finds an input for is never said to have none, and every input the exhaustive search
// builds is accepted with its option taken.
class ExactSearch : public ::testing::TestWithParam<std::string> {};

TEST_P(ExactSearch, NeverSaysNoInputWhereTheFirstSearchFindsOne) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kRandom);
  Model model(testing::read_file(kRandom / GetParam() / "report.output"));
  ExampleSet& set = *model.examples;
  ASSERT_TRUE(set.automaton.usable);
  build_phrase_tables(set.paths, set.phrases);
  if (!set.phrases.usable) GTEST_SKIP() << "too many tokens and places for the tables";
  for (const Option& option : conflict_options(set)) {
    SCOPED_TRACE("state " + std::to_string(option.state) + " on " +
                 model.grammar.symbols[option.token].name);
    Example first;
    Example exact;
    ExactOutcome outcome = exact_example(set.paths, set.phrases, option, exact);
    if (outcome == ExactOutcome::kFound) {
      EXPECT_TRUE(accepts(set.paths, exact, option));
    }
    if (find_example(set.paths, option, first, set.stats)) {
      EXPECT_NE(ExactOutcome::kNoInput, outcome);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, ExactSearch, ::testing::ValuesIn(random_reports()),
                         testing::param_name);

}  // namespace
}  // namespace lrexplain

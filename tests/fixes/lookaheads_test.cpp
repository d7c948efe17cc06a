// The lookaheads that the fixes read against their definitions applied in rounds (the
// reference of tests/testing), on every report of the end-to-end cases and of the examples, and
// on those of the shared corpus when it is there: the same reductions, the same tokens.

#include "fixes/lookaheads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "relations/nullable.h"
#include "support/process.h"
#include "testing/files.h"
#include "testing/mini_reports.h"
#include "testing/reference_lookaheads.h"

namespace lrexplain::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kLargestReport = 3 << 20;  // the reference's sets take long beyond

std::vector<fs::path> reports() {
  std::vector<fs::path> found;
  fs::path source = LREXPLAIN_SOURCE_DIR;
  for (const fs::path& root :
       {source / "tests" / "cases", source / "examples", fs::path(LREXPLAIN_CORPUS)}) {
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && entry.path().extension() == ".output" &&
          entry.file_size() <= kLargestReport) {
        found.push_back(entry.path());
      }
    }
  }
  return found;
}

TEST(Lookaheads, MatchTheirDefinitionsOnEveryReport) {
  int compared = 0;
  int reductions = 0;
  for (const fs::path& path : reports()) {
    SCOPED_TRACE(path.string());
    std::string text = read_file(path);
    Layout layout;
    Grammar grammar;
    Automaton automaton;
    try {
      grammar = grammar_of_report(text, layout);
      find_epsilons(grammar);
      automaton = automaton_of_report(text, grammar, layout);
    } catch (const FatalError&) {
      continue;  // a report that a run stops at has no parser model
    }
    if (!automaton.usable) continue;
    Lookaheads actual = compute_lookaheads(grammar, automaton);
    auto expected = reference_lookaheads(grammar, automaton);
    ASSERT_EQ(expected.size(), actual.row.size());
    for (const auto& [reduction, tokens] : expected) {
      auto found = actual.row.find(reduction);
      ASSERT_NE(actual.row.end(), found) << "state " << reduction.first;
      std::set<int> got;
      for (int s = 0; s < grammar.n_symbols(); ++s) {
        if (actual.tokens.test(found->second, s)) got.insert(s);
      }
      ASSERT_EQ(tokens, got) << "state " << reduction.first << ", rule " << reduction.second;
    }
    ++compared;
    reductions += static_cast<int>(expected.size());
  }
  EXPECT_GE(compared, 50);
  std::printf("%d reports, %d reductions\n", compared, reductions);
}

}  // namespace
}  // namespace lrexplain::testing

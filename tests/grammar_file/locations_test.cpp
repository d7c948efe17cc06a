// The rules' places that the grammar-file reader finds, checked against the lines that Bison
// itself records for them: the yyrline table of the parser Bison writes from the grammar, for
// the grammars of tests/grammars and every grammar of the shared corpus.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "gtest/gtest.h"
#include "report/layout.h"
#include "report/sections.h"
#include "testing/bison_tables.h"
#include "testing/files.h"

namespace lrexplain {
namespace {

namespace fs = std::filesystem;

using testing::read_file;

const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kWork = fs::current_path() / "grammar-locations";

// The grammars whose rules the reader cannot match with the report's, and why. Each must
// still give the mismatch message, never wrong locations.
const std::map<std::string, std::string> kUnmatched = {};

bool have_bison() { return std::system("bison --version >/dev/null 2>&1") == 0; }

fs::path grammar_path(const std::string& name) {
  return testing::grammar_path(name, LREXPLAIN_SOURCE_DIR, kCorpus);
}

class GrammarLocations : public ::testing::TestWithParam<std::string> {};

TEST_P(GrammarLocations, EveryRuleIsOnTheLineBisonRecords) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (!have_bison()) GTEST_SKIP() << "bison is not installed";
  fs::path folder = kWork / GetParam();
  fs::create_directories(folder);
  std::string command = "cd '" + folder.string() + "' && LC_ALL=C bison -v -o parser.c '" +
                        grammar_path(GetParam()).string() + "' >bison.log 2>&1";
  int status = std::system(command.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    GTEST_SKIP() << "Bison rejects the grammar: " << read_file(folder / "bison.log");
  }
  std::vector<int> yyrline = testing::read_yyrline(read_file(folder / "parser.c"));
  ASSERT_GE(yyrline.size(), 2u) << "no yyrline in " << folder / "parser.c";

  std::string report = read_file(folder / "parser.output");
  Layout layout = detect_layout(report);
  ReportText text{report};
  Grammar grammar;
  read_grammar(grammar, layout, text);
  GrammarFile file = read_grammar_file(read_file(grammar_path(GetParam())));
  RuleLocations locations = locate_rules(file, grammar);

  auto unmatched = kUnmatched.find(GetParam());
  if (unmatched != kUnmatched.end()) {
    EXPECT_NE(kNone, locations.mismatch) << "matches now: " << unmatched->second;
    EXPECT_TRUE(locations.by_number.empty());
    return;
  }
  ASSERT_EQ(kNone, locations.mismatch) << "the rules differ from rule " << locations.mismatch;
  int rules = static_cast<int>(yyrline.size()) - 2;
  ASSERT_EQ(static_cast<std::size_t>(rules + 1), locations.by_number.size());
  for (int number = 1; number <= rules; ++number) {
    SCOPED_TRACE("rule " + std::to_string(number));
    EXPECT_EQ(yyrline[number + 1], locations.by_number[number].line);
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, GrammarLocations,
                         ::testing::ValuesIn(testing::grammar_names(LREXPLAIN_SOURCE_DIR, kCorpus)),
                         testing::param_name);

}  // namespace
}  // namespace lrexplain

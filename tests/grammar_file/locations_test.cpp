// The rules' places that the grammar-file reader finds, checked against the lines that Bison
// itself records for them: the yyrline table of the parser Bison writes from the grammar, for
// the grammars of tests/grammars and every grammar of the shared corpus; and the rules
// against those of the reports that older Bisons wrote.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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

bool have_bison() { return std::system("bison --version >/dev/null 2>&1") == 0; }

fs::path grammar_path(const std::string& name) {
  return testing::grammar_path(name, LREXPLAIN_SOURCE_DIR, kCorpus);
}

// The LINE.COLUMN of Bison's warnings that stand at a rule's place.
std::vector<std::pair<int, int>> warned_rule_places(const std::string& log) {
  static const std::regex kWarning(
      R"(:(\d+)\.(\d+)(?:-\d+)?: warning: (?:empty rule without %empty|rule useless in parser due to conflicts))");
  std::vector<std::pair<int, int>> places;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kWarning)) {
      places.push_back({std::stoi(match[1]), std::stoi(match[2])});
    }
  }
  return places;
}

class GrammarLocations : public ::testing::TestWithParam<std::string> {};

TEST_P(GrammarLocations, EveryRuleIsOnTheLineBisonRecords) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (!have_bison()) GTEST_SKIP() << "bison is not installed";
  fs::path folder = kWork / GetParam();
  fs::create_directories(folder);
  std::string command = "cd '" + folder.string() +
                        "' && LC_ALL=C bison -v -Wempty-rule -o parser.c '" +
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

  ASSERT_EQ(kNone, locations.mismatch) << "the rules differ from rule " << locations.mismatch;
  int rules = static_cast<int>(yyrline.size()) - 2;
  ASSERT_EQ(static_cast<std::size_t>(rules + 1), locations.by_number.size());
  for (int number = 1; number <= rules; ++number) {
    SCOPED_TRACE("rule " + std::to_string(number));
    EXPECT_EQ(yyrline[number + 1], locations.by_number[number].line);
  }
  // The columns: Bison's warnings on empty rules and on rules a conflict made useless stand
  // at the rule's place, LINE.COLUMN.
  std::set<std::pair<int, int>> places;
  for (const SourcePosition& position : locations.by_number) {
    places.insert({position.line, position.column});
  }
  for (const auto& [line, column] : warned_rule_places(read_file(folder / "bison.log"))) {
    EXPECT_EQ(1u, places.count({line, column})) << "no rule at " << line << "." << column;
  }
}

// The reports that older Bisons wrote for the corpus's grammars (1.28, and 1.35 for legacy/):
// the grammar file must match each, rule for rule, but for one grammar, where the report
// writes the token ' ' as it is, and its rule lines read as two names "'" and "'".
const std::map<std::string, int> kMismatches = {{"corpus/legacy/ruby18-parse", 400}};

const char* const kOldReports[] = {"report.output", "report-1.35.output"};

// The grammars of the corpus that older Bisons wrote a report for; the placeholder alone when
// the corpus is absent.
std::vector<std::string> grammars_with_old_reports() {
  std::vector<std::string> names;
  for (const std::string& name : testing::grammar_names(LREXPLAIN_SOURCE_DIR, kCorpus)) {
    if (name.rfind("corpus/", 0) != 0) continue;
    fs::path folder = grammar_path(name).parent_path();
    for (const char* report : kOldReports) {
      if (fs::exists(folder / report)) {
        names.push_back(name);
        break;
      }
    }
  }
  return testing::or_corpus_absent(names);
}

class OldReportLocations : public ::testing::TestWithParam<std::string> {};

TEST_P(OldReportLocations, TheRulesAreThoseOfTheOldReports) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  fs::path grammar = grammar_path(GetParam());
  GrammarFile file = read_grammar_file(read_file(grammar));
  for (const char* name : kOldReports) {
    fs::path path = grammar.parent_path() / name;
    if (!fs::exists(path)) continue;
    SCOPED_TRACE(path.string());
    std::string report = read_file(path);
    Layout layout = detect_layout(report);
    ReportText text{report};
    Grammar grammar_of_report;
    read_grammar(grammar_of_report, layout, text);
    auto mismatch = kMismatches.find(GetParam());
    EXPECT_EQ(mismatch == kMismatches.end() ? kNone : mismatch->second,
              locate_rules(file, grammar_of_report).mismatch);
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, GrammarLocations,
                         ::testing::ValuesIn(testing::bison_grammar_names(LREXPLAIN_SOURCE_DIR,
                                                                          kCorpus)),
                         testing::param_name);
INSTANTIATE_TEST_SUITE_P(Corpus, OldReportLocations,
                         ::testing::ValuesIn(grammars_with_old_reports()), testing::param_name);

}  // namespace
}  // namespace lrexplain

// Runs lrexplain's formats on the reports that Bison 3.8 writes for the grammars of
// tests/grammars: every gcc line reads with the regular expression of the common editor
// problem matchers, every JSON line parses (with nlohmann-json) and its lines are those of
// Bison's own yyrline, and the SARIF log holds the same; the ids stay when unrelated rules are
// added at the top and at the end of the grammar; and --expect-conflicts passes on the list
// --write-expected wrote and fails, naming both, when one conflict is gone and another is new.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bison/runner.h"
#include "formats/sarif.h"
#include "grammar_file/reader.h"
#include "gtest/gtest.h"
#include "nlohmann/json.hpp"
#include "testing/bison_tables.h"
#include "testing/files.h"
#include "testing/summary_lines.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::read_file;
using nlohmann::json;

const fs::path kGrammars = fs::path(LREXPLAIN_SOURCE_DIR) / "tests" / "grammars";
const fs::path kWork = fs::current_path() / "formats-check";

// The regular expression of the common editor problem matchers.
const std::regex kProblem(R"(^(.*):(\d+):(\d+):\s+(?:fatal\s+)?(warning|error):\s+(.*)$)");
const std::regex kNote(R"(^(.*):(\d+):(\d+):\s+note:\s+(.*)$)");

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

int run(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool have_bison() { return run("bison --version >/dev/null 2>&1") == 0; }

// Bison's report and parser for the grammar, in `folder`; false when Bison rejects it.
bool run_bison(const fs::path& grammar, const fs::path& folder) {
  fs::create_directories(folder);
  return run("cd " + quoted(folder) + " && LC_ALL=C bison -v -o parser.c " + quoted(grammar) +
             " >bison.log 2>&1") == 0;
}

// The text with a SARIF artifact change's replacements made, last first so that the offsets
// of the others stay.
std::string replaced(std::string text, const json& change) {
  const json& replacements = change.at("replacements");
  for (auto it = replacements.rbegin(); it != replacements.rend(); ++it) {
    const json& region = it->at("deletedRegion");
    text.replace(region.at("byteOffset").get<std::size_t>(),
                 region.at("byteLength").get<std::size_t>(),
                 it->at("insertedContent").at("text").get<std::string>());
  }
  return text;
}

// "" when Bison takes the grammar's text with no error, or, where `counts_may_differ`, with no
// error but counts of conflicts that differ from a %expect or %expect-rr; else what it said.
std::string bison_verdict(const std::string& text, const fs::path& folder, bool counts_may_differ) {
  fs::create_directories(folder);
  std::ofstream(folder / "g.y", std::ios::binary) << text;
  int status = run("cd " + quoted(folder) + " && LC_ALL=C bison -fsyntax-only g.y >bison.log 2>&1");
  std::string messages = read_file(folder / "bison.log");
  bool counts_only = counts_may_differ && lrexplain::only_expect_mismatch(messages);
  return status == 0 || counts_only ? "" : messages;
}

struct Outcome {
  std::vector<std::string> lines;
  std::string err;
  int status = -1;
};

Outcome lrexplain(const std::string& args, const fs::path& folder) {
  Outcome outcome;
  outcome.status = run("'" + std::string(LREXPLAIN_BINARY) + "' " + args + " >" +
                       quoted(folder / "out") + " 2>" + quoted(folder / "err"));
  std::istringstream out(read_file(folder / "out"));
  for (std::string line; std::getline(out, line);) outcome.lines.push_back(line);
  outcome.err = read_file(folder / "err");
  return outcome;
}

std::vector<std::string> grammars() { return lrexplain::testing::bison_test_grammars(kGrammars); }

class Formats : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!have_bison()) GTEST_SKIP() << "bison is not installed";
    grammar_ = kGrammars / (GetParam() + ".y");
    // A folder per test: ctest runs the tests of one grammar at the same time.
    folder_ = kWork / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (!run_bison(grammar_, folder_)) GTEST_SKIP() << read_file(folder_ / "bison.log");
    report_ = folder_ / "parser.output";
  }
  fs::path grammar_, folder_, report_;
};

TEST_P(Formats, GccLinesReadAsProblemMatchersReadThem) {
  for (const char* args : {"--format=gcc", "--format=gcc -e -g GRAMMAR"}) {
    SCOPED_TRACE(args);
    std::string line_args = std::regex_replace(args, std::regex("GRAMMAR"), quoted(grammar_));
    Outcome outcome = lrexplain(line_args + " " + quoted(report_), folder_);
    ASSERT_EQ(0, outcome.status) << outcome.err;
    EXPECT_EQ("", outcome.err);
    for (const std::string& line : outcome.lines) {
      SCOPED_TRACE(line);
      std::smatch match;
      bool note = std::regex_match(line, match, kNote);
      // A note is no problem to the matcher, and a problem is at the grammar or the report
      // whatever the names and aliases of the grammar hold.
      ASSERT_EQ(!note, std::regex_match(line, match, kProblem));
      if (note) continue;
      EXPECT_TRUE(match[1] == report_.string() || match[1] == grammar_.string()) << match[1];
      EXPECT_EQ("warning", match[4]);
      EXPECT_TRUE(line.find("[-Wconflicts-sr]") != std::string::npos ||
                  line.find("[-Wconflicts-rr]") != std::string::npos);
    }
  }
}

// Every JSON line parses; one per explanation; each place is the line Bison records.
TEST_P(Formats, JsonLinesParseAndTheirLinesAreBisons) {
  std::vector<int> yyrline = lrexplain::testing::read_yyrline(read_file(folder_ / "parser.c"));
  Outcome outcome =
      lrexplain("--format=json -e -g " + quoted(grammar_) + " " + quoted(report_), folder_);
  ASSERT_EQ(0, outcome.status) << outcome.err;
  EXPECT_EQ("", outcome.err);
  // The verdicts are the examples blocks' (which the examples check runs on Bison's parsers):
  // a summary line with examples, of the same grammar file, ends in the verdict's word.
  Outcome summary =
      lrexplain("--summary --examples -g " + quoted(grammar_) + " " + quoted(report_), folder_);
  // A line of several tokens is read as one per token; the state's lines are then found by
  // their token.
  summary.lines = lrexplain::testing::lines_per_token(summary.lines);
  // The fix text is the examples block's "Fix :" part, which the fixes check runs through Bison.
  Outcome text = lrexplain("--examples -g " + quoted(grammar_) + " " + quoted(report_), folder_);
  // The summary ends with the totals, after the grammar's plan where the examples print one.
  bool plan = std::find(text.lines.begin(), text.lines.end(),
                        "Precedence for the whole grammar :") != text.lines.end();
  ASSERT_EQ(summary.lines.size(), outcome.lines.size() + 1 + plan);
  if (plan) {
    EXPECT_TRUE(summary.lines[summary.lines.size() - 2].starts_with("plan: %"));
    summary.lines.erase(summary.lines.end() - 2);
  }
  std::string printed;
  for (const std::string& line : text.lines) printed += line + "\n";
  // The JSON keeps each line whole, which the block wraps.
  std::string whole;
  for (const std::string& line : lrexplain::testing::joined_lines(printed)) whole += line + "\n";
  std::set<std::string> ids;
  for (std::size_t k = 0; k < outcome.lines.size(); ++k) {
    const std::string& line = outcome.lines[k];
    SCOPED_TRACE(line);
    json conflict = json::parse(line);
    std::string verdict = conflict.value("verdict", "");
    std::string head = "state " + std::to_string(conflict.at("state").get<int>()) + ": " +
                       conflict.at("kind").get<std::string>() + " on [" +
                       conflict.at("token").get<std::string>() + "]: ";
    // Of the lines not yet matched, the one of this conflict's losing rule: a state and token
    // can have a line per reduction that loses to the shift.
    std::string lost = "rule " + std::to_string(conflict.at("options")[0].value("rule", -1)) + " (";
    auto found = std::find_if(summary.lines.begin() + static_cast<long>(k), summary.lines.end(),
                              [&](const std::string& s) {
                                return s.starts_with(head) && s.find(lost) != std::string::npos;
                              });
    ASSERT_NE(summary.lines.end(), found) << head;
    std::swap(summary.lines[k], *found);
    // The verdict's word comes before the kind of fix, which ends the line.
    const std::string summed = summary.lines[k].substr(0, summary.lines[k].rfind("; fix: "));
    EXPECT_EQ(verdict.empty() ? std::string::npos : summed.size() - verdict.size() - 2,
              verdict.empty() ? std::string::npos : summed.rfind("; " + verdict))
        << summed;
    EXPECT_EQ(verdict.empty(), summed.find("; ambiguous") == std::string::npos &&
                                   summed.find("; loses-inputs") == std::string::npos &&
                                   summed.find("; needs-glr") == std::string::npos)
        << summed;
    // The kind of fix is the summary's, which the fixes check runs through Bison.
    std::size_t fix_at = summary.lines[k].rfind("; fix: ");
    EXPECT_EQ(fix_at == std::string::npos ? "" : summary.lines[k].substr(fix_at + 7),
              conflict.value("fix", ""));
    std::string fix_text = conflict.value("fix_text", "");
    EXPECT_TRUE(fix_text.starts_with("  Fix : ") && whole.find(fix_text) != std::string::npos)
        << fix_text;
    ids.insert(conflict.at("id").get<std::string>());
    EXPECT_EQ(grammar_.string(), conflict.at("file"));
    ASSERT_GE(conflict.at("options").size(), 2u);
    EXPECT_EQ(conflict.at("line"), conflict.at("options")[0].at("line"));
    for (const json& option : conflict.at("options")) {
      if (!option.contains("rule") || option.at("rule") == 0) continue;  // $accept has no line
      int rule = option.at("rule");
      ASSERT_LT(rule + 1, static_cast<int>(yyrline.size()));
      EXPECT_EQ(yyrline[rule + 1], option.at("line")) << "rule " << rule;
    }
  }
  EXPECT_EQ(ids.size(), outcome.lines.size()) << "ids are not unique";

  // The SARIF log holds the same conflicts, a result each, at the same places.
  Outcome sarif =
      lrexplain("--format=sarif -e -g " + quoted(grammar_) + " " + quoted(report_), folder_);
  ASSERT_EQ(0, sarif.status) << sarif.err;
  ASSERT_EQ(1u, sarif.lines.size());
  json log = json::parse(sarif.lines[0]);
  EXPECT_EQ("2.1.0", log.at("version"));
  const json& results = log.at("runs").at(0).at("results");
  ASSERT_EQ(outcome.lines.size(), results.size());
  for (std::size_t k = 0; k < results.size(); ++k) {
    json conflict = json::parse(outcome.lines[k]);
    const json& region = results[k].at("locations").at(0).at("physicalLocation").at("region");
    EXPECT_EQ(conflict.at("line"), region.at("startLine"));
    EXPECT_EQ(conflict.at("id"), results[k].at("partialFingerprints").at("lrexplainId/v1"));
    EXPECT_EQ(conflict, results[k].at("properties").at("lrexplain"));
  }
  // The grammar's plan rides on the results it resolves, one change for all, first among their
  // fixes; after it come the conflict's own fixes, those its Fix part prints.
  const json* plan_fix = nullptr;
  std::map<std::string, std::string> tried;  // the edited grammar -> Bison's verdict
  // A grammar whose own %expect Bison finds wrong keeps that fault through a precedence edit.
  bool counts_differ_already =
      !bison_verdict(read_file(grammar_), folder_ / "as-written", false).empty();
  for (const json& entry : results) {
    if (!entry.contains("fixes")) continue;
    const std::string fix_text = entry.at("properties").at("lrexplain").value("fix_text", "");
    for (const json& fix : entry.at("fixes")) {
      std::string description = fix.at("description").at("text");
      if (description == "Precedence for the whole grammar") {
        EXPECT_EQ(&fix, &entry.at("fixes").at(0)) << "the plan comes first";
        if (plan_fix == nullptr) plan_fix = &fix;
        EXPECT_EQ(*plan_fix, fix);
        continue;
      }
      SCOPED_TRACE(description);
      // What the change writes is what its Fix part says to write.
      EXPECT_NE(std::string::npos, fix_text.find(description)) << fix_text;
      std::string edited = replaced(read_file(grammar_), fix.at("artifactChanges").at(0));
      for (const json& replacement : fix.at("artifactChanges").at(0).at("replacements")) {
        std::istringstream lines(replacement.at("insertedContent").at("text").get<std::string>());
        for (std::string line; std::getline(lines, line);) {
          line.erase(0, line.find_first_not_of(' '));
          if (!line.empty()) {
            EXPECT_NE(std::string::npos, fix_text.find(line)) << line;
          }
        }
      }
      // Bison takes the edited grammar: with no complaint, or (a %expect beside the
      // reduce/reduce conflicts of a deterministic parser) one on the counts alone.
      bool counts_may_differ = counts_differ_already || description == "to mark it as intended";
      auto [verdict, added] = tried.try_emplace(edited);
      if (added) {
        verdict->second = bison_verdict(edited, folder_ / ("fix-" + std::to_string(tried.size())),
                                        counts_may_differ);
      }
      EXPECT_EQ("", verdict->second) << edited;
    }
  }
  ASSERT_EQ(plan, plan_fix != nullptr);
  if (!plan) return;
  // The plan's replacements, made on the grammar file, give the file that --patch makes of it
  // with patch -p0.
  const json& change = plan_fix->at("artifactChanges").at(0);
  EXPECT_EQ(lrexplain::uri_reference(grammar_.string()), change.at("artifactLocation").at("uri"));
  std::string edited = replaced(read_file(grammar_), change);
  fs::path copy = folder_ / "patched";
  fs::create_directories(copy);
  fs::copy_file(grammar_, copy / "g.y", fs::copy_options::overwrite_existing);
  ASSERT_EQ(0, run("cd " + quoted(copy) + " && '" + std::string(LREXPLAIN_BINARY) +
                   "' --patch=- -g g.y " + quoted(report_) + " 2>/dev/null | patch -p0 -s"));
  EXPECT_EQ(read_file(copy / "g.y"), edited);
}

// Each derivation of the examples blocks, as `-e` prints it: its form and its lines, trimmed.
struct PrintedDerivation {
  std::string form;
  std::vector<std::string> lines;
};

// The derivations of the text output, per examples block, with the state and token of the
// conflict the block follows ("27 ELSE"); a block that stands for other tokens of its state
// is the only one of its group.
struct PrintedBlock {
  std::string conflict;
  std::vector<PrintedDerivation> derivations;
};

std::vector<PrintedBlock> printed_derivations(const Outcome& text) {
  static const std::string kForm = "    in symbols : ", kIn = " conflict in state ",
                           kWhen = " when [";
  std::vector<PrintedBlock> blocks;
  std::string conflict;
  enum { kOutside, kInput, kLines } at = kOutside;  // the input comes between form and lines
  for (const std::string& line : text.lines) {
    std::size_t in = line.find(kIn), when = line.find(kWhen);
    if (in != std::string::npos && when != std::string::npos && line.ends_with(" :")) {
      std::size_t close = line.find("] ", when);
      conflict = line.substr(in + kIn.size(), when - in - kIn.size()) + " " +
                 line.substr(when + kWhen.size(), close - when - kWhen.size());
    }
    if (line == "Examples :") blocks.push_back({conflict, {}});
    if (blocks.empty()) continue;
    std::vector<PrintedDerivation>& derivations = blocks.back().derivations;
    if (line.rfind(kForm, 0) == 0) {
      derivations.push_back({line.substr(kForm.size()), {}});
      at = kInput;
    } else if (at == kInput) {
      at = kLines;
    } else if (at == kLines && line.rfind("      ", 0) == 0) {
      derivations.back().lines.push_back(line.substr(line.find_first_not_of(' ')));
    } else {
      at = kOutside;
    }
  }
  return blocks;
}

// "lhs -> a b", with " ." at `dot` when it is not -1, as the text writes an expansion.
std::string expansion_text(const json& step, int dot) {
  std::string text = step.at("lhs").get<std::string>() + " ->";
  const json& symbols = step.at("symbols");
  for (std::size_t k = 0; k < symbols.size(); ++k) {
    if (static_cast<int>(k) == dot) text += " .";
    text += " " + symbols[k].get<std::string>();
  }
  if (symbols.empty()) text += " %empty";
  if (dot == static_cast<int>(symbols.size())) text += " .";
  return text;
}

// The derivation's nested objects, top first; each child expands the symbol its parent names.
std::vector<json> steps_of(const json& derivation) {
  std::vector<json> steps{derivation};
  while (steps.back().contains("child")) {
    const json& step = steps.back();
    int expanded = step.at("expanded");
    EXPECT_LT(expanded, static_cast<int>(step.at("symbols").size()));
    EXPECT_EQ(step.at("symbols").at(expanded), step.at("child").at("lhs"));
    steps.push_back(step.at("child"));
  }
  return steps;
}

// What the steps spell, each expansion in place of its symbol, " ." at the last one's dot.
std::string spelled(const std::vector<json>& steps, std::size_t k = 0) {
  std::string text;
  const json& symbols = steps[k].at("symbols");
  int at = k + 1 < steps.size() ? steps[k].at("expanded").get<int>() : -1;
  int dot = k + 1 < steps.size() ? -1 : steps[k].at("dot").get<int>();
  for (int s = 0; s < static_cast<int>(symbols.size()); ++s) {
    if (s == dot) text += " .";
    text += s == at ? spelled(steps, k + 1) : " " + symbols[s].get<std::string>();
  }
  if (dot == static_cast<int>(symbols.size())) text += " .";
  return text;
}

// The JSON derivations are those of the examples blocks (which the examples check holds to
// Bison's parsers): the same forms, and expansions whose text is that of the printed lines,
// the top three and the bottom four where the text cuts a long one short; each form is what
// its derivation spells.
TEST_P(Formats, JsonDerivationsAreThoseOfTheExamplesBlocks) {
  Outcome json_lines = lrexplain("--format=json -e " + quoted(report_), folder_);
  Outcome text = lrexplain("-e " + quoted(report_), folder_);
  ASSERT_EQ(0, json_lines.status) << json_lines.err;
  std::vector<PrintedBlock> blocks = printed_derivations(text);
  // Each block is that of the next JSON line of its state and token; the conflicts that a
  // block stands for have none of their own.
  std::size_t b = 0;
  for (const std::string& line : json_lines.lines) {
    const json conflict = json::parse(line);
    std::string key = std::to_string(conflict.at("state").get<int>()) + " " +
                      conflict.at("token").get<std::string>();
    if (b == blocks.size() || blocks[b].conflict != key) continue;
    const std::vector<PrintedDerivation>& printed = blocks[b++].derivations;
    SCOPED_TRACE(line);
    std::vector<json> derived;
    for (const json& option : conflict.at("options")) {
      EXPECT_EQ(option.contains("form"), option.contains("derivation"));
      if (option.contains("derivation")) derived.push_back(option);
    }
    ASSERT_EQ(printed.size(), derived.size());
    for (std::size_t k = 0; k < derived.size(); ++k) {
      std::vector<json> steps = steps_of(derived[k].at("derivation"));
      EXPECT_EQ(printed[k].form, derived[k].at("form"));
      EXPECT_EQ(" " + derived[k].at("form").get<std::string>(), spelled(steps));
      std::vector<std::string> lines;
      for (std::size_t s = 0; s < steps.size(); ++s) {
        int dot = s + 1 == steps.size() ? steps[s].at("dot").get<int>() : -1;
        lines.push_back(expansion_text(steps[s], dot));
      }
      if (lines.size() > 8) {
        lines.erase(lines.begin() + 3, lines.end() - 4);
        lines.insert(lines.begin() + 3, "...");
      }
      EXPECT_EQ(printed[k].lines, lines);
    }
  }
  EXPECT_EQ(blocks.size(), b) << "examples blocks that no JSON line has";
}

// The grammar with a rule at the top, a new alternative of the start symbol on a new token,
// and one at the end: every rule number and most state numbers change, and no conflict does.
std::string with_unrelated_rules(const std::string& text) {
  lrexplain::GrammarFile file = lrexplain::read_grammar_file(text);
  std::string start = file.start;
  for (const lrexplain::FileRule& rule : file.rules) {
    if (start.empty()) start = rule.lhs;  // "" for a mid-rule action's rule
  }
  std::string edited = text;
  std::size_t first = edited.find("\n%%");
  std::size_t second = edited.find("\n%%", first + 3);
  std::string end_rule = "\nlrexplain_end: LREXPLAIN_B ;\n";
  if (second == std::string::npos) {
    edited += end_rule;
  } else {
    edited.insert(second, end_rule);
  }
  edited.insert(first + 3, "\n" + start + ": LREXPLAIN_A lrexplain_end ;\n");
  edited.insert(first, "\n%token LREXPLAIN_A LREXPLAIN_B\n");
  return edited;
}

// The ids of the conflicts, but those on the new tokens: where the start symbol stands inside
// other rules, LREXPLAIN_A can follow their symbols and brings conflicts of its own.
std::vector<std::string> ids_of(const Outcome& outcome) {
  std::vector<std::string> ids;
  for (const std::string& line : outcome.lines) {
    json conflict = json::parse(line);
    if (conflict.at("token").get<std::string>().rfind("LREXPLAIN_", 0) == 0) continue;
    ids.push_back(conflict.at("id"));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST_P(Formats, IdsStayWhenUnrelatedRulesComeAtTheTopAndTheEnd) {
  fs::path edited = folder_ / "edited" / "grammar.y";
  fs::create_directories(edited.parent_path());
  std::ofstream(edited) << with_unrelated_rules(read_file(grammar_));
  ASSERT_TRUE(run_bison(edited, edited.parent_path()))
      << read_file(edited.parent_path() / "bison.log");
  Outcome before = lrexplain("--format=json " + quoted(report_), folder_);
  Outcome after = lrexplain("--format=json " + quoted(edited.parent_path() / "parser.output"),
                            edited.parent_path());
  ASSERT_EQ(0, before.status);
  ASSERT_EQ(0, after.status);
  EXPECT_EQ(ids_of(before), ids_of(after));
  if (!before.lines.empty()) {  // the rules were renumbered
    EXPECT_NE(json::parse(before.lines[0]).at("options")[0].at("rule"),
              json::parse(after.lines[0]).at("options")[0].at("rule"));
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, Formats, ::testing::ValuesIn(grammars()),
                         lrexplain::testing::param_name);

// The ids of the list that --write-expected writes, sorted.
std::vector<std::string> listed_ids(const fs::path& report, const fs::path& folder) {
  std::vector<std::string> ids;
  for (const std::string& line : lrexplain("--write-expected - " + quoted(report), folder).lines) {
    if (!line.empty() && line[0] != '#') ids.push_back(line.substr(0, line.find(' ')));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The same grammars through six Bison releases (1.875 to 3.7.6) have the same ids, though
// their states and mid-rule actions are numbered and named otherwise; but where Bison 1.875
// still brackets a reduction that precedence settled (fixed in 2.0), which is one conflict
// more.
TEST(Ids, TheSameAcrossBisonReleases) {
  const fs::path releases = fs::path(LREXPLAIN_CORPUS) / "releases";
  if (!fs::is_directory(releases)) {
    if (lrexplain::testing::corpus_required()) FAIL() << "no corpus at " << releases;
    GTEST_SKIP() << "no shared corpus at " << releases;
  }
  fs::path folder = kWork / "releases";
  fs::create_directories(folder);
  int compared = 0;
  for (const auto& grammar : fs::directory_iterator(releases / "3.7.6")) {
    std::string name = grammar.path().filename().string();
    std::vector<std::string> reference = listed_ids(grammar.path() / "report.output", folder);
    for (const char* release : {"1.875", "2.4.3", "2.7.1", "3.0.4", "3.5.4"}) {
      fs::path report = releases / release / name / "report.output";
      if (!fs::exists(report) || (name == "r005" && std::string(release) == "1.875")) continue;
      SCOPED_TRACE(report.string());
      EXPECT_EQ(reference, listed_ids(report, folder));
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

// A dangling else and a '+' without precedence; then '+' made left-associative (that conflict
// is gone) and a unary minus added (a new one on '+').
const char kBefore[] =
    "%token IF THEN ELSE X NUM\n"
    "%%\n"
    "s: IF e THEN s | IF e THEN s ELSE s | X ;\n"
    "e: NUM | e '+' e ;\n";
const char kAfter[] =
    "%token IF THEN ELSE X NUM\n"
    "%left '+'\n"
    "%%\n"
    "s: IF e THEN s | IF e THEN s ELSE s | X ;\n"
    "e: NUM | e '+' e | '-' e ;\n";

TEST(ExpectConflicts, TheWrittenListPassesAndAnEditedGrammarFailsNamingBoth) {
  if (!have_bison()) GTEST_SKIP() << "bison is not installed";
  fs::path folder = kWork / "expect";
  fs::create_directories(folder / "after");
  std::ofstream(folder / "g.y") << kBefore;
  std::ofstream(folder / "after" / "g.y") << kAfter;
  ASSERT_TRUE(run_bison(folder / "g.y", folder));
  ASSERT_TRUE(run_bison(folder / "after" / "g.y", folder / "after"));
  fs::path list = folder / "expected.txt";
  fs::path report = folder / "parser.output";
  Outcome written = lrexplain("--write-expected " + quoted(list) + " " + quoted(report), folder);
  ASSERT_EQ(0, written.status) << written.err;
  EXPECT_TRUE(written.lines.empty());
  Outcome same = lrexplain("--expect-conflicts " + quoted(list) + " " + quoted(report), folder);
  EXPECT_EQ(0, same.status) << same.err;
  EXPECT_TRUE(same.lines.empty());
  EXPECT_EQ("", same.err);
  // The JSON Lines format reads as a list too.
  Outcome lines = lrexplain("--format=json " + quoted(report), folder);
  std::ofstream(folder / "expected.jsonl") << read_file(folder / "out");
  Outcome same_json = lrexplain(
      "--expect-conflicts " + quoted(folder / "expected.jsonl") + " " + quoted(report), folder);
  EXPECT_EQ(0, same_json.status) << same_json.err;

  Outcome differ = lrexplain("-g " + quoted(folder / "after" / "g.y") + " --expect-conflicts " +
                                 quoted(list) + " " + quoted(folder / "after" / "parser.output"),
                             folder);
  EXPECT_EQ(1, differ.status);
  ASSERT_EQ(2u, differ.lines.size()) << read_file(folder / "out");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(differ.lines[0], match, kProblem));
  EXPECT_EQ((folder / "after" / "g.y").string(), match[1]);
  EXPECT_EQ("5", match[2]);  // e: ... | '-' e
  EXPECT_NE(std::string::npos, differ.lines[0].find("new conflict sr-"));
  EXPECT_NE(std::string::npos, differ.lines[0].find("reduce using rule 6 (e -> '-' e)"));
  ASSERT_TRUE(std::regex_match(differ.lines[1], match, kProblem));
  EXPECT_EQ(list.string(), match[1]);
  EXPECT_NE(std::string::npos, differ.lines[1].find("is gone"));
  EXPECT_NE(std::string::npos, differ.lines[1].find("e -> e '+' e ."));
  EXPECT_EQ("lrexplain: the conflicts differ from those of " + list.string() + ": 1 new, 1 gone\n",
            differ.err);
}

}  // namespace

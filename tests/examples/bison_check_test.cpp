// Checks the examples that `lrexplain --examples` prints on parsers that Bison 3.8 builds from
// the grammar: for the grammars of tests/grammars and those of the shared corpus that Bison 3.8
// accepts, and, to show that the check tells real examples from wrong ones, for a hand-written
// examples block of examples/statements.y.
#include "examples/bison_check.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "examples/examples_block.h"
#include "gtest/gtest.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::BuiltParsers;
using lrexplain::testing::CheckResult;
using lrexplain::testing::ExamplesBlock;
using lrexplain::testing::read_file;

const fs::path kSource = LREXPLAIN_SOURCE_DIR;
const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kWork = fs::current_path() / "examples-check";

// lrexplain's standard output with --examples on the report, and its exit status; kept in
// `folder` as `name`.stdout and `name`.stderr.
std::string run_lrexplain(const fs::path& report, const fs::path& folder, int& status,
                          const std::string& name = "lrexplain", const std::string& options = "") {
  std::string command = "'" + std::string(LREXPLAIN_BINARY) + "' --examples " + options + " '" +
                        report.string() + "' > '" + (folder / (name + ".stdout")).string() +
                        "' 2> '" + (folder / (name + ".stderr")).string() + "'";
  int raw = std::system(command.c_str());
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return read_file(folder / (name + ".stdout"));
}

// Whether this lrexplain prints examples blocks at all: it does for the dangling else of the
// example grammar's report. Its output is kept in `folder`.
bool lrexplain_prints_examples(const fs::path& folder) {
  fs::create_directories(folder);
  int status = 0;
  std::string out = run_lrexplain(kSource / "examples" / "statements.output", folder, status);
  return status == 0 && out.find("\nExamples :\n") != std::string::npos;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

std::string held_of(const char* what, const lrexplain::testing::Tally& tally) {
  return std::string(what) + " " + std::to_string(tally.held) + " of " +
         std::to_string(tally.checked);
}

// Writes what the check found beside the parsers, and the notes and figures to the test's
// output.
void keep_result(const fs::path& folder, const CheckResult& result) {
  std::ofstream(folder / "rejections.txt") << joined(result.rejections) << "\n";
  std::ofstream(folder / "notes.txt") << joined(result.notes) << "\n";
  std::string figures = "examples " + std::to_string(result.examples) +
                        ", held: " + held_of("derivations", result.derivations) + ", " +
                        held_of("items", result.items) + ", " +
                        held_of("rejected inputs", result.rejected_inputs) + ", " +
                        held_of("second parses", result.nothing_lost);
  std::ofstream(folder / "figures.txt") << figures << "\n";
  std::cout << figures << "\n";
  if (!result.notes.empty()) std::cout << "notes:" << joined(result.notes) << "\n";
}

std::vector<int> option_rules(const ExamplesBlock& block) {
  std::vector<int> rules;
  for (const lrexplain::testing::ExampleOption& option : block.options) {
    rules.push_back(option.rule);
  }
  return rules;
}

// The "Fix :" part of the block after the banner of the state and token whose block has these
// ways.
std::string fix_after_banner(const std::string& out, int state, const std::string& token,
                             const std::vector<int>& rules) {
  std::string banner = "conflict in state " + std::to_string(state) + " when [" + token + "]";
  for (std::size_t at = out.find(banner); at != std::string::npos; at = out.find(banner, at + 1)) {
    int banners = 0;
    std::size_t start = out.rfind('\n', at) + 1;
    std::string from = out.substr(start, out.find("\n*****", at) - start);
    std::vector<ExamplesBlock> blocks = lrexplain::testing::read_examples_blocks(from, banners);
    if (!blocks.empty() && option_rules(blocks[0]) == rules) {
      return lrexplain::testing::first_fix_part(from);
    }
  }
  return "(no block of these ways)";
}

// Each token that a block stands for, by the block of its conflict alone (`--state S --token
// T`), which must have the same ways, verdict and fix as the one printed; those blocks are
// added, to be run like the others.
void add_blocks_stood_for(const fs::path& report, const fs::path& folder, const std::string& out,
                          std::vector<ExamplesBlock>& blocks) {
  std::size_t printed = blocks.size();
  for (std::size_t k = 0; k < printed; ++k) {
    const ExamplesBlock first = blocks[k];  // a copy: the blocks added move the others
    for (const std::string& token : first.same_for) {
      std::string name =
          "state-" + std::to_string(first.banner_state) + "-token-" + std::to_string(blocks.size());
      int status = 0, banners = 0;
      std::string alone = run_lrexplain(report, folder, status, name,
                                        "--state " + std::to_string(first.banner_state) +
                                            " --token " + lrexplain::testing::quoted(token));
      std::vector<ExamplesBlock> own = lrexplain::testing::read_examples_blocks(alone, banners);
      SCOPED_TRACE("state " + std::to_string(first.banner_state) + ", token " + token + ": " +
                   (folder / (name + ".stdout")).string());
      ASSERT_EQ(0, status);
      // A token with several reductions has a conflict for each pair: the one of the same
      // ways is the one stood for.
      auto same = std::find_if(own.begin(), own.end(), [&](const ExamplesBlock& block) {
        return block.banner_token == token && option_rules(block) == option_rules(first);
      });
      ASSERT_NE(own.end(), same);
      EXPECT_EQ(first.ambiguous, same->ambiguous);
      EXPECT_EQ(first.rejects, same->rejects);
      EXPECT_EQ(first.nothing_lost, same->nothing_lost);
      EXPECT_EQ(fix_after_banner(out, first.banner_state, first.banner_token, option_rules(first)),
                fix_after_banner(alone, same->banner_state, token, option_rules(first)));
      blocks.push_back(*same);
    }
  }
}

std::vector<std::string> grammars_to_check() {
  return lrexplain::testing::grammar_names(kSource, kCorpus);
}

fs::path grammar_file(const std::string& name) {
  return lrexplain::testing::grammar_path(name, kSource, kCorpus);
}

class BisonCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(BisonCheck, EveryExampleRunsOnBisonsOwnParsers) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers =
      lrexplain::testing::build_parsers(grammar_file(GetParam()), kWork / GetParam());
  if (!parsers.rejected.empty())
    GTEST_SKIP() << "Bison 3.8 rejects the grammar: " << parsers.rejected;
  ASSERT_EQ("", parsers.failure);
  if (parsers.conflicts == 0) return;
  int status = 0;
  std::string out = run_lrexplain(parsers.report, parsers.folder, status);
  int banners = 0;
  std::vector<ExamplesBlock> blocks = lrexplain::testing::read_examples_blocks(out, banners);
  if (blocks.empty() && !lrexplain_prints_examples(parsers.folder / "probe")) {
    GTEST_SKIP() << "lrexplain prints no examples block with --examples";
  }
  ASSERT_EQ(0, status) << read_file(parsers.folder / "lrexplain.stderr");
  add_blocks_stood_for(parsers.report, parsers.folder, out, blocks);
  EXPECT_EQ(banners, static_cast<int>(blocks.size())) << "conflicts without an examples block";
  // The closure items and lookahead sets of a fuller report change nothing of what lrexplain
  // prints but the fixes, which its lines on the conflicts resolved by precedence inform.
  int all_status = 0;
  std::string all = run_lrexplain(parsers.report_all, parsers.folder, all_status, "report-all");
  EXPECT_TRUE(lrexplain::testing::without_fix_parts(out) ==
              lrexplain::testing::without_fix_parts(all))
      << "the output differs on the fuller report: diff " << parsers.folder.string()
      << "/{lrexplain,report-all}.stdout";
  EXPECT_EQ(0, all_status);
  CheckResult result = lrexplain::testing::check_examples(blocks, parsers);
  keep_result(parsers.folder, result);
  EXPECT_TRUE(result.rejections.empty())
      << GetParam() << ": " << result.rejections.size() << " of " << result.examples
      << " examples rejected:" << joined(result.rejections);
}

INSTANTIATE_TEST_SUITE_P(Grammars, BisonCheck, ::testing::ValuesIn(grammars_to_check()),
                         lrexplain::testing::param_name);

// Examples for the conflicts of examples/statements.y as Bison 3.8 numbers its states; those of
// states 28 and 4 (but for its second input and the one it says reads both ways) are right, the
// others each go wrong in another way.
const char kHandWritten[] =
    "Reduce/reduce conflict in state 4 when [')'] follows [var] or [type] :\n"
    "Examples :\n"
    "  State 4 is reached by reading : program ID\n"
    "  Reduce using rule 17 (var -> ID) :\n"
    "    '(' ID . ')' ';'\n"
    "      expr -> '(' expr ')'\n"
    "                  expr -> var\n"
    "                          var -> ID .\n"
    "    after the reduction, [')'] is shifted in rule 13 (expr -> '(' expr . ')')\n"
    "  Reduce using rule 10 (type -> ID) :\n"
    "    '(' ID . ')' ';'\n"  // a cast needs an expression after ')'
    "  The parser reduces using rule 10 on [')'], so it rejects this input, which the grammar "
    "allows:\n"
    "    '(' ID ')' ';'\n"
    "  One input also reads both ways, so the grammar is ambiguous here:\n"
    "    '(' ID . ')' ';'\n"  // the same input: the cast does not take it
    "Shift/reduce conflict in state 28 when [ELSE] follows [stmt] :\n"
    "Examples :\n"
    "  State 28 is reached by reading : program IF expr THEN stmt\n"
    "  Reduce using rule 3 (stmt -> IF expr THEN stmt) :\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt ELSE stmt\n"
    "                           stmt -> IF expr THEN stmt .\n"
    "    after the reduction, [ELSE] is shifted in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt)\n"
    "  Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) :\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt . ELSE stmt\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n"
    "Shift/reduce conflict in state 27 when ['-'] follows [expr] :\n"
    "Examples :\n"
    "  State 27 is reached by reading : program expr '-' expr\n"
    "  Reduce using rule 11 (expr -> expr '-' expr) :\n"
    "    NUM '-' NUM . '-' NUM ';'\n"
    "      expr -> expr '-' expr\n"  // the shift's grouping
    "                       expr -> expr '-' expr .\n"
    "    after the reduction, ['-'] is shifted in rule 12 (expr -> . '-' expr)\n"
    "  Shift ['-'] in rule 11 (expr -> expr . '-' expr) :\n"
    "    NUM '-' NUM . '-' NUM ';'\n"
    "      expr -> expr '-' expr\n"
    "                       expr -> expr . '-' expr\n"
    "  The parser shifts ['-'], so it rejects this input, which the grammar allows:\n"
    "    NUM '-' NUM '-' NUM ';'\n"  // it reads both ways
    "Shift/reduce conflict in state 15 when ['-'] follows [expr] :\n"
    "Examples :\n"
    "  State 15 is reached by reading : program '-' expr\n"
    "  Reduce using rule 12 (expr -> '-' expr) :\n"
    "    '-' NUM '-' . NUM ';'\n"  // the dot one token late
    "  Shift ['-'] in rule 11 (expr -> expr . '-' expr) :\n"
    "    '-' NUM . '-' NUMBER ';'\n"  // no such token
    "Shift/reduce conflict in state 29 when ['-'] follows [expr] :\n"
    "Examples :\n"
    "  State 29 is reached by reading : program '(' type ')' expr\n"
    "  Reduce using rule 14 (expr -> '(' type ')' expr) :\n"
    "    (no example found)\n"
    "  Shift ['-'] in rule 11 (expr -> expr . '-' expr) :\n"
    "    NUM . '-' NUM ';'\n";  // a real sentence, but not through state 29

TEST(BisonCheck, TellsRealExamplesFromWrongOnes) {
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers = lrexplain::testing::build_parsers(kSource / "examples" / "statements.y",
                                                           kWork / "hand-written");
  ASSERT_EQ("", parsers.rejected + parsers.failure);
  int banners = 0;
  CheckResult result = lrexplain::testing::check_examples(
      lrexplain::testing::read_examples_blocks(kHandWritten, banners), parsers);
  EXPECT_EQ(5, banners);
  EXPECT_EQ(11, result.examples);
  struct Expected {
    const char* example;
    const char* what;
  };
  const Expected kExpected[] = {
      {"state 15, Reduce using rule 12 (expr -> '-' expr) : ['-' NUM '-' . NUM ';']",
       "the token after the \".\" is not the conflict's token ['-']"},
      {"state 4, Reduce using rule 10 (type -> ID) : ['(' ID . ')' ';']",
       "the parser took the option, then states"},
      {"state 4, the input that reads both ways, Reduce using rule 10 (type -> ID) : ['(' ID . "
       "')' ';']",
       "the parser took the option, then states"},
      {"state 27, Reduce using rule 11 (expr -> expr '-' expr) : [NUM '-' NUM . '-' NUM ';'], "
       "derivation",
       "derivation line 2 starts at column 23, not under the symbol it expands (column 14)"},
      {"state 27, Reduce using rule 11 (expr -> expr '-' expr) : [NUM '-' NUM . '-' NUM ';'], "
       "after the reduction",
       "names [rule 12 (expr -> . '-' expr)], the trace shifts the token in rule 11 (expr -> "
       "expr . '-' expr)"},
      {"state 15, Reduce using rule 12 (expr -> '-' expr) : ['-' NUM '-' . NUM ';']",
       "never state 15"},
      {"state 15, Shift ['-'] in rule 11 (expr -> expr . '-' expr) : ['-' NUM . '-' NUMBER ';']",
       "the driver could not read the input"},
      {"state 29, Shift ['-'] in rule 11 (expr -> expr . '-' expr) : [NUM . '-' NUM ';']",
       "never state 29"},
      {"state 15, Shift ['-'] in rule 11 (expr -> expr . '-' expr) : ['-' NUM . '-' NUMBER ';']",
       "the GLR parser does not accept it"},
      {"state 4, ambiguity line ['(' ID . ')' ';']", "the GLR parser reports no ambiguity"},
      {"state 27, rejected input [NUM '-' NUM '-' NUM ';']",
       "the deterministic parser does not reject it"},
  };
  ASSERT_EQ(std::size(kExpected), result.rejections.size()) << joined(result.rejections);
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE(result.rejections[i]);
    EXPECT_EQ(0u, result.rejections[i].find(kExpected[i].example));
    EXPECT_NE(std::string::npos, result.rejections[i].find(kExpected[i].what));
  }
  const std::vector<std::string> kNotes = {
      "state 4: one input ['(' ID . ')' ';'] for two options, and no ambiguity line",
      "state 27: one input [NUM '-' NUM . '-' NUM ';'] for two options, and no ambiguity line",
      "state 29, Reduce using rule 14 (expr -> '(' type ')' expr) : (no example found)"};
  EXPECT_EQ(kNotes, result.notes);
  // Of the claims checked, those of states 4 and 28 and the shift of state 27 hold.
  EXPECT_EQ(5, result.derivations.checked);
  EXPECT_EQ(4, result.derivations.held);
  EXPECT_EQ(5, result.items.checked);
  EXPECT_EQ(4, result.items.held);
  EXPECT_EQ(2, result.rejected_inputs.checked);
  EXPECT_EQ(1, result.rejected_inputs.held);
  EXPECT_EQ(1, result.nothing_lost.checked);
  EXPECT_EQ(1, result.nothing_lost.held);
}

}  // namespace

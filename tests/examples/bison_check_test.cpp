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
#include "examples/report_paths.h"
#include "gtest/gtest.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::BuiltParsers;
using lrexplain::testing::CheckResult;
using lrexplain::testing::ExamplesBlock;
using lrexplain::testing::read_file;

// Source tree and corpus are paths fixed when the test is built, while the work folder lies under
// the directory the test starts in. It is worked out once, before the tests run. Each test takes
// its own subfolder of it, so no two tests write over each other's parsers.
const fs::path kSource = LREXPLAIN_SOURCE_DIR;
const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kWork = fs::current_path() / "examples-check";

// lrexplain's standard output with --examples and `options` on the report, and its exit status;
// kept in `folder` as `name`.stdout and `name`.stderr.
std::string run_lrexplain(const fs::path& report, const fs::path& folder, int& status,
                          const std::string& name = "lrexplain", const std::string& options = "") {
  // The paths stand in single quotes so that the shell takes each as one word. `options` goes in
  // bare, because it may hold several arguments, as in "-g 'file' --state 28": a caller must quote
  // the values in it. The redirections need `folder` to exist already, since the shell does not
  // create it.
  std::string command = "'" + std::string(LREXPLAIN_BINARY) + "' --examples " + options + " '" +
                        report.string() + "' > '" + (folder / (name + ".stdout")).string() +
                        "' 2> '" + (folder / (name + ".stderr")).string() + "'";
  // std::system waits for the command to finish, so the output file is complete when it is read
  // below. What it returns is a wait status, not the exit status itself, and has to be unpacked
  // first.
  int raw = std::system(command.c_str());
  // -1 stands for a command that did not exit normally. It can't be mistaken for success, as the
  // callers compare the status with 0.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return read_file(folder / (name + ".stdout"));
}

// Whether this lrexplain prints examples blocks at all: it does for the dangling else of the
// example grammar's report. Its output is kept in `folder`.
bool lrexplain_prints_examples(const fs::path& folder) {
  // The caller passes a subfolder of its own, "probe", because the run below keeps the default
  // name: in the grammar's folder it would overwrite lrexplain.stdout. The redirection needs the
  // folder made first.
  fs::create_directories(folder);
  int status = 0;
  std::string out = run_lrexplain(kSource / "examples" / "statements.output", folder, status);
  // The newline before the heading makes it match at the start of a line, so the same words inside
  // a sentence don't count. A failing run counts as printing no blocks, whatever it wrote.
  return status == 0 && out.find("\nExamples :\n") != std::string::npos;
}

// Each line gets its own newline and indent in front, so the result can follow a heading directly:
// {"a", "b"} gives "\n  a\n  b". Without lines it is empty and adds nothing to a message.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// The figures read held first, then checked: a tally with 11 checked and 10 held under "items"
// gives "items 10 of 11".
std::string held_of(const char* what, const lrexplain::testing::Tally& tally) {
  return std::string(what) + " " + std::to_string(tally.held) + " of " +
         std::to_string(tally.checked);
}

// Writes what the check found beside the parsers, and the notes and figures to the test's
// output.
void keep_result(const fs::path& folder, const CheckResult& result) {
  // The folder is kept between runs, so the files are rewritten even when there is nothing to
  // list. An empty list leaves a blank line in place of an earlier run's rejections. Each stream
  // is a temporary and closes, with its text flushed, at the end of its statement.
  std::ofstream(folder / "rejections.txt") << joined(result.rejections) << "\n";
  std::ofstream(folder / "notes.txt") << joined(result.notes) << "\n";
  // One line holds all the tallies, so that the file and the test's output carry the same text and
  // runs can be compared line by line.
  std::string figures = "examples " + std::to_string(result.examples) +
                        ", held: " + held_of("derivations", result.derivations) + ", " +
                        held_of("pairs from one phrase", result.joined) + ", " +
                        held_of("items", result.items) + ", " +
                        held_of("rejected inputs", result.rejected_inputs) + ", " +
                        held_of("second parses", result.nothing_lost) + ", " +
                        held_of("GLR accepted inputs", result.glr_accepted) + ", " +
                        held_of("GLR ambiguities", result.glr_ambiguities) + ", " +
                        held_of("GLR choices", result.glr_choices);
  std::ofstream(folder / "figures.txt") << figures << "\n";
  std::cout << figures << "\n";
  // Notes are printed but fail nothing: an option without an example is worth knowing and is no
  // wrong claim.
  if (!result.notes.empty()) std::cout << "notes:" << joined(result.notes) << "\n";
}

// The rule numbers of the options, in printed order, tell apart the conflicts that share a state
// and a token. The callers compare the lists with ==, so the order counts as well as the numbers.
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
  // The text after the number and the closing bracket make the match exact: a search for state 2
  // can't stop at state 28, nor one for a token at a longer token.
  std::string banner = "conflict in state " + std::to_string(state) + " when [" + token + "]";
  // A state and token can have several conflicts, so a banner with other ways is passed over and
  // the search goes on one character after its start.
  for (std::size_t at = out.find(banner); at != std::string::npos; at = out.find(banner, at + 1)) {
    int banners = 0;
    // Back to the start of the banner's line, so that the words before "conflict", Shift/reduce or
    // Reduce/reduce, are part of the piece. On the first line of the output rfind gives npos, and
    // adding 1 wraps it to 0.
    std::size_t start = out.rfind('\n', at) + 1;
    // The piece ends before the next line that starts with "*****". After the last block there is
    // none: find gives npos, the length becomes huge, and substr cuts it down to what remains.
    std::string from = out.substr(start, out.find("\n*****", at) - start);
    std::vector<ExamplesBlock> blocks = lrexplain::testing::read_examples_blocks(from, banners);
    // The piece starts at this banner, so its first block is the one compared. A banner without a
    // block of its own is passed over.
    if (!blocks.empty() && option_rules(blocks[0]) == rules) {
      return lrexplain::testing::first_fix_part(from);
    }
  }
  // This text is not an empty string, so a failed comparison shows that no block matched, rather
  // than that the block has no fix.
  return "(no block of these ways)";
}

// Each token that a block stands for, by the block of its conflict alone (`--state S --token
// T`), which must have the same ways, verdict and fix as the one printed; those blocks are
// added, to be run like the others.
void add_blocks_stood_for(const fs::path& report, const fs::path& folder, const std::string& with,
                          const std::string& out, std::vector<ExamplesBlock>& blocks) {
  std::size_t printed = blocks.size();
  // The bound is the number of blocks before any were added. The loop appends to the same vector,
  // and with a moving bound it would also follow the tokens that the added blocks stand for.
  for (std::size_t k = 0; k < printed; ++k) {
    const ExamplesBlock first = blocks[k];  // a copy: the blocks added move the others
    for (const std::string& token : first.same_for) {
      // The number at the end is the current size of `blocks`, which grows by one with each block
      // added, so the files of two tokens differ: with five blocks, state 28's next two runs are
      // state-28-token-5 and state-28-token-6. The token itself stays out of the name, as it can
      // hold quotes or other characters unfit for a file name.
      std::string name =
          "state-" + std::to_string(first.banner_state) + "-token-" + std::to_string(blocks.size());
      int status = 0, banners = 0;
      // The token is quoted for the shell because the options are pasted in bare: a token like ';'
      // has quotes of its own, which the shell would strip.
      std::string alone = run_lrexplain(report, folder, status, name,
                                        with + " --state " + std::to_string(first.banner_state) +
                                            " --token " + lrexplain::testing::quoted(token));
      std::vector<ExamplesBlock> own = lrexplain::testing::read_examples_blocks(alone, banners);
      // Names the state, the token and the kept output in each failure below, up to the end of
      // this token's turn.
      SCOPED_TRACE("state " + std::to_string(first.banner_state) + ", token " + token + ": " +
                   (folder / (name + ".stdout")).string());
      // An ASSERT leaves this function but not the test that called it. The test is marked as
      // failed and goes on with the blocks added so far, so the remaining tokens are not compared.
      ASSERT_EQ(0, status);
      // A token with several reductions has a conflict for each pair: the one of the same
      // ways is the one stood for.
      auto same = std::find_if(own.begin(), own.end(), [&](const ExamplesBlock& block) {
        return block.banner_token == token && option_rules(block) == option_rules(first);
      });
      // Must come before `same` is used: the end iterator can't be dereferenced.
      ASSERT_NE(own.end(), same);
      EXPECT_EQ(first.ambiguous, same->ambiguous);
      EXPECT_EQ(first.rejects, same->rejects);
      EXPECT_EQ(first.nothing_lost, same->nothing_lost);
      // The two sides look for different tokens. The full output has the block under the printed
      // banner's token, the run for one conflict has it under the token stood for. The rules are
      // the same on both sides, which is what makes the two fixes comparable.
      EXPECT_EQ(fix_after_banner(out, first.banner_state, first.banner_token, option_rules(first)),
                fix_after_banner(alone, same->banner_state, token, option_rules(first)));
      // The block is copied out, because `own` ends with this turn of the loop.
      blocks.push_back(*same);
    }
  }
}

// The names come from the same two roots that grammar_file resolves them against. A name also
// serves as the test's parameter and as its folder under kWork.
std::vector<std::string> grammars_to_check() {
  return lrexplain::testing::bison_grammar_names(kSource, kCorpus);
}

fs::path grammar_file(const std::string& name) {
  return lrexplain::testing::grammar_path(name, kSource, kCorpus);
}

// The parameter is a grammar's name. The instantiated suite is called Grammars/BisonCheck, so the
// plain TEST(BisonCheck, ...) cases below belong to another suite and run once, without a
// parameter.
class BisonCheck : public ::testing::TestWithParam<std::string> {};

// Builds the parsers first, since lrexplain reads the report that this leaves. Its output is read
// into blocks, the blocks of the tokens stood for are added, and all are run on the parsers
// together. Missing tools, a grammar Bison rejects and an lrexplain without examples skip the
// test; a failed build or run fails it.
TEST_P(BisonCheck, EveryExampleRunsOnBisonsOwnParsers) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers =
      lrexplain::testing::build_parsers(grammar_file(GetParam()), kWork / GetParam());
  // Looked at before the build failure: a grammar that Bison itself turns down gives nothing to
  // check and says nothing about lrexplain.
  if (!parsers.rejected.empty())
    GTEST_SKIP() << "Bison 3.8 rejects the grammar: " << parsers.rejected;
  ASSERT_EQ("", parsers.failure);
  // Without conflicts no parsers are built and there is nothing to explain, so the test passes
  // here. Going on would run examples on parsers that don't exist.
  if (parsers.conflicts == 0) return;
  int status = 0;
  // With the grammar file, whose declarations say whether the parser is GLR; a deterministic
  // grammar's output is the same with it as without.
  fs::path grammar = grammar_file(GetParam());
  // Quoted because run_lrexplain puts its options on the command line as they are. The same
  // options go to the later runs, so that their verdicts can be compared.
  std::string with = "-g " + lrexplain::testing::quoted(grammar.string());
  std::string out = run_lrexplain(parsers.report, parsers.folder, status, "lrexplain", with);
  int banners = 0;
  std::vector<ExamplesBlock> blocks = lrexplain::testing::read_examples_blocks(out, banners);
  // The second run is made when no block was read, to tell two cases apart: an lrexplain that
  // prints none even for the dangling else skips the test, while one that does print them there
  // leaves the test to go on and compare banners with blocks.
  if (blocks.empty() && !lrexplain_prints_examples(parsers.folder / "probe")) {
    GTEST_SKIP() << "lrexplain prints no examples block with --examples";
  }
  // Comes after the probe on purpose: an lrexplain that exits with an error on --examples is
  // skipped above rather than reported here as a failure. The message carries its standard error.
  ASSERT_EQ(0, status) << read_file(parsers.folder / "lrexplain.stderr");
  // Must come before the count below. A block that stands for two more tokens covers three
  // conflicts, so one block printed under three banners matches once its two others are added: 1 +
  // 2 = 3.
  add_blocks_stood_for(parsers.report, parsers.folder, with, out, blocks);
  EXPECT_EQ(banners, static_cast<int>(blocks.size())) << "conflicts without an examples block";
  // The closure items and lookahead sets of a fuller report change nothing of what lrexplain
  // prints but the fixes, which its lines on the conflicts resolved by precedence inform.
  int all_status = 0;
  // Run under another name, so that its output lies beside the first one's and the diff named in
  // the message can be made.
  std::string all =
      run_lrexplain(parsers.report_all, parsers.folder, all_status, "report-all", with);
  // Compared with == inside EXPECT_TRUE, as EXPECT_EQ would print both whole outputs on a
  // difference. The message points to the kept files instead.
  EXPECT_TRUE(lrexplain::testing::without_fix_parts(out) ==
              lrexplain::testing::without_fix_parts(all))
      << "the output differs on the fuller report: diff " << parsers.folder.string()
      << "/{lrexplain,report-all}.stdout";
  // Not fatal, so a failure on the fuller report still lets the examples of the first run be
  // checked.
  EXPECT_EQ(0, all_status);
  CheckResult result = lrexplain::testing::check_examples(blocks, parsers);
  // Written before the verdict and whatever it is, so the figures of passing grammars are kept
  // too.
  keep_result(parsers.folder, result);
  EXPECT_TRUE(result.rejections.empty())
      << GetParam() << ": " << result.rejections.size() << " of " << result.examples
      << " examples rejected:" << joined(result.rejections);
}

// One test per grammar. param_name makes the test's name from the parameter, since gtest accepts
// only letters, digits and underscores there and needs the names to differ.
INSTANTIATE_TEST_SUITE_P(Grammars, BisonCheck, ::testing::ValuesIn(grammars_to_check()),
                         lrexplain::testing::param_name);

// Examples for the conflicts of examples/statements.y as Bison 3.8 numbers its states; those of
// states 28 and 4 (but for its second input and the one it says reads both ways) are right, the
// others each go wrong in another way; the last three blocks are state 28's with one fault each.
const char kHandWritten[] =
    "Reduce/reduce conflict in state 4 when [')'] follows [var] or [type] :\n"
    "Examples :\n"
    "  State 4 is reached by reading : program ID\n"
    "  Reduce using rule 17 (var -> ID) :\n"
    "    in symbols : '(' ID . ')'\n"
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
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt ELSE stmt\n"
    "                           stmt -> IF expr THEN stmt .\n"
    "    after the reduction, [ELSE] is shifted in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt)\n"
    "  Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) :\n"
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt\n"
    "                           stmt -> IF expr THEN stmt . ELSE stmt\n"
    "    the parser builds this parse\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n"
    "Shift/reduce conflict in state 27 when ['-'] follows [expr] :\n"
    "Examples :\n"
    "  State 27 is reached by reading : program expr '-' expr\n"
    "  Reduce using rule 11 (expr -> expr '-' expr) :\n"
    "    in symbols : expr '-' expr . '-' expr\n"
    "    NUM '-' NUM . '-' NUM ';'\n"
    "      expr -> expr '-' expr\n"  // the shift's grouping
    "                       expr -> expr '-' expr .\n"
    "    after the reduction, ['-'] is shifted in rule 12 (expr -> . '-' expr)\n"
    "  Shift ['-'] in rule 11 (expr -> expr . '-' expr) :\n"
    "    in symbols : expr '-' expr . '-' expr\n"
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
    "    NUM . '-' NUM ';'\n"  // a real sentence, but not through state 29
    "Shift/reduce conflict in state 28 when [ELSE] follows [stmt] :\n"
    "Examples :\n"
    "  State 28 is reached by reading : program IF expr THEN stmt\n"
    "  Reduce using rule 3 (stmt -> IF expr THEN stmt) :\n"
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt ELSE stmt\n"
    "                           stmt -> IF expr THEN stmt .\n"
    "    after the reduction, [ELSE] is shifted in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt)\n"
    "  Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) :\n"
    "    in symbols : IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt . ELSE stmt\n"  // not the reduction's phrase
    "    the parser builds this parse\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n"
    "Shift/reduce conflict in state 28 when [ELSE] follows [stmt] :\n"
    "Examples :\n"
    "  State 28 is reached by reading : program IF expr THEN stmt\n"
    "  Reduce using rule 3 (stmt -> IF expr THEN stmt) :\n"
    "    in symbols : IF expr THEN stmt . ELSE stmt\n"  // the inner IF's alone
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt ELSE stmt\n"
    "                           stmt -> IF expr THEN stmt .\n"
    "    after the reduction, [ELSE] is shifted in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt)\n"
    "  Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) :\n"
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt\n"
    "                           stmt -> IF expr THEN stmt . ELSE stmt\n"
    "    the parser builds this parse\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n"
    "Shift/reduce conflict in state 28 when [ELSE] follows [stmt] :\n"
    "Examples :\n"
    "  State 28 is reached by reading : program IF expr THEN stmt\n"
    "  Reduce using rule 3 (stmt -> IF expr THEN stmt) :\n"
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt ELSE stmt\n"
    "                           stmt -> IF expr THEN stmt .\n"
    "    the parser builds this parse\n"  // it builds the shift's
    "    after the reduction, [ELSE] is shifted in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt)\n"
    "  Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) :\n"
    "    in symbols : IF expr THEN IF expr THEN stmt . ELSE stmt\n"
    "    IF NUM THEN IF NUM THEN NUM ';' . ELSE NUM ';'\n"
    "      stmt -> IF expr THEN stmt\n"
    "                           stmt -> IF expr THEN stmt . ELSE stmt\n"
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The parser shifts [ELSE], so it builds the second parse of this input.\n";

// A path cut short holds where some symbols of the count fill the cut; the whole path must still
// be a shortest one.
TEST(BisonCheck, ReadsAPathCutShort) {
  // Two ways lead to state 4: a b c d through states 1, 2 and 3, and the shorter z d through state
  // 5. The short one makes a path of four symbols to state 4 wrong although each of its steps
  // exists. State 3 has the single way a b c.
  const lrexplain::testing::Transitions transitions = {{0, {{"a", 1}, {"z", 5}}},
                                                       {1, {{"b", 2}}},
                                                       {2, {{"c", 3}}},
                                                       {3, {{"d", 4}}},
                                                       {5, {{"d", 4}}}};
  struct Case {
    const char* path;
    int state;
    const char* problem;  // its start
  };
  // A cut is followed by walking the count from the state before it. From state 1, one symbol
  // leads to state 2, where c goes on to 3 but no d leaves; two symbols lead to state 3, where no
  // c leaves. A cut with no symbol before it can't be read, even when its count would fit.
  const Case kCases[] = {
      {"a b c", 3, ""},
      {"a ... (1 more symbol) c", 3, ""},
      {"a ... (2 more symbols)", 3, ""},
      {"a b ... (1 more symbol)", 3, ""},
      {"a ... (2 more symbols) c", 3, "no 2 symbols from state 1"},
      {"a ... (1 more symbol) d", 3, "no 1 symbols from state 1"},
      {"a ... (1 more symbol)", 3, "state 3 is not 1 symbols on"},
      {"a ... (2 more symbols) d", 4, "the path has 4 symbols, a shortest one 2"},
      {"a ... (2 more)", 3, "an unreadable cut"},
      {"... (3 more symbols)", 3, "an unreadable cut"},
      {"b ... (1 more symbol) c", 3, "the path has no transition on b"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    std::string problem = lrexplain::testing::check_path(transitions, c.path, c.state);
    EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
    // Needed beside the line above, because all strings start with "": a case that expects no
    // problem would pass there with any problem reported. This one demands that both be empty or
    // neither.
    EXPECT_EQ(std::string(c.problem).empty(), problem.empty()) << problem;
  }
}

// Runs the wrong blocks through the same reader and checks as the real output and holds the
// rejections, notes and tallies to exact values. A check that grows lax loses a rejection and one
// that grows too strict adds one; both fail here.
TEST(BisonCheck, TellsRealExamplesFromWrongOnes) {
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers = lrexplain::testing::build_parsers(kSource / "examples" / "statements.y",
                                                           kWork / "hand-written");
  // The two texts are joined, so that this holds when both are empty and shows whichever is not.
  ASSERT_EQ("", parsers.rejected + parsers.failure);
  int banners = 0;
  CheckResult result = lrexplain::testing::check_examples(
      lrexplain::testing::read_examples_blocks(kHandWritten, banners), parsers);
  // Eight conflict lines: one each for states 4, 27, 15 and 29, and four for state 28, the right
  // block and its three copies.
  EXPECT_EQ(8, banners);
  EXPECT_EQ(17, result.examples);
  // `example` must be the start of the rejection and names the block and input; `what` may stand
  // anywhere in it and gives the reason.
  struct Expected {
    const char* example;
    const char* what;
  };
  // In the order the check reports them, which is not that of the blocks: state 15's misplaced dot
  // comes before the traces, the merging GLR parser's refusal after them. Column 14 is the first
  // expr of the right side in state 27, six spaces and "expr -> " in; the faulty line hangs under
  // the last, at 14 + 5 + 4 = 23. Tokens 0 to 11 are the whole nested IF, 3 to 11 the inner one
  // alone.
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
      {"state 28, Reduce using rule 3 (stmt -> IF expr THEN stmt) : [IF NUM THEN IF NUM THEN NUM "
       "';' . ELSE NUM ';'], derivation",
       "the form reads [IF expr THEN stmt . ELSE stmt], the trace's phrases spell [IF expr THEN IF "
       "expr THEN stmt . ELSE stmt]"},
      {"state 28, Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) : [IF NUM THEN "
       "IF NUM THEN NUM ';' . ELSE NUM ';'], both derivations",
       "the two parses' derivations start at stmt over tokens 0 to 11 and at stmt over tokens 3 "
       "to 11"},
      {"state 28, Shift [ELSE] in rule 4 (stmt -> IF expr THEN stmt . ELSE stmt) : [IF NUM THEN "
       "IF NUM THEN NUM ';' . ELSE NUM ';'], both derivations",
       "the second parse is not the one marked as built"},
      {"state 15, Shift ['-'] in rule 11 (expr -> expr . '-' expr) : ['-' NUM . '-' NUMBER ';']",
       "the GLR parser does not accept it"},
      {"state 4, ambiguity line ['(' ID . ')' ';']", "the GLR parser reports no ambiguity"},
      {"state 27, rejected input [NUM '-' NUM '-' NUM ';']",
       "the deterministic parser does not report \"syntax error\" on it"},
  };
  // Fatal, as the loop indexes both lists by the same number and would read past the shorter one.
  ASSERT_EQ(std::size(kExpected), result.rejections.size()) << joined(result.rejections);
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    SCOPED_TRACE(result.rejections[i]);
    // A find that gives 0 means that the rejection starts with this text, not just that it holds
    // it.
    EXPECT_EQ(0u, result.rejections[i].find(kExpected[i].example));
    EXPECT_NE(std::string::npos, result.rejections[i].find(kExpected[i].what));
  }
  // Notes are compared whole and in order. State 28 also has one input for both options but gets
  // no note, because its block has the line that says the input reads both ways.
  const std::vector<std::string> kNotes = {
      "state 4: one input ['(' ID . ')' ';'] for two options, and no ambiguity line",
      "state 27: one input [NUM '-' NUM . '-' NUM ';'] for two options, and no ambiguity line",
      "state 29, Reduce using rule 14 (expr -> '(' type ')' expr) : (no example found)"};
  EXPECT_EQ(kNotes, result.notes);
  // Of the claims checked, those of states 4 and 28 and the shift of state 27 hold, and of the
  // three copies of state 28 all but the reduction's form and the pairs of phrases.
  EXPECT_EQ(11, result.derivations.checked);
  EXPECT_EQ(9, result.derivations.held);
  // Five blocks print two derivations. Two of them have one that fails by itself, in state 27 and
  // in the copy with the short form, which leaves three pairs; of these the unspoilt block of
  // state 28 holds.
  EXPECT_EQ(3, result.joined.checked);
  EXPECT_EQ(1, result.joined.held);
  // Each "after the reduction" line and each shift header counts: one in state 4, two in state 27
  // and eight in state 28. The shifts of states 15 and 29 are not counted, as their inputs give no
  // trace through the state. The one that fails is rule 12 in state 27.
  EXPECT_EQ(11, result.items.checked);
  EXPECT_EQ(10, result.items.held);
  // State 4's rejected input holds. State 27's does not, as the deterministic parser accepts it.
  EXPECT_EQ(2, result.rejected_inputs.checked);
  EXPECT_EQ(1, result.rejected_inputs.held);
  // All four blocks of state 28 claim this and all hold: the faults of the copies lie in their
  // derivations and forms, not in the input or the parser's choice.
  EXPECT_EQ(4, result.nothing_lost.checked);
  EXPECT_EQ(4, result.nothing_lost.held);
}

// Verdicts for the GLR grammar tests/grammars/glr-lost-input.y: the first block as lrexplain
// writes it, then wrong ones, which leave out the derivations.
#define STATE_1_HEAD                                                    \
  "Reduce/reduce conflict in state 1 when ['x'] follows [b] or [a] :\n" \
  "Examples :\n"                                                        \
  "  State 1 is reached by reading : 'i'\n"                             \
  "  Reduce using rule 5 (b -> 'i') :\n"                                \
  "    'i' . 'x' 'z'\n"
// Rule 4 comes before rule 5 in the grammar, so Bison's default for a reduce/reduce conflict takes
// it. The losing option is thus rule 5 of the head, with the input 'i' 'x' 'z'.
#define STATE_1_WINNER                   \
  "  Reduce using rule 4 (a -> 'i') :\n" \
  "    'i' . 'x' 'y'\n"
// Both options have the same input, which groups to the left by the reduction and to the right by
// the shift.
#define STATE_13_OPTIONS                                         \
  "Shift/reduce conflict in state 13 when ['+'] follows [e] :\n" \
  "Examples :\n"                                                 \
  "  State 13 is reached by reading : e '+' e\n"                 \
  "  Reduce using rule 6 (e -> e '+' e) :\n"                     \
  "    'n' '+' 'n' . '+' 'n'\n"                                  \
  "  Shift ['+'] in rule 6 (e -> e . '+' e) :\n"                 \
  "    'n' '+' 'n' . '+' 'n'\n"
// The input must follow on the next line, so a block puts it directly after this macro.
#define GLR_ACCEPTS                                                                           \
  "  The GLR parser takes both ways, so it accepts this input, which a deterministic parser " \
  "would reject:\n"

// Six blocks, four of state 1 and two of state 13. Adjacent literals and macros join into one
// text, so each block ends where the next head or options macro begins.
const char kGlrHandWritten[] = STATE_1_HEAD
    "      s -> b 'x' 'z'\n"
    "           b -> 'i' .\n"
    "    after the reduction, ['x'] is shifted in rule 2 (s -> b . 'x' 'z')\n" STATE_1_WINNER
    "      s -> a 'x' 'y'\n"
    "           a -> 'i' .\n"
    "    after the reduction, ['x'] is shifted in rule 1 (s -> a . 'x' 'y')\n" GLR_ACCEPTS
    "    'i' 'x' 'z'\n" STATE_1_HEAD STATE_1_WINNER
    "  The parser reduces using rule 4 on ['x'], so it rejects this input, which the grammar "
    "allows:\n"  // the GLR parser accepts it
    "    'i' 'x' 'z'\n" STATE_1_HEAD STATE_1_WINNER GLR_ACCEPTS
    "    'i' 'x' 'y'\n"  // the winning way's input
    STATE_1_HEAD STATE_1_WINNER
    "  The GLR parser takes both ways, so it reads this input, which a deterministic parser "
    "would reject;\n"
    "  the input reads two ways, so it stops with \"syntax is ambiguous\" unless %dprec or "
    "%merge chooses:\n"
    "    'i' 'x' 'z'\n"  // it reads one way
    STATE_13_OPTIONS
    "  One input reads both ways, so the grammar is ambiguous here.\n"
    "  The GLR parser takes both ways, so on this input it stops with \"syntax is "
    "ambiguous\"\n" STATE_13_OPTIONS GLR_ACCEPTS
    "    'n' '+' 'n' '+' 'n'\n";  // the deterministic parser accepts it

// Uses the grammar's own GLR parser beside the built ones. Four of the six blocks must be turned
// down for their verdict; the first block and the ambiguity of state 13 must hold.
TEST(BisonCheck, HoldsAGlrGrammarsVerdictsToItsGlrParser) {
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers = lrexplain::testing::build_parsers(
      kSource / "tests" / "grammars" / "glr-lost-input.y", kWork / "glr-hand-written");
  ASSERT_EQ("", parsers.rejected + parsers.failure);
  // Without the GLR declaration the blocks would be held to a deterministic grammar's rules, and
  // the expectations below would mean nothing.
  ASSERT_TRUE(parsers.declared.glr);
  int banners = 0;
  CheckResult result = lrexplain::testing::check_examples(
      lrexplain::testing::read_examples_blocks(kGlrHandWritten, banners), parsers);
  // Starts of rejections, in the order of the blocks. A deterministic parser's "rejects" is
  // refused as a kind of verdict, and 'i' 'x' 'y' because the winning option already takes it; the
  // other two fail when they are run.
  const std::vector<std::string> kExpected = {
      "state 1: a deterministic parser's verdict in a GLR grammar",
      "state 1: the accepted input ['i' 'x' 'y'] is not the losing option's",
      "state 1, accepted input ['i' 'x' 'z']: the grammar's GLR parser does not do as said",
      "state 13, accepted input ['n' '+' 'n' '+' 'n']: the deterministic parser does not reject "
      "it",
  };
  // The derivations that the wrong blocks leave out are no verdicts.
  std::vector<std::string> verdicts;
  // The kind of a rejection stands between its input and its reason, so these two texts single out
  // the complaints about derivations and items.
  for (const std::string& rejection : result.rejections) {
    if (rejection.find(", derivation: ") == std::string::npos &&
        rejection.find(", after the reduction: ") == std::string::npos) {
      verdicts.push_back(rejection);
    }
  }
  ASSERT_EQ(kExpected.size(), verdicts.size()) << joined(result.rejections);
  for (std::size_t i = 0; i < kExpected.size(); ++i) {
    EXPECT_EQ(0u, verdicts[i].find(kExpected[i])) << verdicts[i];
  }
  // Counted are the right first block, the winning way's input, the one said to read two ways and
  // state 13's accepted input; the first alone holds. The claim about two readings is tallied here
  // because it comes with an accepted input, not under ambiguities.
  EXPECT_EQ(4, result.glr_accepted.checked);
  EXPECT_EQ(1, result.glr_accepted.held);
  EXPECT_EQ(1, result.glr_ambiguities.checked);
  EXPECT_EQ(1, result.glr_ambiguities.held);
}

}  // namespace

// The Fix part's choice between the two parses of "ID ;" in tests/grammars/glr.y, where the
// parses meet as stmt: as lrexplain writes it, then wrong ones.
#define GLR_STATE_3                                                           \
  "Reduce/reduce conflict in state 3 when [';'] follows [decl] or [expr] :\n" \
  "Examples :\n"                                                              \
  "  State 3 is reached by reading : prog ID\n"                               \
  "  Reduce using rule 7 (decl -> ID) :\n"                                    \
  "    ID . ';'\n"                                                            \
  "  Reduce using rule 5 (expr -> ID) :\n"                                    \
  "    ID . ';'\n"                                                            \
  "  One input reads both ways, so the grammar is ambiguous here.\n"          \
  "  Fix : to make the GLR parser take the parse that a deterministic parser builds (the second "

// Puts four endings on one block and looks at what the GLR parser does with each choice. A
// deterministic parser reduces by rule 5, the earlier rule, which the block prints second, so the
// right fix must lead to rule 3, stmt -> expr ';'.
TEST(BisonCheck, HoldsTheGlrChoiceOfAFixToTheGlrParser) {
  if (std::string missing = lrexplain::testing::missing_tools(); !missing.empty()) {
    GTEST_SKIP() << missing;
  }
  BuiltParsers parsers = lrexplain::testing::build_parsers(kSource / "tests" / "grammars" / "glr.y",
                                                           kWork / "glr-choice-hand-written");
  ASSERT_EQ("", parsers.rejected + parsers.failure);
  struct Case {
    const char* fix;
    const char* problem;  // the start of the rejection, "" when it holds
  };
  // Each text goes on from the words "(the second" that end the macro. Of two parses that meet,
  // the one with the higher %dprec wins: 2 on rule 3 and 1 on rule 4 take the parse through expr,
  // as the fix says, and the values swapped take the one through decl.
  const Case kCases[] = {
      {"above), add where the two parses meet, as stmt:\n"
       "      %dprec 2 at the end of rule 3 (stmt -> expr ';')\n"
       "      %dprec 1 at the end of rule 4 (stmt -> decl ';')\n"
       "    Without them, it stops; with them, it takes the parse by rule 3, the second above.\n",
       ""},
      // The values the other way round make it take the first parse.
      {"above), add where the two parses meet, as stmt:\n"
       "      %dprec 1 at the end of rule 3 (stmt -> expr ';')\n"
       "      %dprec 2 at the end of rule 4 (stmt -> decl ';')\n"
       "    Without them, it stops; with them, it takes the parse by rule 3, the second above.\n",
       "the GLR parser builds another parse"},
      // The %dprec on the rules of the reductions, below the meeting, choose nothing.
      {"above), add where the two parses meet, as stmt:\n"
       "      %dprec 2 at the end of rule 5 (expr -> ID)\n"
       "      %dprec 1 at the end of rule 7 (decl -> ID)\n"
       "    Without them, it stops; with them, it takes the parse by rule 3, the second above.\n",
       "the GLR parser does not accept it"},
      // As written, the grammar's GLR parser chooses nothing.
      {"above):\n    so on ID ';' Bison's GLR parser takes the parse by rule 4, the first above.\n",
       "the GLR parser does not accept it"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fix);
    int banners = 0;
    // The parsers are built once, before the loop, and serve all the cases; what changes is the
    // text of the fix.
    CheckResult result = lrexplain::testing::check_examples(
        lrexplain::testing::read_examples_blocks(std::string(GLR_STATE_3) + c.fix + "\n", banners),
        parsers);
    std::vector<std::string> choices;
    // The block has no derivations, which can bring rejections of other kinds, so the choice's own
    // are picked out by their label.
    for (const std::string& rejection : result.rejections) {
      if (rejection.find(", the GLR parser's choice: ") != std::string::npos)
        choices.push_back(rejection);
    }
    // Holds for the wrong cases too: a fix that the reader no longer recognised would give 0 here,
    // instead of passing for want of a claim to check.
    EXPECT_EQ(1, result.glr_choices.checked);
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(1, result.glr_choices.held) << joined(choices);
    } else {
      // Fatal, because choices[0] is read next.
      ASSERT_EQ(1u, choices.size()) << joined(result.rejections);
      EXPECT_NE(std::string::npos, choices[0].find(c.problem)) << choices[0];
    }
  }
}

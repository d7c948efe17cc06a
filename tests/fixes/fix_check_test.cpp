// Checks the fixes that `lrexplain --examples` suggests, by Bison 3.8 on the edited grammars of
// tests/grammars and of the shared corpus; and, to show that the check tells fixes that hold
// from wrong ones, hand-written suggestions for examples/statements.y.
#include "fixes/fix_check.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "examples/examples_block.h"
#include "fixes/fix_parts.h"
#include "fixes/grammar_edit.h"
#include "gtest/gtest.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::FixCheckResult;
using lrexplain::testing::OriginalGrammar;
using lrexplain::testing::read_file;

// Runs the lrexplain binary on Bison's report for each grammar and has Bison confirm that the
// printed suggestions do what they claim. The text goes through read_fix_parts and add_inputs into
// FixParts, which check_fixes tries against the OriginalGrammar that build_original made; the
// parameterized test then applies the whole-grammar plan as a patch too. The other two tests send
// text with known mistakes down the same path and match the failures one by one. Each test empties
// its own folder under kWork before build_original uses it, and skips when Bison 3.8 is not on
// PATH.
const fs::path kSource = LREXPLAIN_SOURCE_DIR;
const fs::path kCorpus = LREXPLAIN_CORPUS;
const fs::path kWork = fs::current_path() / "fixes-check";
constexpr int kJobs = 3;  // Bison runs at a time within one grammar's test

// Returns the reason to skip, or "" when Bison will do, so callers test and print the same string.
// The version line reads like "bison (GNU Bison) 3.8.2", which holds ") 3.8"; with no bison on
// PATH the output lacks it and the message comes back.
std::string missing_bison() {
  std::string version = lrexplain::testing::command_output("bison --version 2>/dev/null");
  return version.find(") 3.8") == std::string::npos ? "needs Bison 3.8 on PATH" : "";
}

// lrexplain -e on the report, with the grammar file when `grammar` is not empty.
std::string run_lrexplain(const fs::path& report, const fs::path& grammar, const fs::path& folder,
                          int& status) {
  // An empty path stands for "no grammar file" and leaves the option out altogether. The folder
  // has to exist already, since the shell redirections below create files but no directories; a
  // second run in the same folder overwrites the first one's output.
  std::string with = grammar.empty() ? std::string()
                                     : " --grammar " + lrexplain::testing::quoted(grammar.string());
  std::string command = lrexplain::testing::quoted(LREXPLAIN_BINARY) + " --examples" + with + " " +
                        lrexplain::testing::quoted(report.string()) + " > " +
                        lrexplain::testing::quoted((folder / "lrexplain.stdout").string()) +
                        " 2> " + lrexplain::testing::quoted((folder / "lrexplain.stderr").string());
  int raw = std::system(command.c_str());
  // std::system gives a wait status, not an exit code. A run that a signal ended has no exit code
  // and becomes -1, so the callers' check for 0 fails on a crash as well.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return read_file(folder / "lrexplain.stdout");
}

// The plan as lrexplain --patch writes it for a copy of the grammar, applied there by patch -p0
// after git apply has checked it: the patched copy's text, or "" with `problem` set.
std::string patched_copy(const OriginalGrammar& original, std::string& problem) {
  // The patch gets a subfolder and a copy of the grammar, so original.grammar stays as Bison read
  // it and can still be compared with the patched text.
  fs::path folder = original.folder / "patch";
  fs::create_directories(folder);
  fs::copy_file(original.grammar, folder / "grammar.y", fs::copy_options::overwrite_existing);
  // After this cd the diff can name plain grammar.y, which patch -p0 looks up as written. A
  // relative report path would no longer resolve from here.
  std::string in = "cd " + lrexplain::testing::quoted(folder.string()) + " && ";
  // The && chain stops at the first step that fails, and its exit status is the one tested below.
  // git apply --check changes nothing, so patch still finds the unedited copy.
  std::string command = in + lrexplain::testing::quoted(LREXPLAIN_BINARY) +
                        " --patch=plan.diff -g grammar.y " +
                        lrexplain::testing::quoted(original.report.string()) +
                        " > /dev/null 2> lrexplain.stderr && git apply --check plan.diff 2> "
                        "git.log && patch -p0 < plan.diff > patch.log 2>&1";
  int raw = std::system(command.c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    // Each step logs to its own file, so joining the three shows the message of whichever step
    // stopped the chain.
    problem = "the patch does not apply: " + read_file(folder / "lrexplain.stderr") +
              read_file(folder / "git.log") + read_file(folder / "patch.log");
    return "";
  }
  return read_file(folder / "grammar.y");
}

std::string figures(const FixCheckResult& result) {
  std::string text = std::to_string(result.suggestions) + " suggestions printed;";
  if (!result.unseen.empty()) {
    text += " " + std::to_string(result.unseen.size()) +
            " edits did not hold for a precedence the report cannot show;";
  }
  for (const auto& [kind, count] : result.checked) {
    // A kind can be in checked and have no entry in held when none of its edits worked; find on
    // the const map lets that print as "0 of 3" without adding an entry.
    auto held = result.held.find(kind);
    text += " " + kind + ": " + std::to_string(held == result.held.end() ? 0 : held->second) +
            " of " + std::to_string(count) + " edits held;";
  }
  return text;
}

// The line break comes before each item, so an empty list gives "" and the result can be put
// straight after a message.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

// Each part's example inputs, from the examples block it ends.
void add_inputs(const std::string& out, std::vector<lrexplain::testing::FixPart>& parts) {
  int banners = 0;
  // State and token together are the key, because one state can have conflicts on several tokens.
  // A part with no matching block, such as the plan's, gets an empty list from operator[] below.
  std::map<std::pair<int, std::string>, std::vector<std::string>> inputs;
  for (const lrexplain::testing::ExamplesBlock& block :
       lrexplain::testing::read_examples_blocks(out, banners)) {
    for (const lrexplain::testing::ExampleOption& option : block.options) {
      if (option.found) inputs[{block.banner_state, block.banner_token}].push_back(option.input);
    }
  }
  for (lrexplain::testing::FixPart& part : parts) part.inputs = inputs[{part.state, part.token}];
}

// The parameter is a grammar's name. The plain TESTs further down share the suite name but not
// this fixture: gtest registers the parameterized ones under Grammars/FixCheck.
class FixCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(FixCheck, EverySuggestedEditDoesWhatItSays) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  if (std::string missing = missing_bison(); !missing.empty()) GTEST_SKIP() << missing;
  fs::path folder = kWork / GetParam();
  // This has to come before build_original, whose report the rest of the test reads; otherwise
  // files of an earlier run could be taken for this one's.
  fs::remove_all(folder);
  OriginalGrammar original = lrexplain::testing::build_original(
      lrexplain::testing::grammar_path(GetParam(), kSource, kCorpus), folder);
  // A rejected grammar gives no parser to compare an edit with, so it is skipped; one without
  // conflicts has nothing to suggest and simply passes on the next line.
  if (!original.rejected.empty())
    GTEST_SKIP() << "Bison 3.8 rejects the grammar: " << original.rejected;
  if (original.conflicts == 0) return;
  // From the report alone, and with the grammar file where what it declares changes the fixes:
  // counts, GLR, precedence, %prec.
  std::string source = read_file(original.grammar);
  // With the grammar file always, for the rewrites that Bison confirms on it.
  std::vector<fs::path> files = {fs::path(), original.grammar};
  // The order matters: the empty path comes first and writes figures.txt, and the grammar file
  // comes last, which is the pass that goes on to check the patch.
  for (const fs::path& grammar : files) {
    SCOPED_TRACE(grammar.empty() ? "from the report" : "with --grammar");
    int status = 0;
    std::string out = run_lrexplain(original.report, grammar, folder, status);
    // ASSERT leaves the whole test, so a failed run in the first pass also drops the second; the
    // EXPECTs below let the loop go on.
    ASSERT_EQ(0, status) << read_file(folder / "lrexplain.stderr");
    std::vector<lrexplain::testing::FixPart> parts = lrexplain::testing::read_fix_parts(out);
    add_inputs(out, parts);
    EXPECT_FALSE(parts.empty()) << "no Fix part for a grammar with conflicts";
    FixCheckResult result = lrexplain::testing::check_fixes(parts, original, kJobs);
    if (grammar.empty()) {
      std::ofstream(folder / "figures.txt")
          << figures(result) << joined(result.notes) << joined(result.unseen) << "\n";
    }
    std::cout << GetParam() << (grammar.empty() ? "" : " with --grammar") << ": " << figures(result)
              << "\n";
    EXPECT_TRUE(result.failures.empty())
        << GetParam() << ": " << result.failures.size() << " failures:" << joined(result.failures);
    // The plan as a patch, with what the fixes know of the grammar file where it tells.
    bool has_plan = out.find("Precedence for the whole grammar :") != std::string::npos;
    // The patch is made with -g, so it is compared with the parts read from the --grammar pass.
    // Parts read from the report alone could describe another plan.
    if (!has_plan || grammar != files.back()) continue;
    std::string problem;
    std::string patched = patched_copy(original, problem);
    // Either step leaves its message in the same string. A patch that did not apply keeps its own
    // error and is not handed on as an empty grammar.
    if (problem.empty()) problem = lrexplain::testing::check_patched_plan(parts, original, patched);
    EXPECT_EQ("", problem) << GetParam();
  }
}

INSTANTIATE_TEST_SUITE_P(Grammars, FixCheck,
                         ::testing::ValuesIn(lrexplain::testing::bison_grammar_names(kSource,
                                                                                     kCorpus)),
                         lrexplain::testing::param_name);

// Suggestions for examples/statements.y as Bison 3.8 numbers its states: the first of each
// conflict holds, the others each say one thing wrong.
const char kHandWritten[] =
    "Shift/reduce conflict in state 28 when [ELSE] follows [stmt] :\n"
    "Examples :\n"
    "  Reduce using rule 3 (stmt -> IF expr THEN stmt) :\n"
    "  Fix : to keep the shift (what the parser does now), declare, after any other precedence:\n"
    "      %precedence THEN\n"
    "      %precedence ELSE\n"
    "    (1 conflict resolved in all: state 28 on [ELSE]; no parser action changes)\n"
    "    and lower the grammar's %expect, if it declares one, by 1.\n"
    "  Or, to mark it as intended: add %expect 1 at the end of rule 3 (stmt -> IF expr THEN "
    "stmt),\n"
    "    and declare %expect 4 for the whole grammar (its totals: ...)\n"
    "    once the reduce/reduce conflicts are gone (Bison always reports those in a deterministic\n"
    "    parser, and a declared %expect fails beside them).\n"
    "  Or, to mark it as intended: add %expect 1 at the end of rule 3 (stmt -> IF expr THEN "
    "stmt),\n"
    "    and declare %expect 3 for the whole grammar (its totals: ...)\n"
    "    once the reduce/reduce conflicts are gone (Bison always reports those in a deterministic\n"
    "    parser, and a declared %expect fails beside them).\n"
    "\n"
    "Shift/reduce conflict in state 27 when ['-'] follows [expr] :\n"
    "Examples :\n"
    "  Reduce using rule 11 (expr -> expr '-' expr) :\n"
    "  Fix : to keep the shift (what the parser does now), declare, after any other precedence:\n"
    "      %right '-'\n"
    "    (2 conflicts resolved in all: states 15 and 27 on ['-']; no parser action changes)\n"
    "    and lower the grammar's %expect, if it declares one, by 2.\n"
    "  Or, to make the reduction win, declare, after any other precedence:\n"
    "      %left '-'\n"
    "    (2 conflicts resolved in all: states 15 and 27 on ['-']; 1 parser action changes: "
    "state 27 on ['-'])\n"
    "    and lower the grammar's %expect, if it declares one, by 2.\n"
    "  Or, to keep the shift (what the parser does now), declare, after any other precedence:\n"
    "      %precedence '-'\n"
    "    (2 conflicts resolved in all: states 15 and 27 on ['-']; no parser action changes)\n"
    "    and lower the grammar's %expect, if it declares one, by 2.\n"
    "  Or, to mark it as intended: add %expect 2 at the end of rule 11 (expr -> expr '-' expr),\n"
    "    and declare %expect 4 for the whole grammar (its totals: ...)\n"
    "    once the reduce/reduce conflicts are gone (Bison always reports those in a deterministic\n"
    "    parser, and a declared %expect fails beside them).\n"
    "\n";

// Three of the seven suggestions hold: %precedence THEN and ELSE, %expect 1 with a total of 4, and
// %right '-'. The other four each fail for a different reason, so a check that let everything
// pass, or nothing, would be caught here.
TEST(FixCheck, TellsFixesThatHoldFromWrongOnes) {
  if (std::string missing = missing_bison(); !missing.empty()) GTEST_SKIP() << missing;
  fs::path folder = kWork / "hand-written";
  fs::remove_all(folder);
  OriginalGrammar original =
      lrexplain::testing::build_original(kSource / "examples" / "statements.y", folder);
  ASSERT_EQ("", original.rejected);
  std::vector<lrexplain::testing::FixPart> parts = lrexplain::testing::read_fix_parts(kHandWritten);
  ASSERT_EQ(2u, parts.size());
  FixCheckResult result = lrexplain::testing::check_fixes(parts, original, kJobs);
  // Three suggestions come from state 28 and four from state 27. The count includes those that
  // hold, so a suggestion lost in reading shows up here.
  EXPECT_EQ(7, result.suggestions);
  struct Expected {
    const char* where;
    const char* what;
  };
  // In order, these are %left '-', which changes state 15 too; %precedence '-', which has no
  // associativity to settle '-' against '-'; %expect 2 where rule 11 has one conflict; and a total
  // of 3 where there are 4. The place ends at "edit-" so that what follows it is not pinned.
  const Expected kExpected[] = {
      {"state 27 ['-'], edit-", "the actions that change: 15['-'] 27['-']; it says: 27['-']"},
      {"state 27 ['-'], edit-", "a conflict it says it resolves stays: rule 11 on ['-']"},
      {"state 27 ['-'], edit-", "error: shift/reduce conflicts for rule 11: 1 found, 2 expected"},
      {"state 28 [ELSE], edit-", "error: shift/reduce conflicts: 4 found, 3 expected"},
  };
  // Comparing the counts first means that an additional failure cannot go unnoticed behind the
  // four expected ones.
  ASSERT_EQ(std::size(kExpected), result.failures.size()) << joined(result.failures);
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.what);
    int found = 0;
    for (const std::string& failure : result.failures) {
      found +=
          failure.find(expected.where) == 0 && failure.find(expected.what) != std::string::npos;
    }
    EXPECT_EQ(1, found) << joined(result.failures);
  }
}

}  // namespace

// The rewrites that lrexplain prints for tests/grammars/substitutable-rules.y hold; copies with
// one thing wrong each do not: a copy that drops a sentence, one that says other counts, one
// that Bison rejects.
TEST(FixCheck, TellsRewritesThatHoldFromWrongOnes) {
  if (std::string missing = missing_bison(); !missing.empty()) GTEST_SKIP() << missing;
  fs::path folder = kWork / "hand-written-rewrites";
  fs::remove_all(folder);
  OriginalGrammar original = lrexplain::testing::build_original(
      kSource / "tests" / "grammars" / "substitutable-rules.y", folder);
  ASSERT_EQ("", original.rejected);
  int status = 0;
  // The grammar file is passed because the rewrites are confirmed on it.
  const std::string out = run_lrexplain(original.report, original.grammar, folder, status);
  ASSERT_EQ(0, status);
  // This is one whole diff line as printed, with its "    | " margin and line break, so replacing
  // it leaves the rest of the diff in place.
  const std::string kWritten =
      "    | +s: a X Z | b X Y | Z Z { $$ = $1 + $2; } | Z Z Z { $$ = $1 + $3; } ;\n";
  struct Case {
    const char* name;
    std::string from, to;
    const char* failure;  // "" when it holds
  };
  // An empty `from` means that the text is used as printed. In the last case 6.22-24 is where opt
  // stands: "s: a X Z | b X Y | Z " before it is 21 characters long.
  const Case kCases[] = {
      {"as printed", "", "", ""},
      {"a sentence lost", kWritten, "    | +s: a X Z | b X Y | Z Z { $$ = $1 + $2; } ;\n",
       "the rewritten grammar's parser rejects Z . Z Z"},
      {"other counts", "reduce/reduce to 0 and 1,", "reduce/reduce to 0 and 0,",
       "Bison leaves 0 shift/reduce and 1 reduce/reduce conflicts, it says 0 and 0"},
      {"a symbol left without its rules", kWritten,
       "    | +s: a X Z | b X Y | Z opt Z { $$ = $1 + $3; } ;\n",
       "Bison fails: grammar.y:6.22-24: error: symbol 'opt' is used, but is not defined"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string text = out;
    if (!c.from.empty()) {
      std::size_t at = text.find(c.from);
      // If lrexplain's wording changes, the text to replace is gone; stopping here keeps the case
      // from running on unaltered output.
      ASSERT_NE(std::string::npos, at);
      text.replace(at, c.from.size(), c.to);
    }
    std::vector<lrexplain::testing::FixPart> parts = lrexplain::testing::read_fix_parts(text);
    add_inputs(text, parts);
    FixCheckResult result = lrexplain::testing::check_fixes(parts, original, kJobs);
    // Both rewrites count as checked even when one is wrong. One failure is then expected below,
    // which shows that the untouched rewrite still holds.
    EXPECT_EQ(2, result.checked["rewrite as a diff"]);
    if (*c.failure == 0) {
      EXPECT_TRUE(result.failures.empty()) << joined(result.failures);
      continue;
    }
    ASSERT_EQ(1u, result.failures.size()) << joined(result.failures);
    EXPECT_NE(std::string::npos, result.failures[0].find(c.failure)) << result.failures[0];
  }
}

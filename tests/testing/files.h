// tests/testing/files.h: small helpers of the tests that read files and name parameters.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain::testing {

// The whole file, byte for byte ("" when it cannot be read).
std::string read_file(const std::filesystem::path& path);

// Writes the text as the whole file.
void write_file(const std::filesystem::path& path, const std::string& text);

// The text in single quotes for the shell.
std::string quoted(const std::string& text);

// What the shell command writes on its standard output.
std::string command_output(const std::string& command);

// A parameter as a test name: every byte but letters and digits becomes '_'.
std::string param_name(const ::testing::TestParamInfo<std::string>& param);

// The one parameter of a suite over the shared corpus when the corpus is not beside the
// repository (a clone on its own): its test skips and says why, in place of a suite with no
// test, which GoogleTest counts as a failure.
inline constexpr char kCorpusAbsent[] = "corpus_absent";

// The parameters, or the placeholder alone when there are none.
std::vector<std::string> or_corpus_absent(std::vector<std::string> params);

// The grammars of tests/grammars ("grammars/NAME") and those of the corpus that have a .y
// ("corpus/SET/NAME"), sorted; the placeholder among them when the corpus is absent.
std::vector<std::string> grammar_names(const std::filesystem::path& source,
                                       const std::filesystem::path& corpus);

// The names of grammar_names but those of the grammars on which Bison 3.8 fails: the corpus's
// ("$$ for the midrule at $N of ... has no declared type") and the two of tests/grammars made for
// the grammar mode's failures (a syntax error, a %expect that no longer holds), for the tests
// that run Bison on each grammar and need it to succeed: their tests could only skip.
std::vector<std::string> bison_grammar_names(const std::filesystem::path& source,
                                             const std::filesystem::path& corpus);

// The stems of the grammars in `folder` (tests/grammars) on which Bison succeeds, sorted: all
// but the two made for the grammar mode's failures (a syntax error, a %expect that no longer
// holds), for the tests that need Bison's report or parser of each.
std::vector<std::string> bison_test_grammars(const std::filesystem::path& folder);

// The .y file of a name that grammar_names gave.
std::filesystem::path grammar_path(const std::string& name, const std::filesystem::path& source,
                                   const std::filesystem::path& corpus);

// True when LREXPLAIN_REQUIRE_CORPUS is set (.ci/run sets it): the placeholder then fails, so
// that CI cannot pass without the corpus.
bool corpus_required();

// The lines of the output, each line that five blanks and a word begin joined to the one above
// it, as the examples blocks and the fixes wrap a long line of words.
std::vector<std::string> joined_lines(const std::string& output);

}  // namespace lrexplain::testing

// In a test over the corpus: skips the placeholder's test, naming the missing folder.
#define LREXPLAIN_SKIP_WITHOUT_CORPUS(corpus)                                             \
  if (GetParam() == ::lrexplain::testing::kCorpusAbsent) {                                \
    if (::lrexplain::testing::corpus_required()) FAIL() << "no corpus at " << (corpus);   \
    GTEST_SKIP() << "no shared corpus at " << (corpus)                                    \
                 << ": these tests read its reports; clone the shared folder beside the " \
                    "repository to run them";                                             \
  }

// Keeps the README, the pages of doc/ and the manual page in step with the program: every
// sample that shows a command and its output is run and compared, and every option that --help
// lists is described in the manual page and the README and used in one of --help's example lines.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/files.h"

namespace {

namespace fs = std::filesystem;

using lrexplain::testing::read_file;

const fs::path kSource = LREXPLAIN_SOURCE_DIR;

// A fenced block whose first line is "$ command": the rest is its output.
struct Sample {
  int line = 0;  // the line of the command in its page
  std::string command;
  std::string output;
};

// The samples, read from fenced blocks at any indentation (a block inside a list item is
// indented as the item is).
std::vector<Sample> readme_samples(const std::string& text) {
  std::vector<Sample> samples;
  std::istringstream lines(text);
  std::string line;
  std::string indent;
  Sample* open = nullptr;
  bool in_block = false;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::size_t start = line.find_first_not_of(' ');
    std::string body = start == std::string::npos ? "" : line.substr(start);
    if (body.rfind("```", 0) == 0) {
      in_block = !in_block;
      open = nullptr;
      indent.assign(start == std::string::npos ? 0 : start, ' ');
      continue;
    }
    if (!in_block) continue;
    std::string content = line.rfind(indent, 0) == 0 ? line.substr(indent.size()) : body;
    if (open == nullptr && content.rfind("$ ", 0) == 0) {
      samples.push_back({number, content.substr(2), ""});
      open = &samples.back();
    } else if (open != nullptr) {
      open->output += content + "\n";
    }
  }
  return samples;
}

// The command with each call of lrexplain turned into a call of the built program.
std::string with_binary(const std::string& command) {
  static const std::regex kCall(R"((^|\| )(\./build/)?lrexplain )");
  return std::regex_replace(command, kCall, std::string("$1") + LREXPLAIN_BINARY + " ");
}

// What the command writes on standard output, run by the shell in the source folder.
std::string output_of(const std::string& command) {
  std::string shell = "cd '" + kSource.string() + "' && " + command;
  std::FILE* pipe = popen(shell.c_str(), "r");
  if (pipe == nullptr) return "(popen failed)";
  std::string out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, got);
  }
  pclose(pipe);
  return out;
}

// The README and the reference pages beside the manual page.
std::vector<fs::path> documents() {
  std::vector<fs::path> paths{kSource / "README.md"};
  std::vector<fs::path> pages;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "doc")) {
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  paths.insert(paths.end(), pages.begin(), pages.end());
  return paths;
}

TEST(Docs, EverySampleIsWhatTheProgramPrints) {
  for (const fs::path& path : documents()) {
    std::vector<Sample> samples = readme_samples(read_file(path));
    std::string name = fs::relative(path, kSource).string();
    if (name == "README.md") {
      ASSERT_FALSE(samples.empty());
    }
    for (const Sample& sample : samples) {
      SCOPED_TRACE(name + ":" + std::to_string(sample.line) + ": $ " + sample.command);
      EXPECT_EQ(sample.output, output_of(with_binary(sample.command)));
    }
  }
}

// Every page of doc/ that the README links to is there, and the README's links to doc/ are
// all to pages that exist.
TEST(Docs, TheReadmeLinksToEveryReferencePage) {
  std::string readme = read_file(kSource / "README.md");
  for (const fs::path& path : documents()) {
    std::string name = fs::relative(path, kSource).string();
    if (name == "README.md") continue;
    EXPECT_NE(std::string::npos, readme.find("](" + name + ")")) << name << " is not linked";
  }
  static const std::regex kLink(R"(\]\((doc/[^)#]+)[)#])");
  for (std::sregex_iterator it(readme.begin(), readme.end(), kLink), end; it != end; ++it) {
    EXPECT_TRUE(fs::exists(kSource / (*it)[1].str())) << (*it)[1].str();
  }
}

// The long options that --help lists in its option lines.
std::set<std::string> help_options(const std::string& help) {
  std::set<std::string> options;
  static const std::regex kOption(R"(--[a-z][a-z-]*)");
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line) && line != "Examples:";) {
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '-') continue;  // a continuation line
    std::string names = line.substr(start, line.find("  ", start) - start);
    for (std::sregex_iterator it(names.begin(), names.end(), kOption), end; it != end; ++it) {
      options.insert(it->str());
    }
  }
  return options;
}

TEST(Help, EveryOptionIsInTheManualPageTheReadmeAndAnExample) {
  std::string help = output_of(std::string(LREXPLAIN_BINARY) + " --help");
  std::string manual = read_file(kSource / "doc" / "lrexplain.1");
  std::string readme = read_file(kSource / "README.md");
  std::size_t examples = help.find("\nExamples:\n");
  ASSERT_NE(std::string::npos, examples) << help;
  std::string example_lines = help.substr(examples);
  std::set<std::string> options = help_options(help);
  ASSERT_FALSE(options.empty()) << help;
  for (const std::string& option : options) {
    SCOPED_TRACE(option);
    std::string roff;  // roff writes each hyphen of an option as \-
    for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(std::string::npos, manual.find(roff)) << "not in doc/lrexplain.1";
    EXPECT_NE(std::string::npos, readme.find("`" + option)) << "not in README.md";
    EXPECT_NE(std::string::npos, example_lines.find(option + " "))
        << "in no example line of --help";
  }
}

// The manual page says which variables of the environment lrexplain reads.
TEST(Manual, HasTheEnvironmentLrexplainReads) {
  std::string manual = read_file(kSource / "doc" / "lrexplain.1");
  std::size_t section = manual.find("\n.SH ENVIRONMENT\n");
  ASSERT_NE(std::string::npos, section);
  std::string environment = manual.substr(section, manual.find("\n.SH ", section + 1) - section);
  for (const char* variable : {"BISON", "TMPDIR", "NO_COLOR"}) {
    EXPECT_NE(std::string::npos, environment.find(std::string(".B ") + variable + "\n"))
        << variable;
  }
}

}  // namespace

/*
 * Turns files, shell commands and test parameters into plain strings for the tests. The grammar
 * lists are built in layers: grammar_names scans the source tree and the corpus,
 * bison_grammar_names strikes entries from that list, and grammar_path maps a name back to its
 * file by the prefix the scan gave it. A missing corpus travels through the same lists as a
 * placeholder name, which stands for no file and so has to be caught before its path is used.
 */
#include "testing/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace lrexplain::testing {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string command_output(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    // A read of 0 bytes ends the loop, at the end of the output or on an error. The buffer has no
    // terminator, so exactly n bytes are appended.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

std::string param_name(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  for (char& c : name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

std::vector<std::string> or_corpus_absent(std::vector<std::string> params) {
  if (params.empty()) params.push_back(kCorpusAbsent);
  return params;
}

std::vector<std::string> grammar_names(const std::filesystem::path& source,
                                       const std::filesystem::path& corpus) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(source / "tests" / "grammars")) {
    if (entry.path().extension() == ".y")
      names.push_back("grammars/" + entry.path().stem().string());
  }
  if (!fs::is_directory(corpus)) names.push_back(kCorpusAbsent);
  for (const char* set : {"legacy", "random", "modern-real"}) {
    // directory_iterator throws on a missing folder, so a corpus with only some of the sets still
    // gives the names of those.
    if (!fs::is_directory(corpus / set)) continue;
    for (const auto& entry : fs::directory_iterator(corpus / set)) {
      if (fs::exists(entry.path() / "grammar.y")) {
        names.push_back("corpus/" + std::string(set) + "/" + entry.path().filename().string());
      }
    }
  }
  // Directory iteration has no specified order; sorting keeps the test parameters in the same
  // order on every machine.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> bison_grammar_names(const std::filesystem::path& source,
                                             const std::filesystem::path& corpus) {
  static const std::set<std::string> kRejected = {"corpus/legacy/arm2000-gcc-cp-parse",
                                                  "corpus/legacy/cfront3-gram",
                                                  "corpus/legacy/gcc257-c-parse",
                                                  "corpus/legacy/gcc257-cp-parse",
                                                  "corpus/legacy/gcc257-objc-parse",
                                                  "grammars/syntax-error",
                                                  "grammars/expect-mismatch"};
  std::vector<std::string> names = grammar_names(source, corpus);
  std::erase_if(names, [](const std::string& name) { return kRejected.count(name) != 0; });
  return names;
}

std::vector<std::string> bison_test_grammars(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().stem().string();
    if (entry.path().extension() == ".y" && name != "syntax-error" && name != "expect-mismatch") {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path grammar_path(const std::string& name, const std::filesystem::path& source,
                                   const std::filesystem::path& corpus) {
  // "grammars/a" gives source/tests/grammars/a.y, and "corpus/random/b" gives
  // corpus/random/b/grammar.y.
  if (name.rfind("grammars/", 0) == 0) return source / "tests" / (name + ".y");
  return corpus / name.substr(std::string("corpus/").size()) / "grammar.y";
}

bool corpus_required() { return std::getenv("LREXPLAIN_REQUIRE_CORPUS") != nullptr; }

std::vector<std::string> joined_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // Exactly five blanks mark a continuation; a sixth makes the line stand alone. The size test
    // keeps a line of five blanks and nothing else from being joined.
    bool goes_on = line.starts_with("     ") && line.size() > 5 && line[5] != ' ';
    if (goes_on && !lines.empty()) {
      lines.back() += " " + line.substr(5);
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace lrexplain::testing

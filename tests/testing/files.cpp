#include "testing/files.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lrexplain::testing {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string param_name(const ::testing::TestParamInfo<std::string>& param) {
  std::string name = param.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

std::vector<std::string> or_corpus_absent(std::vector<std::string> params) {
  if (params.empty()) params.push_back(kCorpusAbsent);
  return params;
}

bool corpus_required() { return std::getenv("LREXPLAIN_REQUIRE_CORPUS") != nullptr; }

}  // namespace lrexplain::testing

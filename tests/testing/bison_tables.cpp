#include "testing/bison_tables.h"

#include <regex>

namespace lrexplain::testing {

std::vector<int> read_yyrline(const std::string& parser) {
  static const std::regex kTable(R"(static const yytype_u?int\d+ yyrline\[\] =\s*\{([^}]*)\})");
  static const std::regex kNumber(R"(\d+)");
  std::smatch table;
  std::vector<int> lines;
  if (!std::regex_search(parser, table, kTable)) return lines;
  std::string body = table[1];
  for (auto it = std::sregex_iterator(body.begin(), body.end(), kNumber);
       it != std::sregex_iterator(); ++it) {
    lines.push_back(std::stoi(it->str()));
  }
  return lines;
}

}  // namespace lrexplain::testing

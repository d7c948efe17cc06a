#include "testing/bison_tables.h"

#include <cctype>

namespace lrexplain::testing {

// A plain search: std::regex recurses once per byte and overflows the stack on the tables of
// the large grammars.
std::vector<int> read_yyrline(const std::string& parser) {
  std::vector<int> lines;
  std::size_t name = parser.find(" yyrline[] =");
  std::size_t open = name == std::string::npos ? name : parser.find('{', name);
  std::size_t close = open == std::string::npos ? open : parser.find('}', open);
  if (close == std::string::npos) return lines;
  int value = -1;
  for (std::size_t at = open + 1; at <= close; ++at) {
    if (std::isdigit(static_cast<unsigned char>(parser[at]))) {
      value = (value < 0 ? 0 : value * 10) + (parser[at] - '0');
    } else if (value >= 0) {
      lines.push_back(value);
      value = -1;
    }
  }
  return lines;
}

}  // namespace lrexplain::testing

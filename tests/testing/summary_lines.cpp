/*
 * Splits a summary line that groups several tokens by a regex into head, token list, count and
 * tail, then joins head and tail around each token.
 */
#include "testing/summary_lines.h"

#include <regex>

namespace lrexplain::testing {

std::vector<std::string> lines_per_token(const std::vector<std::string>& lines) {
  static const std::regex kGrouped(
      R"(^(state [0-9]+: [a-z/]+ on )(\[.*\]) \(([0-9]+) tokens\)(: .*)$)");
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_match(line, match, kGrouped)) {
      out.push_back(line);
      continue;
    }
    // "[a], [b], [c]": a name ends at the "]" before ", [" or at the last "]".
    std::string list = match[2];
    std::size_t count = 0;
    for (std::size_t at = 0; at < list.size(); ++count) {
      std::size_t end = list.find("], [", at);
      if (end == std::string::npos) end = list.size() - 1;
      out.push_back(match[1].str() + list.substr(at, end + 1 - at) + match[4].str());
      // Steps over "], " to the next "[". For "[a], [b]" at goes 0, 5, 10, and 10 is past the size
      // of 8, which ends the loop.
      at = end + 3;
    }
    if (count != std::stoul(match[3])) out.push_back("(the count differs from the list) " + line);
  }
  return out;
}

}  // namespace lrexplain::testing

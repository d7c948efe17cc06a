/*
 * Cuts each summary line around its token, then merges lines with equal tails by comparing every
 * unprinted line with the later ones.
 */
#include "driver/summary.h"

#include <string_view>

namespace lrexplain {

namespace {

constexpr std::string_view kOn = " on ";

}  // namespace

SummaryLine summary_line(int state, const std::string& token, const std::string& line) {
  std::size_t on = line.find(kOn) + kOn.size();
  // For token ';' with its quotes, 3 characters and 2 brackets put the tail 5 past `on`.
  std::size_t after = on + token.size() + 2;  // "[token]"
  return {state, line.substr(0, on), token, line.substr(after)};
}

void print_summary_lines(std::vector<SummaryLine>& kept) {
  std::vector<char> printed(kept.size(), 0);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    if (printed[k] != 0) continue;
    std::string tokens = "[" + kept[k].token + "]";
    int count = 1;
    for (std::size_t other = k + 1; other < kept.size(); ++other) {
      if (printed[other] != 0 || kept[other].tail != kept[k].tail) continue;
      tokens += ", [" + kept[other].token + "]";
      // Marked so that the outer loop does not print it again on its own.
      printed[other] = 1;
      ++count;
    }
    if (count > 1) tokens += " (" + std::to_string(count) + " tokens)";
    emit("%s%s%s\n", kept[k].head.c_str(), tokens.c_str(), kept[k].tail.c_str());
  }
  kept.clear();
}

}  // namespace lrexplain

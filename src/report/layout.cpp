/*
 * Tells the layout from the lines around "Grammar", scanning with a ReportText of its own so that
 * the caller's reading position does not move.
 */
#include "report/layout.h"

#include <string>

#include "report/fields.h"

namespace lrexplain {

Layout detect_layout(std::string_view report) {
  ReportText stream{report};
  Layout layout = Layout::kRuleLines;
  std::string line;
  bool found = false;
  while (!found && read_line(stream, line)) {
    kill_lf(line);
    found = line == "Grammar";
  }
  std::string after;
  std::string second;
  // Unlike line, after still has its line feed, so an empty line compares equal to "\n".
  if (found && read_line(stream, after) && after == "\n" && read_line(stream, second)) {
    std::size_t cursor = 0;
    std::string number;
    std::string name;
    read_field(second, cursor, number);
    read_field(second, cursor, name);
    kill_lf(second);
    if (number == "0" && name == "$accept:") layout = Layout::kColonRules;
    if (second == "  Number, Line, Rule") layout = Layout::kNumberLineRule;
  }
  return layout;
}

}  // namespace lrexplain

#include "report/layout.h"

#include <cstdio>

#include "report/fields.h"

namespace lrexplain {

Layout detect_layout(const std::string& report) {
  std::FILE* stream = fmemopen(const_cast<char*>(report.data()), report.size(), "r");
  if (stream == nullptr) return Layout::kOld;
  Layout layout = Layout::kOld;
  std::string line;
  bool found = false;
  while (!found && read_line(stream, line)) {
    kill_lf(line);
    found = line == "Grammar";
  }
  std::string after;
  std::string second;
  if (found && read_line(stream, after) && after == "\n" && read_line(stream, second)) {
    std::size_t cursor = 0;
    std::string number;
    std::string name;
    read_field(second, cursor, number);
    read_field(second, cursor, name);
    kill_lf(second);
    if (number == "0" && name == "$accept:") layout = Layout::kNewer;
    if (second == "  Number, Line, Rule") layout = Layout::kNumbered;
  }
  std::fclose(stream);
  return layout;
}

}  // namespace lrexplain

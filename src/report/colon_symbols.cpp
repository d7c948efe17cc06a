#include "report/colon_symbols.h"

#include "report/names.h"

namespace lrexplain {

namespace {

int leading_spaces(const std::string& line) {
  std::size_t spaces = line.find_first_not_of(' ');
  return static_cast<int>(spaces == std::string::npos ? line.size() : spaces);
}

// Adds the name of every entry line: exactly as many leading spaces as the first entry has,
// then a name. Other lines (wrapped lists, details) are passed over.
void parse_entries(Grammar& grammar, ReportText& report, const char* header, bool is_nonterm) {
  find_section(report, read_whole_line, header, HeaderMatch::kPrefix);
  std::string line;
  read_whole_line(report, line);  // the line after the header
  int indent = -1;
  while (read_whole_line(report, line)) {
    kill_lf(line);
    std::size_t cursor = 0;
    std::string field;
    read_field(line, cursor, field);
    if (field.empty()) break;
    if (indent < 0) indent = leading_spaces(line);
    if (leading_spaces(line) != indent || is_blank(line[indent])) continue;
    cursor = indent;
    add_symbol(grammar, std::string(read_name(line, cursor)), is_nonterm);
  }
}

}  // namespace

void parse_colon_terminals(Grammar& grammar, ReportText& report) {
  parse_entries(grammar, report, "Terminals", false);
  add_symbol(grammar, "$default", false);
  add_symbol(grammar, "$", false);
}

void parse_colon_nonterms(Grammar& grammar, ReportText& report) {
  parse_entries(grammar, report, "Nonterminals", true);
}

}  // namespace lrexplain

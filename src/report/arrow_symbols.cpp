#include "report/arrow_symbols.h"

namespace lrexplain {

namespace {

// Reads up to the header line (a line that begins with it) and the one line after it, which
// is skipped unread.
void find_entries(ReportText& report, const char* header) {
  find_section(report, read_line, header, HeaderMatch::kPrefix);
  std::string line;
  read_line(report, line);
}

// Reads the next entry line and cuts its first field. False at the end of the file or at a
// line without a field, which ends the section.
bool read_entry(ReportText& report, std::string& line, std::string& name) {
  if (!read_line(report, line)) return false;
  kill_lf(line);
  std::size_t cursor = 0;
  read_field(line, cursor, name);
  return !name.empty();
}

}  // namespace

void parse_arrow_terminals(Grammar& grammar, ReportText& report) {
  find_entries(report, "Terminals");
  std::string line;
  std::string name;
  while (read_entry(report, line, name)) add_symbol(grammar, name, false);
  add_symbol(grammar, "$default", false);
  add_symbol(grammar, "$", false);
}

void parse_arrow_nonterms(Grammar& grammar, ReportText& report) {
  find_entries(report, "Nonterminals");
  std::string line;
  std::string name;
  while (read_entry(report, line, name)) {
    if (line[0] != ' ') add_symbol(grammar, name, true);  // a leading space marks a detail line
  }
}

}  // namespace lrexplain

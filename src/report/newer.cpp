#include "report/newer.h"

#include "report/fields.h"
#include "report/names.h"
#include "report/rules.h"
#include "report/symbols.h"

namespace lrexplain {

namespace {

// An empty right-hand side is written "/* empty */", "%empty" or "ε".
bool is_empty_marker(const std::vector<std::string>& names) {
  return names == std::vector<std::string>{"/*", "empty", "*/"} ||
         names == std::vector<std::string>{"%empty"} ||
         names == std::vector<std::string>{kEpsilon};
}

// "  N lhs: a b" or "  N    | a b"; `raw` is the line as read, for the message.
Rule parse_newer_rule_line(const std::string& raw, const std::string& line,
                           const std::string& previous_lhs) {
  Rule rule;
  std::size_t cursor = 0;
  std::string field;
  read_field(line, cursor, field);
  if (!scan_int(field.c_str(), rule.number)) {
    fatal("Could not get rule number from rule line [%s]\n", raw.c_str());
  }
  if (cursor < line.size()) {
    std::string lhs = read_name(line, cursor);
    skip_blanks(line, cursor);
    if (lhs == "|") {
      lhs = previous_lhs;
    } else if (!lhs.empty() && lhs.back() == ':') {
      lhs.pop_back();
    }
    rule.lhs_name = lhs;
  }
  while (cursor < line.size()) {
    rule.rhs_names.push_back(read_name(line, cursor));
    skip_blanks(line, cursor);
  }
  if (is_empty_marker(rule.rhs_names)) rule.rhs_names.clear();
  rule.nrhs = static_cast<int>(rule.rhs_names.size());
  return rule;
}

// Reads up to the header line and the one line after it.
void find_section(std::FILE* report, const char* header, bool whole) {
  std::string line;
  for (;;) {
    if (!read_whole_line(report, line)) fatal("Is this a valid bison -v output file?\n");
    kill_lf(line);
    if (whole ? line == header : starts_with(line, header)) break;
  }
  read_whole_line(report, line);
}

int leading_spaces(const std::string& line) {
  std::size_t spaces = line.find_first_not_of(' ');
  return static_cast<int>(spaces == std::string::npos ? line.size() : spaces);
}

// Adds the name of every entry line: exactly as many leading spaces as the first entry has,
// then a name. Other lines (wrapped lists, details) are passed over.
void parse_entries(Grammar& grammar, std::FILE* report, const char* header, int is_nonterm) {
  find_section(report, header, false);
  std::string line;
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
    add_symbol(grammar, read_name(line, cursor), is_nonterm);
  }
}

}  // namespace

void parse_newer_rules(Grammar& grammar, std::FILE* report) {
  find_section(report, "Grammar", true);
  std::string raw;
  bool after_empty = false;
  std::string previous_lhs;
  for (;;) {
    if (!read_whole_line(report, raw)) fatal("Expected another rule?\n");
    std::string line = raw;
    kill_lf(line);
    if (line.empty()) {
      if (after_empty) return;
      after_empty = true;
      continue;
    }
    after_empty = false;
    Rule rule = parse_newer_rule_line(raw, line, previous_lhs);
    previous_lhs = rule.lhs_name;
    add_rule(grammar, std::move(rule));
  }
}

void parse_newer_terminals(Grammar& grammar, std::FILE* report) {
  parse_entries(grammar, report, "Terminals", 0);
  add_symbol(grammar, "$default", 0);
  add_symbol(grammar, "$", 0);
}

void parse_newer_nonterms(Grammar& grammar, std::FILE* report) {
  parse_entries(grammar, report, "Nonterminals", 1);
}

}  // namespace lrexplain

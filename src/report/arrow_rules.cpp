#include "report/arrow_rules.h"

namespace lrexplain {

namespace {

// The rule number from the next field; fatal when it holds none.
int read_rule_number(const std::string& line, std::size_t& cursor) {
  int number = 0;
  if (!read_int_field(line, cursor, number)) {
    fatal("Could not get rule number from rule line [%s]\n", line.c_str());
  }
  return number;
}

// The right-hand side names up to a "/*" field or the end of the line. The first field is
// cut even when nothing is left.
void read_right_hand_side(const std::string& line, std::size_t& cursor, Rule& rule) {
  std::string field;
  for (;;) {
    read_field(line, cursor, field);
    if (field == "/*") break;
    rule.rhs_names.push_back(field);
    if (cursor >= line.size()) break;
  }
  rule.nrhs = static_cast<int>(rule.rhs_names.size());
}

// Cuts "rule N lhs -> rhs..." from just after "rule ". The line keeps its line feed, which
// read_field takes as whitespace.
Rule parse_rule_line(const std::string& line) {
  Rule rule;
  std::size_t cursor = 5;
  std::string field;
  rule.number = read_rule_number(line, cursor);
  read_field(line, cursor, rule.lhs_name);
  read_field(line, cursor, field);  // the arrow, not looked at
  read_right_hand_side(line, cursor, rule);
  return rule;
}

// Cuts "N line lhs -> rhs..." of Bison 1.31 to 1.35; the source line and the arrow are not
// looked at.
Rule parse_number_line_rule(const std::string& line) {
  Rule rule;
  std::size_t cursor = 0;
  std::string field;
  rule.number = read_rule_number(line, cursor);
  read_field(line, cursor, field);
  read_field(line, cursor, rule.lhs_name);
  read_field(line, cursor, field);
  read_right_hand_side(line, cursor, rule);
  return rule;
}

}  // namespace

void parse_rule_lines(Grammar& grammar, ReportText& report) {
  find_section(report, read_line, "Grammar", HeaderMatch::kWhole);
  std::string line;
  for (;;) {
    if (!read_line(report, line)) fatal("Expected another rule?\n");
    if (!starts_with(line, "rule ")) return;
    add_rule(grammar, parse_rule_line(line));
  }
}

void parse_number_line_rules(Grammar& grammar, ReportText& report) {
  find_section(report, read_line, "Grammar", HeaderMatch::kWhole);
  std::string line;
  read_line(report, line);  // the empty line
  read_line(report, line);  // "  Number, Line, Rule"
  for (;;) {
    if (!read_line(report, line)) fatal("Expected another rule?\n");
    std::size_t cursor = 0;
    std::string field;
    read_field(line, cursor, field);
    if (field.empty()) return;
    add_rule(grammar, parse_number_line_rule(line));
  }
}

}  // namespace lrexplain

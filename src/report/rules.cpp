#include "report/rules.h"

#include "report/fields.h"

namespace lrexplain {

namespace {

void find_grammar_header(std::FILE* report) {
  std::string line;
  for (;;) {
    if (!read_line(report, line)) fatal("Is this a valid bison -v output file?\n");
    kill_lf(line);
    if (line == "Grammar") return;
  }
}

// The rule number from the next field; fatal when it holds none.
int read_rule_number(const std::string& line, std::size_t& cursor) {
  std::string field;
  read_field(line, cursor, field);
  int number = 0;
  if (!scan_int(field.c_str(), number)) {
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
Rule parse_numbered_rule_line(const std::string& line) {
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

void add_rule(Grammar& grammar, Rule rule) {
  grammar.ruleno2idx[rule.number] = grammar.n_rules();
  grammar.rules.push_back(std::move(rule));
}

void parse_rules(Grammar& grammar, std::FILE* report) {
  find_grammar_header(report);
  std::string line;
  for (;;) {
    if (!read_line(report, line)) fatal("Expected another rule?\n");
    if (!starts_with(line, "rule ")) return;
    add_rule(grammar, parse_rule_line(line));
  }
}

void parse_numbered_rules(Grammar& grammar, std::FILE* report) {
  find_grammar_header(report);
  std::string line;
  read_line(report, line);  // the empty line
  read_line(report, line);  // "  Number, Line, Rule"
  for (;;) {
    if (!read_line(report, line)) fatal("Expected another rule?\n");
    std::size_t cursor = 0;
    std::string field;
    read_field(line, cursor, field);
    if (field.empty()) return;
    add_rule(grammar, parse_numbered_rule_line(line));
  }
}

int rule_index(const Grammar& grammar, int number) {
  if (grammar.rules.empty()) fatal("Failed to look up rule %d, corrupt bison output?\n", number);
  auto found = grammar.ruleno2idx.find(number);
  return found == grammar.ruleno2idx.end() ? 0 : found->second;
}

}  // namespace lrexplain

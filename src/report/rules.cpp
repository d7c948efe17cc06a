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

// Cuts "rule N lhs -> rhs..." from just after "rule ". The line keeps its line feed, which
// read_field takes as whitespace.
Rule parse_rule_line(const std::string& line) {
  Rule rule;
  std::size_t cursor = 5;
  std::string field;
  read_field(line, cursor, field);
  if (!scan_int(field.c_str(), rule.number)) {
    fatal("Could not get rule number from rule line [%s]\n", line.c_str());
  }
  read_field(line, cursor, rule.lhs_name);
  read_field(line, cursor, field);  // the arrow, not looked at
  for (;;) {
    read_field(line, cursor, field);
    if (field == "/*") break;
    rule.rhs_names.push_back(field);
    if (cursor >= line.size()) break;
  }
  rule.nrhs = static_cast<int>(rule.rhs_names.size());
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

int rule_index(const Grammar& grammar, int number) {
  if (grammar.rules.empty()) fatal("Failed to look up rule %d, corrupt bison output?\n", number);
  auto found = grammar.ruleno2idx.find(number);
  return found == grammar.ruleno2idx.end() ? 0 : found->second;
}

}  // namespace lrexplain

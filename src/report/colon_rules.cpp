/*
 * Turns each numbered rule line into a Rule whose symbols are still names, and adds it to the
 * grammar. The reading loop hands the last left-hand side on to the next line, for alternatives
 * that begin with "|", and watches for two empty lines in a row to find the end of the section.
 */
#include "report/colon_rules.h"

#include "report/names.h"

namespace lrexplain {

namespace {

// An empty right-hand side is written "/* empty */", "%empty" or "ε".
bool is_empty_marker(const std::vector<std::string>& names) {
  return names == std::vector<std::string>{"/*", "empty", "*/"} ||
         names == std::vector<std::string>{"%empty"} || names == std::vector<std::string>{kEpsilon};
}

// "  N lhs: a b" or "  N    | a b"; `raw` is the line as read, for the message.
Rule parse_colon_rule_line(const std::string& raw, const std::string& line,
                           const std::string& previous_lhs) {
  Rule rule;
  std::size_t cursor = 0;
  if (!read_int_field(line, cursor, rule.number)) {
    fatal("Could not get rule number from rule line [%s]\n", raw.c_str());
  }
  if (cursor < line.size()) {
    std::string lhs(read_name(line, cursor));
    skip_blanks(line, cursor);
    if (lhs == "|") {
      // After a rule of expr, "  3    | a b" becomes rule 3 with left-hand side expr and the names
      // a and b.
      lhs = previous_lhs;
    } else if (!lhs.empty() && lhs.back() == ':') {
      lhs.pop_back();
    }
    rule.lhs_name = lhs;
  }
  while (cursor < line.size()) {
    rule.rhs_names.emplace_back(read_name(line, cursor));
    skip_blanks(line, cursor);
  }
  // Dropping the marker makes nrhs 0, so its words are not taken for symbols to look up.
  if (is_empty_marker(rule.rhs_names)) rule.rhs_names.clear();
  rule.nrhs = static_cast<int>(rule.rhs_names.size());
  return rule;
}

}  // namespace

void parse_colon_rules(Grammar& grammar, ReportText& report) {
  find_section(report, read_whole_line, "Grammar", HeaderMatch::kWhole);
  std::string raw;
  // Read before the loop, so it does not count towards the two empty lines that end the section.
  read_whole_line(report, raw);  // the line after the header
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
    Rule rule = parse_colon_rule_line(raw, line, previous_lhs);
    previous_lhs = rule.lhs_name;
    add_rule(grammar, std::move(rule));
  }
}

}  // namespace lrexplain

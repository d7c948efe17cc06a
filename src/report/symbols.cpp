#include "report/symbols.h"

#include "report/fields.h"

namespace lrexplain {

namespace {

// Reads up to the header line and the one line after it, which is skipped unread.
void find_section(std::FILE* report, const char* header) {
  std::string line;
  for (;;) {
    if (!read_line(report, line)) fatal("Is this a valid bison -v output file?\n");
    kill_lf(line);
    if (starts_with(line, header)) break;
  }
  read_line(report, line);
}

// Reads the next entry line and cuts its first field. False at the end of the file or at a
// line without a field, which ends the section.
bool read_entry(std::FILE* report, std::string& line, std::string& name) {
  if (!read_line(report, line)) return false;
  kill_lf(line);
  std::size_t cursor = 0;
  read_field(line, cursor, name);
  return !name.empty();
}

}  // namespace

void add_symbol(Grammar& grammar, const std::string& name, int is_nonterm) {
  grammar.symbol_index.emplace(name, grammar.n_symbols());
  grammar.symbols.push_back(Symbol{name, kNone, is_nonterm});
}

void parse_terminals(Grammar& grammar, std::FILE* report) {
  find_section(report, "Terminals");
  std::string line;
  std::string name;
  while (read_entry(report, line, name)) add_symbol(grammar, name, 0);
  add_symbol(grammar, "$default", 0);
  add_symbol(grammar, "$", 0);
}

void parse_nonterms(Grammar& grammar, std::FILE* report) {
  find_section(report, "Nonterminals");
  std::string line;
  std::string name;
  while (read_entry(report, line, name)) {
    if (line[0] != ' ') add_symbol(grammar, name, 1);  // a leading space marks a detail line
  }
}

int lookup_symbol(const Grammar& grammar, const std::string& name) {
  auto found = grammar.symbol_index.find(name);
  if (found == grammar.symbol_index.end()) {
    fatal("Failed to look up %s, corrupt bison output?\n", name.c_str());
  }
  return found->second;
}

void index_rules(Grammar& grammar) {
  grammar.rules_by_lhs.assign(grammar.symbols.size(), {});
  for (int r = 0; r < grammar.n_rules(); ++r) {
    Rule& rule = grammar.rules[r];
    rule.lhs = lookup_symbol(grammar, rule.lhs_name);
    rule.rhs.clear();
    for (const std::string& name : rule.rhs_names) rule.rhs.push_back(lookup_symbol(grammar, name));
    grammar.rules_by_lhs[rule.lhs].push_back(r);
  }
}

}  // namespace lrexplain

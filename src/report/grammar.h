// report/grammar.h: the grammar as the report gives it. The rule table and the symbol table,
// filled once by the report readers and only read afterwards.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "support/process.h"

namespace lrexplain {

struct Rule {
  int number = 0;  // as the report prints it
  std::string lhs_name;
  int lhs = kNone;  // symbol number, set by index_rules
  int nrhs = 0;
  std::vector<std::string> rhs_names;
  std::vector<int> rhs;  // symbol numbers, set by index_rules
};

struct Symbol {
  std::string name;
  int eps_rule = kNone;  // rule index that shows the symbol nullable, or kNone
  int is_nonterm = 0;
};

struct Grammar {
  std::vector<Rule> rules;                   // by rule index
  std::unordered_map<int, int> ruleno2idx;   // rule number -> index of its last rule line
  std::vector<Symbol> symbols;               // by symbol number
  std::unordered_map<std::string, int> symbol_index;  // name -> lowest symbol number
  std::vector<std::vector<int>> rules_by_lhs;  // symbol number -> its rule indices, ascending

  int n_rules() const { return static_cast<int>(rules.size()); }
  int n_symbols() const { return static_cast<int>(symbols.size()); }
  bool nullable(int symbol) const { return symbols[symbol].eps_rule != kNone; }
};

}  // namespace lrexplain

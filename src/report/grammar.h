// report/grammar.h: the grammar as the report gives it. The rule table and the symbol table,
// filled once by the report readers and only read afterwards, with the functions that build
// and look them up, which every stage uses.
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
  int eps_rule = kNone;     // rule index that shows the symbol nullable, or kNone
  bool is_nonterm = false;  // named in the nonterminals section
};

struct Grammar {
  std::vector<Rule> rules;                            // by rule index
  std::unordered_map<int, int> ruleno2idx;            // rule number -> index of its last rule line
  std::vector<Symbol> symbols;                        // by symbol number
  std::unordered_map<std::string, int> symbol_index;  // name -> lowest symbol number
  std::vector<std::vector<int>> rules_by_lhs;  // symbol number -> its rule indices, ascending

  int n_rules() const { return static_cast<int>(rules.size()); }
  int n_symbols() const { return static_cast<int>(symbols.size()); }
  bool nullable(int symbol) const { return symbols[symbol].eps_rule != kNone; }
};

// Appends one rule and points its number at it (the last line with a number wins).
void add_rule(Grammar& grammar, Rule rule);

// The rule index for a rule number: that of the last rule line carrying it, else 0. Fatal when
// the rule table is empty, since then there is no rule to read.
int rule_index(const Grammar& grammar, int number);

// Appends a symbol; a name that is already there keeps its lower number in the index.
void add_symbol(Grammar& grammar, const std::string& name, bool is_nonterm);

// The lowest symbol number that carries the name; kNone when none does.
int find_symbol(const Grammar& grammar, const std::string& name);
// The same, fatal when none does.
int lookup_symbol(const Grammar& grammar, const std::string& name);

// Sets lhs and rhs of every rule, rule by rule, left-hand side first; also groups the rules
// by left-hand side.
void index_rules(Grammar& grammar);

}  // namespace lrexplain

// tests/fixes/fix_parts.h: reads the "Fix :" parts out of lrexplain's --examples output, each
// with the conflict it follows: what every suggestion tells the user to write and what it says
// the edit does.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lrexplain::testing {

struct FixSpot {
  int state = -1;
  std::string token;
  bool operator==(const FixSpot&) const = default;
  bool operator<(const FixSpot& other) const {
    return state != other.state ? state < other.state : token < other.token;
  }
};

// One rule-level count: "%expect N %expect-rr M at the end of rule R", or after the mid-rule
// action `midrule` (its symbol's name) of rule R.
struct RuleExpect {
  int rule = -1;
  std::string midrule;
  int sr = -1;  // -1 when not given
  int rr = -1;
};

struct FixSuggestion {
  bool precedence = false;  // else %expect
  std::string text;         // its lines as printed
  // Precedence: the lines to declare, where, the %prec, and the effect it claims.
  bool keeps_shift = false;
  bool top = true;                 // after any other precedence, else before
  std::vector<std::string> lines;  // "%precedence THEN"
  int prec_rule = -1;
  std::string prec_token;
  std::vector<std::pair<int, std::string>> more_precs;  // the grammar's plan: further %prec
  int resolved_count = -1;
  std::vector<FixSpot> resolved;
  std::vector<FixSpot> changed;
  std::vector<int> unreachable;  // the states it says no input reaches after the edit
  int unreachable_conflicts = 0;
  int lower_expect = -1;    // what the grammar's own %expect goes down by
  int lower_expect_rr = 0;  // and its %expect-rr, in a GLR parser
  int new_expect = -1;      // or its new count, said where the grammar file is known
  int new_expect_rr = -1;   // a GLR grammar's new %expect-rr, where it says one
  std::string phrase;       // "so PHRASE reads GROUPED": an operator's phrase and its grouping
  std::string grouped;
  // %expect: the rule-level counts and the grammar's totals (-1 when not given).
  std::vector<RuleExpect> rules;
  int total_sr = -1;
  int total_rr = -1;
  int left_sr = -1;  // the grammar's plan: the conflicts it leaves, as Bison counts them
  int left_rr = -1;
  // What chooses between the two parses in a GLR grammar: a %dprec to add, or the rules' own;
  // its lines are held to Bison's GLR parser by the examples check.
  bool glr_choice = false;
  int deleted_rule = -1;  // a rewrite: the rule it deletes
  // A rewrite shown as a diff of the grammar file: the diff, and the counts Bison finds after it
  // (in left_sr and left_rr).
  std::string diff;
  bool once_rr_gone = false;  // the totals hold once the reduce/reduce conflicts are gone
};

struct FixPart {
  int state = -1;
  std::string token;
  bool shift_reduce = true;
  int lost_rule = -1;  // the rule of the examples block's first option
  std::vector<FixSuggestion> suggestions;
  bool no_declaration = false;        // a reduce/reduce conflict that no declaration marks
  std::vector<std::string> problems;  // lines that do not read as they should
  std::vector<std::string> inputs;    // the block's example inputs, where the caller adds them
};

// Every Fix part of the output, in order.
std::vector<FixPart> read_fix_parts(const std::string& output);

// "states 15, 27 and 29 on ['-'], state 5 on [ELSE]"; false when it does not read so.
bool read_spots(const std::string& text, std::vector<FixSpot>& spots);

}  // namespace lrexplain::testing

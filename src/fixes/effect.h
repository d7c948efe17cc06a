// fixes/effect.h: what a precedence edit does to the whole report. Holds the report's
// shift/reduce conflicts and Bison's counts of them, and applies Bison's rule of resolution
// (the rule's precedence is that of its %prec or of its last terminal; a token above the rule
// shifts, a rule above the token reduces, equal levels go by associativity) to every one of
// them under the edit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "automaton/automaton.h"
#include "fixes/precedence.h"
#include "report/grammar.h"

namespace lrexplain {

// The reductions that lost to a shift on one token of one state: the shift/reduce conflicts
// there, one per rule, in ascending rule numbers (the order in which Bison resolves them).
struct ShiftPoint {
  int state = kNone;
  int token = kNone;
  std::vector<int> rules;  // rule indices
};

// What the report holds, and Bison's counts of it: per (state, token), a shift with reductions
// is one shift/reduce conflict, and k reductions are k - 1 reduce/reduce conflicts, counted
// for each of those rules as well.
struct ConflictCensus {
  std::vector<ShiftPoint> shift_points;  // by state, then token
  std::vector<int> rule_sr;              // by rule index
  std::vector<int> rule_rr;              // by rule index
  std::vector<int> state_rr;             // by state: its reduce/reduce conflicts
  int total_sr = 0;
  int total_rr = 0;
  // For the states that an edit leaves unreachable: per state, its shifts and gotos as
  // (symbol, target), the conflicts it holds (one per reduction that lost), and whether state 0
  // reaches it now.
  std::vector<std::vector<std::pair<int, int>>> edges;
  std::vector<int> state_conflicts;
  std::vector<char> reached;
};

ConflictCensus take_census(const Grammar& grammar, const Automaton& automaton);

// Where the new declarations go: after every existing one (above all levels) or before every
// existing one (below all levels). With no precedence in the grammar, both are one place.
enum class Placement { kTop, kBottom };

struct NewLevel {
  std::string keyword;  // "%left", "%right" or "%precedence"
  int token = kNone;
};

// New precedence lines, in the order written, and a %prec on one rule.
struct PrecedenceEdit {
  Placement placement = Placement::kTop;
  std::vector<NewLevel> lines;
  int prec_rule = kNone;  // rule index that gets "%prec prec_token", or kNone
  int prec_token = kNone;
  std::vector<std::pair<int, int>> more_precs;  // further (rule index, token) %prec, for a plan
  bool one_line = false;  // the tokens of `lines` on one line, at one level (a plan's)
};

struct Spot {
  int state = kNone;
  int token = kNone;
  bool operator==(const Spot&) const = default;
};

struct EditEffect {
  std::vector<Spot> resolved;  // shift/reduce conflicts that go, one entry per (state, token)
  int resolved_count = 0;      // one per reduction, as the explanations count them
  std::vector<Spot> changed;   // where the parser's action changes from the shift
  // The states that no input reaches once those shifts are gone: Bison drops them, and their
  // conflicts go (counted in resolved_count).
  std::vector<int> unreachable;
  int unreachable_conflicts = 0;
  // A reduction wins where another one stays (a new reduce/reduce conflict), or a token keeps
  // some of its shift/reduce conflicts and loses others: what the fix says would not be plain.
  bool unclean = false;
};

EditEffect effect_of(const Grammar& grammar, const KnownPrecedence& known,
                     const ConflictCensus& census, const PrecedenceEdit& edit);

// The rule's last terminal, kNone when it has none.
int last_terminal(const Grammar& grammar, int rule);

}  // namespace lrexplain

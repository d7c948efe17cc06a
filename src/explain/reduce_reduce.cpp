#include "explain/reduce_reduce.h"

#include <vector>

#include "explain/derivation.h"
#include "explain/trials.h"

namespace lrexplain {

namespace {

// The symbols and matches of one pair of rules under one trial.
struct Meeting {
  int nonterm;  // the reduced nonterminal
  int symbol;   // the symbol of the rule it ends
  int pos;
  int rule;  // rule index
  int match;
};

bool ends(const Relations& relations, int nonterm, int symbol) {
  return nonterm == symbol || relations.end(nonterm, symbol) != kNone;
}

void show_half(const Grammar& grammar, const Relations& relations, const Meeting& half, int token) {
  emit("[%s] can occur at end of [%s] at position %d in rule %d : ",
       grammar.symbols[half.nonterm].name.c_str(), grammar.symbols[half.symbol].name.c_str(),
       half.pos, grammar.rules[half.rule].number);
  print_rule(grammar, half.rule, 0);
  emit("\n");
  show_end_chain(grammar, relations, half.nonterm, half.symbol, "occurs at end of");
  show_token_chain(grammar, relations, half.match, half.rule, token);
}

void show_meeting(const Grammar& grammar, const Relations& relations, const Meeting& first,
                  const Meeting& second, int token) {
  emit("------------------------------\n\n");
  show_half(grammar, relations, first, token);
  emit("\n");
  show_half(grammar, relations, second, token);
  emit("\n\n");
}

// Walks the trials of one ordered pair of rules (i first, j second).
void examine_pair(const Grammar& grammar, const Relations& relations, int i, int j, int s1, int s2,
                  int t, std::vector<Trial>& trials) {
  const Rule& rule1 = grammar.rules[i];
  const Rule& rule2 = grammar.rules[j];
  build_trials_vector(grammar, rule1, rule2, trials);
  for (const Trial& trial : trials) {
    int g = rule1.rhs[trial.pos1];
    int h = rule2.rhs[trial.pos2];
    if (ends(relations, s1, g) && ends(relations, s2, h)) {
      int m1 = check_token_match(grammar, relations, rule1, t, trial.pos1 + 1, trial.scan_end1);
      int m2 = check_token_match(grammar, relations, rule2, t, trial.pos2 + 1, trial.scan_end2);
      if (m1 != 0 && m2 != 0) {
        show_meeting(grammar, relations, Meeting{s1, g, trial.pos1, i, m1},
                     Meeting{s2, h, trial.pos2, j, m2}, t);
      }
    }
    if (g != h && trial.anchored) return;
  }
}

}  // namespace

void handle_reduce_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                   const Conflict& conflict) {
  int state = conflict.state;
  const std::string& token = conflict.token_name;
  const std::string& bracketed_nonterm = conflict.reduce.nonterm;
  const std::string& recorded_nonterm = conflict.recorded.nonterm;
  int bracketed_ruleno = conflict.reduce.ruleno;
  int recorded_ruleno = conflict.recorded.ruleno;
  // The rules are looked up as each line is printed: with an empty rule table the run ends on
  // the half-printed "1st reducible rule" line.
  print_banner();
  emit("Reduce/reduce conflict in state %d when [%s] follows [%s] or [%s] :\n\n", state,
       token.c_str(), bracketed_nonterm.c_str(), recorded_nonterm.c_str());
  emit("  1st reducible rule (%4d) : ", bracketed_ruleno);
  print_rule(grammar, rule_index(grammar, bracketed_ruleno), 0);
  emit("\n");
  emit("  2nd reducible rule (%4d) : ", recorded_ruleno);
  print_rule(grammar, rule_index(grammar, recorded_ruleno), 0);
  emit("\n\n");
  analyse_reduce_reduce(grammar, relations, bracketed_nonterm, recorded_nonterm, token);
  emit("\n");
}

void analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                           const std::string& first_nonterm, const std::string& second_nonterm,
                           const std::string& token) {
  int s1 = lookup_symbol(grammar, first_nonterm);
  int s2 = lookup_symbol(grammar, second_nonterm);
  int t = lookup_symbol(grammar, token);
  std::vector<Trial> trials;
  trials.reserve(max_nrhs(grammar));
  for (int i = 0; i < grammar.n_rules(); ++i) {
    for (int j : grammar.rules_by_lhs[grammar.rules[i].lhs]) {
      if (j != i) examine_pair(grammar, relations, i, j, s1, s2, t, trials);
    }
  }
}

void show_token_chain(const Grammar& grammar, const Relations& relations, int match, int rule,
                      int token) {
  if (match > 0) {
    int y = grammar.rules[rule].rhs[match - 1];
    if (y != token) show_start_derivation(grammar, relations, token, y, 4);
    return;
  }
  int lhs = grammar.rules[rule].lhs;
  const AfterRecord& record = relations.after(lhs, token);
  const Rule& witness = grammar.rules[record.rule];
  emit("  [%s] occurs after [%s] at positions (%d,%d) in rule %d (",
       grammar.symbols[token].name.c_str(), grammar.symbols[lhs].name.c_str(), record.left_pos,
       record.right_pos, witness.number);
  print_rule(grammar, record.rule, 0);
  emit(")\n");
  int y = witness.rhs[record.right_pos];
  if (y != token) show_start_derivation(grammar, relations, token, y, 4);
}

}  // namespace lrexplain

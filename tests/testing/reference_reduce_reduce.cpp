/*
 * Prints, for two nonterminals and a token, the meetings where two rules with one left-hand side
 * can end in them at aligned positions while the token can come next in both. For an ordered pair
 * of rules the alignments are built first, then tested for the two endings and, only if both hold,
 * for the token on both sides. A match is one int whose sign tells a token found inside the rule
 * from one that follows its left-hand side, and the printing repeats the lookup for the latter.
 */
#include "testing/reference_reduce_reduce.h"

#include <algorithm>
#include <vector>

#include "explain/chains.h"
#include "report/grammar.h"

namespace lrexplain::testing {

namespace {

// One alignment, with 0-based positions of the symbols at whose ends the two nonterminals are
// sought. The scan ends are the last positions tested for the token, since only nullable symbols
// can be passed over to reach it.
struct Trial {
  int pos1;
  int pos2;
  int scan_end1;  // first position after pos1 whose symbol is not nullable, or nrhs
  int scan_end2;
  int anchored;  // 1 when the symbols at pos1 and pos2 are both not nullable
};

// needs[L] = 1 + the number of non-nullable symbols among the first L - 1 symbols.
std::vector<int> prefix_needs(const Grammar& grammar, const Rule& rule) {
  std::vector<int> needs(rule.nrhs + 1, 1);
  for (int length = 2; length <= rule.nrhs; ++length) {
    // Adds the last symbol of the prefix, at 0-based length - 2. Three non-nullable symbols give
    // needs = {1, 1, 2, 3}.
    needs[length] = needs[length - 1] + (grammar.nullable(rule.rhs[length - 2]) ? 0 : 1);
  }
  return needs;
}

// scan_ends[L] = the first position p >= L whose symbol is not nullable, or nrhs.
std::vector<int> scan_ends(const Grammar& grammar, const Rule& rule) {
  std::vector<int> ends(rule.nrhs + 1, rule.nrhs);
  for (int p = rule.nrhs - 1; p >= 0; --p) {
    ends[p] = grammar.nullable(rule.rhs[p]) ? ends[p + 1] : p;
  }
  return ends;
}

// Every alignment of the two rules, by pos1 + pos2 and then pos1 ascending.
void build_trials_vector(const Grammar& grammar, const Rule& first, const Rule& second,
                         std::vector<Trial>& trials) {
  trials.clear();
  int len1 = first.nrhs;
  int len2 = second.nrhs;
  std::vector<int> need1 = prefix_needs(grammar, first);
  std::vector<int> need2 = prefix_needs(grammar, second);
  std::vector<int> end1 = scan_ends(grammar, first);
  std::vector<int> end2 = scan_ends(grammar, second);
  for (int total = 2; total <= len1 + len2; ++total) {
    // The bounds keep l2 within 1 .. len2: lengths 3 and 2 with total 4 give (l1, l2) = (2, 2) and
    // (3, 1). An empty rule yields no trial.
    for (int l1 = std::max(1, total - len2); l1 <= std::min(len1, total - 1); ++l1) {
      int l2 = total - l1;
      // Drops an alignment when one rule has more non-nullable symbols before its position than
      // the other has symbols before its own. With two such symbols before l1 = 3, need1 is 3, so
      // l2 = 2 is refused.
      if (need1[l1] > l2 || need2[l2] > l1) continue;
      bool anchored = !grammar.nullable(first.rhs[l1 - 1]) && !grammar.nullable(second.rhs[l2 - 1]);
      trials.push_back(Trial{l1 - 1, l2 - 1, end1[l1], end2[l2], anchored ? 1 : 0});
    }
  }
}

// > 0: the token is or starts the symbol at position (value - 1), the first in first .. last.
// < 0: first is past the rule's end and the token follows the rule's left-hand side.
// 0: neither.
int check_token_match(const Grammar& grammar, const Relations& relations, const Rule& rule,
                      int token, int first, int last) {
  int n = rule.nrhs;
  if (first >= n) {
    const AfterRecord& record = relations.after(rule.lhs, token);
    if (record.rule == kNone) return 0;
    int number = grammar.rules[record.rule].number;
    // Stays below zero even for a rule numbered 0, because 0 means no match to the caller.
    return number >= 1 ? -number : -1;
  }
  last = std::min(last, n - 1);
  for (int p = std::max(first, 0); p <= last; ++p) {
    int s = rule.rhs[p];
    if (s == token || relations.start(token, s) != kNone) return p + 1;
  }
  return 0;
}

// Needs a nonzero match. A negative one was given only when the after record exists, so the same
// lookup here finds a real rule; its number is not read back from match.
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

// The symbols and matches of one pair of rules under one trial.
struct Meeting {
  int nonterm;
  int symbol;
  int pos;
  int rule;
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

// The trials vector is only storage reused between calls; its old contents are cleared before use.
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
    // Tested whether or not a meeting was printed, so the first anchored trial on two different
    // symbols ends this pair, and the order of the trials decides what is shown. Equal symbols, or
    // a nullable one, let the walk go on.
    if (g != h && trial.anchored) return;
  }
}

}  // namespace

void reference_analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                                     const std::string& first_nonterm,
                                     const std::string& second_nonterm, const std::string& token) {
  int s1 = lookup_symbol(grammar, first_nonterm);
  int s2 = lookup_symbol(grammar, second_nonterm);
  int t = lookup_symbol(grammar, token);
  std::vector<Trial> trials;
  for (int i = 0; i < grammar.n_rules(); ++i) {
    // Both (i, j) and (j, i) are visited, since s1 is sought only in rule i and s2 only in rule j.
    for (int j : grammar.rules_by_lhs[grammar.rules[i].lhs]) {
      if (j != i) examine_pair(grammar, relations, i, j, s1, s2, t, trials);
    }
  }
}

}  // namespace lrexplain::testing

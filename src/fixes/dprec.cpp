/*
 * Decides what to say about %dprec where two parses of one input meet, and prints it. The advice
 * is computed first, from the meeting and the modifiers of its two rules, and the printer then
 * picks the wording by the advice's kind. Throughout, index 0 is the losing way's parse and index
 * 1 the one a deterministic parser builds, in the rules, the modifiers and the numbers to add
 * alike.
 */
#include "fixes/dprec.h"

#include "support/process.h"

namespace lrexplain {

namespace {

// "rule 3 (stmt -> expr ';')"
std::string rule_called(const Grammar& grammar, int rule) {
  // The text shows the rule's own number, not its index in the table.
  return "rule " + std::to_string(grammar.rules[rule].number) + " (" + rule_text(grammar, rule) +
         ")";
}

const char* parse_place(int way) { return way == 0 ? "the first above" : "the second above"; }

void print_added(const Grammar& grammar, const ParseMeeting& meeting, const DprecAdvice& advice,
                 const char* lead) {
  emit(
      "%sto make the GLR parser take the parse that a deterministic parser builds (%s), add "
      "where the two parses meet, as %s:\n",
      lead, parse_place(1), grammar.symbols[meeting.symbol].name.c_str());
  // The parse to take first, as the grammar is read top down.
  int added = 0;
  for (int way : {1, 0}) {
    if (advice.add[way] == 0) continue;
    ++added;
    emit("      %%dprec %d at the end of %s\n", advice.add[way],
         rule_called(grammar, meeting.rules[way]).c_str());
  }
  // A 0 here belongs to a rule that already has a %dprec: dprec_advice fills both entries when
  // neither rule has one, so the number printed is never 0.
  for (int way : {1, 0}) {
    if (advice.add[way] != 0) continue;
    emit("    (rule %d keeps its %%dprec %d)\n", grammar.rules[meeting.rules[way]].number,
         meeting.modifiers[way].dprec);
  }
  const char* them = added == 1 ? "it" : "them";
  emit(
      "    Without %s, Bison's GLR parser stops with \"syntax is ambiguous\" on this input; with "
      "%s, it takes the parse by rule %d, %s.\n",
      them, them, grammar.rules[meeting.rules[1]].number, parse_place(1));
}

void print_chosen(const Grammar& grammar, const ParseMeeting& meeting, const DprecAdvice& advice,
                  const char* lead) {
  // There are just two ways, so 1 minus the chosen one is the other.
  int won = advice.chosen, lost = 1 - advice.chosen;
  emit(
      "%sthe GLR parser already chooses where the two parses meet, as %s: %s has %%dprec %d and "
      "%s %%dprec %d,\n",
      lead, grammar.symbols[meeting.symbol].name.c_str(),
      rule_called(grammar, meeting.rules[won]).c_str(), meeting.modifiers[won].dprec,
      rule_called(grammar, meeting.rules[lost]).c_str(), meeting.modifiers[lost].dprec);
  // When way 0 wins, the line also says that the GLR parser and a deterministic one differ on this
  // input.
  emit("    so on this input Bison's GLR parser takes the parse by rule %d, %s%s.\n",
       grammar.rules[meeting.rules[won]].number, parse_place(won),
       won == 1 ? "" : ", not the one a deterministic parser builds");
}

void print_merged(const Grammar& grammar, const ParseMeeting& meeting, const char* lead) {
  emit(
      "%sthe GLR parser already chooses where the two parses meet, as %s: rules %d and %d share "
      "%%merge <%s>,\n",
      lead, grammar.symbols[meeting.symbol].name.c_str(), grammar.rules[meeting.rules[0]].number,
      grammar.rules[meeting.rules[1]].number, meeting.modifiers[0].merge.c_str());
  // Either entry would do for the name, since this kind is given only when both rules carry the
  // same %merge.
  emit("    so on this input Bison's GLR parser accepts, and %s gets the two parses.\n",
       meeting.modifiers[0].merge.c_str());
}

}  // namespace

DprecAdvice dprec_advice(const Grammar& grammar, const ParseMeeting& meeting) {
  DprecAdvice advice;
  const int* rules = meeting.rules;
  // The choice is between two different known rules for the same left-hand side, and it must be
  // the only one on the input; otherwise the advice stays kNothing.
  if (!meeting.only_there || meeting.symbol == kNone || rules[0] == kNone || rules[1] == kNone ||
      rules[0] == rules[1] || grammar.rules[rules[0]].lhs != grammar.rules[rules[1]].lhs) {
    return advice;
  }
  const RuleModifiers& lost = meeting.modifiers[0];
  const RuleModifiers& won = meeting.modifiers[1];
  // Bison's GLR parser compares the %dprec of the two rules; where they are equal, it merges
  // the parses of rules that share a %merge, and reports the ambiguity otherwise.
  if (lost.dprec == won.dprec && !lost.merge.empty() && lost.merge == won.merge) {
    advice.kind = DprecKind::kMerged;
  } else if (lost.dprec > 0 && won.dprec > 0 && lost.dprec != won.dprec) {
    advice.kind = DprecKind::kChosen;
    advice.chosen = won.dprec > lost.dprec ? 1 : 0;
  } else if (lost.merge.empty() && won.merge.empty() && (lost.dprec == 0 || won.dprec == 0)) {
    // Reached with at least one %dprec still free to add. A %merge on either rule rules out
    // advice.
    if (lost.dprec == 0 && won.dprec == 0) {
      // The higher number wins, so the deterministic parse gets the 2.
      advice.add[0] = 1, advice.add[1] = 2;
    } else if (won.dprec >= 2) {
      advice.add[0] = 1;
    } else if (lost.dprec > 0) {
      // One more than the rival is enough: against %dprec 3 the added number is 4.
      advice.add[1] = lost.dprec + 1;
    }
    if (advice.add[0] != 0 || advice.add[1] != 0) advice.kind = DprecKind::kAdd;
  }
  return advice;
}

void print_dprec_advice(const Grammar& grammar, const ParseMeeting& meeting,
                        const DprecAdvice& advice, const char* lead) {
  if (advice.kind == DprecKind::kAdd) print_added(grammar, meeting, advice, lead);
  if (advice.kind == DprecKind::kChosen) print_chosen(grammar, meeting, advice, lead);
  if (advice.kind == DprecKind::kMerged) print_merged(grammar, meeting, lead);
}

}  // namespace lrexplain

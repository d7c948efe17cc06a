#include "fixes/fixes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "explain/chains.h"
#include "support/process.h"

namespace lrexplain {

namespace {

// How the conflict looks from its state's items.
enum class Form {
  kOperator,  // E -> E op E or op E reduced, against a shift of the token right after an E
  kTail,      // A -> x reduced, against a shift of the token in A -> x . t ...
  kOther,
};

// Requiring a symbol before the dot also lets form_of read the position dot - 1.
bool shifts_after(const Grammar& grammar, const Item& item, int token) {
  const std::vector<int>& rhs = grammar.rules[item.rule].rhs;
  return item.dot >= 1 && item.dot < static_cast<int>(rhs.size()) && rhs[item.dot] == token;
}

// A tail match returns at once, while an operator match is only noted, so a tail item later in the
// list still wins. When stmt -> IF e THEN stmt is reduced against ELSE, the item with its dot at 4
// in stmt -> IF e THEN stmt ELSE stmt has the same 4 symbols before the dot, which makes it a
// tail.
Form form_of(const Grammar& grammar, const ParserState& state, int token, int rule) {
  const Rule& reduced = grammar.rules[rule];
  bool operator_rule = reduced.rhs.size() >= 2 && reduced.rhs.back() == reduced.lhs;
  Form form = Form::kOther;
  for (const Item& item : state.items) {
    if (!shifts_after(grammar, item, token)) continue;
    const Rule& shifting = grammar.rules[item.rule];
    // The dot lies before the end of the shifting rule, so once it equals nrhs the comparison
    // cannot run past that rule's symbols.
    if (shifting.lhs == reduced.lhs && item.dot == reduced.nrhs &&
        std::equal(reduced.rhs.begin(), reduced.rhs.end(), shifting.rhs.begin())) {
      return Form::kTail;  // a dangling else is one too, though its rule ends as an operator's
    }
    if (operator_rule && shifting.rhs[item.dot - 1] == reduced.lhs) form = Form::kOperator;
  }
  return form;
}

// The terminals that close a rule opened by another terminal: closing brackets and the like
// (')' in "'(' expr ')'"), which would hand their precedence to every rule they close. A rule
// whose last terminal is one gets a %prec instead.
std::vector<char> closing_tokens(const Grammar& grammar) {
  // The marks hold for the whole grammar: one rule that closes with a terminal after another
  // terminal is enough to mark it everywhere. In expr '!' no terminal comes before the last one,
  // so that rule marks nothing.
  std::vector<char> closing(grammar.n_symbols(), 0);
  for (const Rule& rule : grammar.rules) {
    if (rule.rhs.empty() || grammar.symbols[rule.rhs.back()].is_nonterm) continue;
    for (std::size_t k = 0; k + 1 < rule.rhs.size(); ++k) {
      if (!grammar.symbols[rule.rhs[k]].is_nonterm) closing[rule.rhs.back()] = 1;
    }
  }
  return closing;
}

// All members but closing are references, so a context must not outlive what it was built from.
struct Context {
  const Grammar& grammar;
  const Automaton& automaton;
  const KnownPrecedence& known;
  const ConflictCensus& census;
  std::vector<char> closing;
};

PrecedenceEdit edit(Placement placement, std::vector<NewLevel> lines, int prec_rule = kNone,
                    int prec_token = kNone) {
  return {placement, std::move(lines), prec_rule, prec_token, {}, false};
}

// The edits that keep the shift and make the reduction win, from what the grammar has
// already; false when no new declaration can settle the conflict.
bool precedence_edits(const Context& context, int token, int rule, PrecedenceEdit& keep,
                      PrecedenceEdit& reduce) {
  const KnownPrecedence& known = context.known;
  int last = last_terminal(context.grammar, rule);
  bool token_has = known.token[token] != 0;
  bool rule_has = known.rule[rule] != 0 || (last != kNone && known.token[last]);
  // The edits below work by giving a level to a side that has none, and here both sides have one.
  if (token_has && rule_has) return false;
  if (rule_has) {
    // The token alone needs a level: above all others it beats the rule and shifts, below them it
    // loses. The levels never tie, so no associativity is needed.
    keep = edit(Placement::kTop, {{"%precedence", token}});
    reduce = edit(Placement::kBottom, {{"%precedence", token}});
  } else if (last != kNone && !context.closing[last] && last == token) {
    // The rule takes its level from the very token it competes with, so the levels tie and
    // associativity decides. For expr '-' expr with '-' next, %right shifts and %left reduces.
    keep = edit(Placement::kTop, {{"%right", token}});
    reduce = edit(Placement::kTop, {{"%left", token}});
  } else if (last != kNone && !context.closing[last] && token_has) {
    // Now the new level is the rule's, so the directions turn round: the bottom puts the rule
    // under the token and keeps the shift.
    keep = edit(Placement::kBottom, {{"%precedence", last}});
    reduce = edit(Placement::kTop, {{"%precedence", last}});
  } else if (last != kNone && !context.closing[last]) {
    // Neither side has a level, so both get one, and the later line is the higher: the token at 2
    // against the rule at 1 shifts.
    keep = edit(Placement::kTop, {{"%precedence", last}, {"%precedence", token}});
    reduce = edit(Placement::kTop, {{"%precedence", token}, {"%precedence", last}});
  } else if (!token_has) {
    // The rule has no last terminal, or one that closes a bracket, so %prec lends it the token's
    // level. The tie is then settled by associativity.
    keep = edit(Placement::kTop, {{"%right", token}}, rule, token);
    reduce = edit(Placement::kTop, {{"%left", token}}, rule, token);
  } else {
    return false;
  }
  return true;
}

bool resolves(const EditEffect& effect, int state, int token) {
  return std::find(effect.resolved.begin(), effect.resolved.end(), Spot{state, token}) !=
         effect.resolved.end();
}

// Adds the fix when its effect is plain and settles the conflict.
void add_if_sound(const Context& context, const ShiftPoint& point, const PrecedenceEdit& edit,
                  bool keeps_shift, ShiftReduceFixes& fixes) {
  // The effect is taken over the whole census, so an edit that settles this conflict but leaves
  // another point unclean is dropped.
  EditEffect effect = effect_of(context.grammar, context.known, context.census, edit);
  if (effect.unclean || !resolves(effect, point.state, point.token)) return;
  fixes.precedence.push_back({keeps_shift, edit, std::move(effect)});
}

// The rule of the item `E -> E . t γ` beside the reduction of `E -> α E`, kNone without one.
int grouping_rule(const Context& context, const ShiftPoint& point, int rule) {
  const Rule& reduced = context.grammar.rules[rule];
  if (reduced.rhs.size() < 2 || reduced.rhs.back() != reduced.lhs) return kNone;
  for (const Item& item : context.automaton.states[point.state].items) {
    const Rule& shifting = context.grammar.rules[item.rule];
    if (item.dot == 1 && shifting.lhs == reduced.lhs && shifting.rhs.size() >= 2 &&
        shifting.rhs[0] == reduced.lhs && shifting.rhs[1] == point.token) {
      return item.rule;
    }
  }
  return kNone;
}

ShiftReduceFixes fixes_for(const Context& context, const ShiftPoint& point, int rule) {
  ShiftReduceFixes fixes;
  int token = point.token;
  bool special = token == context.automaton.error_token || token == context.automaton.end_token;
  Form form = form_of(context.grammar, context.automaton.states[point.state], token, rule);
  PrecedenceEdit keep, reduce;
  if (!special && form != Form::kOther && precedence_edits(context, token, rule, keep, reduce)) {
    add_if_sound(context, point, keep, true, fixes);
    if (form == Form::kOperator) add_if_sound(context, point, reduce, false, fixes);
  }
  fixes.expect = fixes.precedence.size() < 2;
  if (form == Form::kOperator) fixes.grouping_rule = grouping_rule(context, point, rule);
  return fixes;
}

const std::string& name_of(const Grammar& grammar, int symbol) {
  return grammar.symbols[symbol].name;
}

}  // namespace

std::string rule_named(const Grammar& grammar, int rule) {
  return "rule " + std::to_string(grammar.rules[rule].number) + " (" + rule_text(grammar, rule) +
         ")";
}

std::string plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

namespace {

// "states 21 and 34 on [ELSE], state 5 on ['+']": by token, then state.
std::string spots_text(const Grammar& grammar, std::vector<Spot> spots) {
  // The spots came by value, so the order kept in the effect is not disturbed. Sorting by token
  // first makes each group below one unbroken run.
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) {
    return a.token != b.token ? a.token < b.token : a.state < b.state;
  });
  std::string text;
  for (std::size_t k = 0; k < spots.size();) {
    std::size_t end = k;
    while (end < spots.size() && spots[end].token == spots[k].token) ++end;
    text += text.empty() ? "" : ", ";
    text += end - k == 1 ? "state " : "states ";
    for (std::size_t i = k; i < end; ++i) {
      // Only the last state of a group is joined with "and": three states read "1, 2 and 3".
      if (i > k) text += i + 1 == end ? " and " : ", ";
      text += std::to_string(spots[i].state);
    }
    text += " on [" + name_of(grammar, spots[k].token) + "]";
    k = end;
  }
  return text;
}

// The heading names what the fix keeps; "what the parser does now" only where no other action
// of the parser changes.
std::string heading_of(const PrecedenceFix& fix) {
  if (!fix.keeps_shift) return "to make the reduction win";
  int changed = static_cast<int>(fix.effect.changed.size());
  if (changed == 0) return "to keep the shift (what the parser does now)";
  return "to keep the shift here (" +
         plural(changed, "other action changes", "other actions change") + ")";
}

bool is_glr(const FixTable& table) { return table.file != nullptr && table.file->glr; }

// Where Bison checks the fixes, only those it confirmed are printed.
bool shown(const FixTable& table, BisonCheck check) {
  return table.checked_by.empty() || check == BisonCheck::kConfirmed;
}

BisonCheck expect_check(const FixTable& table, const FixConflict& conflict) {
  auto found = table.expect_checks.find({conflict.lost, conflict.won});
  return found == table.expect_checks.end() ? BisonCheck::kUnchecked : found->second;
}

// The mark under a fix that Bison confirmed.
void print_checked(const FixTable& table) {
  if (!table.checked_by.empty())
    emit("    (checked: %s on the edited grammar agrees)\n", table.checked_by.c_str());
}

// How the two choices group the phrase of an operator conflict, from the shortest strings of its
// parts: with `E -> α E` reduced against `E -> E . t γ`, the phrase α E t γ reads (α E) t γ when
// the reduction wins and α (E t γ) when the shift does.
struct Groupings {
  std::string phrase, reduced, shifted;
};

std::string names_of(const Grammar& grammar, const std::vector<int>& symbols) {
  std::string text;
  for (int symbol : symbols) text += (text.empty() ? "" : " ") + grammar.symbols[symbol].name;
  return text;
}

// The phrase is made of plain parts only: `E op E` or `op E` reduced against `E t E`, with an
// operand of one token that no conflict of the parser is on, so that the parser meets no other
// conflict while it reads the phrase.
bool plain_operator(const FixTable& table, int reduced, int shifting,
                    const std::vector<int>& operand) {
  const Grammar& grammar = *table.grammar;
  const std::vector<int>& alpha_e = grammar.rules[reduced].rhs;
  const std::vector<int>& rhs = grammar.rules[shifting].rhs;
  int e = grammar.rules[reduced].lhs;
  auto terminal = [&](int symbol) { return !grammar.symbols[symbol].is_nonterm; };
  bool binary = alpha_e.size() == 3 && alpha_e[0] == e && terminal(alpha_e[1]);
  bool unary = alpha_e.size() == 2 && terminal(alpha_e[0]);
  if (!(binary || unary) || rhs.size() != 3 || rhs[2] != e || operand.size() != 1) return false;
  int y = operand[0];
  if (y == rhs[1] || y == alpha_e[alpha_e.size() - 2]) return false;
  for (const ShiftPoint& point : table.census.shift_points) {
    if (point.token == y) return false;
  }
  return true;
}

// False when a part has no string, or the operator is not a plain one.
bool groupings_of(const FixTable& table, int reduced, int shifting, int token,
                  const YieldsOf& yields, Groupings& out) {
  const Grammar& grammar = *table.grammar;
  const std::vector<int>& alpha_e = grammar.rules[reduced].rhs;
  const std::vector<int>& rhs = grammar.rules[shifting].rhs;
  std::vector<int> alpha, operand, gamma;
  if (!yields(std::vector<int>(alpha_e.begin(), alpha_e.end() - 1), alpha) ||
      !yields({alpha_e.back()}, operand) ||
      !yields(std::vector<int>(rhs.begin() + 2, rhs.end()), gamma) ||
      !plain_operator(table, reduced, shifting, operand)) {
    return false;
  }
  std::string a = names_of(grammar, alpha), e = names_of(grammar, operand);
  std::string t = grammar.symbols[token].name, g = names_of(grammar, gamma);
  std::string tail = g.empty() ? "" : " " + g;
  out.phrase = a + " " + e + " " + t + tail;
  out.reduced = "(" + a + " " + e + ") " + t + tail;
  out.shifted = a + " (" + e + " " + t + tail + ")";
  return true;
}

// What the fix does to the grammar's own %expect: its new count where the grammar file is known,
// else how far it goes down; and, in a GLR grammar that declares one, its new %expect-rr.
void print_expect_change(const FixTable& table, int lowered, int rr_lowered) {
  if (table.file == nullptr) {
    // A GLR parser counts the reduce/reduce conflicts that go too; a deterministic one takes no
    // %expect-rr.
    std::string rr =
        rr_lowered == 0 ? ""
                        : ", and its %expect-rr, in a GLR parser, by " + std::to_string(rr_lowered);
    emit("    and lower the grammar's %%expect, if it declares one, by %d%s.\n", lowered,
         rr.c_str());
    return;
  }
  std::string changes;
  if (table.file->expect.count >= 0) {
    int declared = table.file->expect.count;
    changes =
        "%expect " + std::to_string(declared) + " to %expect " + std::to_string(declared - lowered);
  }
  if (is_glr(table) && table.file->expect_rr.count >= 0 && rr_lowered > 0) {
    int declared = table.file->expect_rr.count;
    changes += (changes.empty() ? "" : " and its ") + std::string("%expect-rr ") +
               std::to_string(declared) + " to %expect-rr " + std::to_string(declared - rr_lowered);
  }
  if (!changes.empty()) emit("    and change the grammar's %s.\n", changes.c_str());
}

void print_precedence_fix(const FixTable& table, const PrecedenceFix& fix, const char* lead,
                          const Groupings* groupings) {
  const Grammar& grammar = *table.grammar;
  const PrecedenceEdit& edit = fix.edit;
  emit("%s%s, declare, %s any other precedence:\n", lead, heading_of(fix).c_str(),
       edit.placement == Placement::kTop ? "after" : "before");
  for (const NewLevel& line : edit.lines) {
    emit("      %s %s\n", line.keyword.c_str(), name_of(grammar, line.token).c_str());
  }
  if (edit.prec_rule != kNone) {
    emit("    and add %%prec %s at the end of %s\n", name_of(grammar, edit.prec_token).c_str(),
         rule_named(grammar, edit.prec_rule).c_str());
  }
  if (groupings != nullptr) {
    emit("    so %s reads %s\n", groupings->phrase.c_str(),
         (fix.keeps_shift ? groupings->shifted : groupings->reduced).c_str());
  }
  const EditEffect& effect = fix.effect;
  std::string changed = "no parser action changes";
  if (!effect.changed.empty()) {
    int count = static_cast<int>(effect.changed.size());
    changed = std::to_string(count) +
              (count == 1 ? " parser action changes: " : " parser actions change: ") +
              spots_text(grammar, effect.changed);
  }
  std::string unreachable;
  if (!effect.unreachable.empty()) {
    // "; state 8 is no longer reached, and its 2 conflicts go"
    bool one = effect.unreachable.size() == 1;
    unreachable = one ? "; state " : "; states ";
    for (std::size_t k = 0; k < effect.unreachable.size(); ++k) {
      if (k > 0) unreachable += k + 1 == effect.unreachable.size() ? " and " : ", ";
      unreachable += std::to_string(effect.unreachable[k]);
    }
    unreachable += std::string(one ? " is" : " are") + " no longer reached, and " +
                   (one ? "its " : "their ") +
                   plural(effect.unreachable_conflicts, "conflict goes", "conflicts go");
  }
  emit("    (%s resolved in all: %s; %s%s)\n",
       plural(effect.resolved_count, "conflict", "conflicts").c_str(),
       spots_text(grammar, effect.resolved).c_str(), changed.c_str(), unreachable.c_str());
  print_expect_change(table, expect_lowered(table, effect), expect_rr_lowered(table, effect));
  print_checked(table);
}

}  // namespace

// Bison names the empty rule it makes for a mid-rule action $@1 or @1. The length test keeps a
// name that is just '@' out.
bool is_midrule(const Rule& rule) {
  return rule.rhs.empty() &&
         (rule.lhs_name.starts_with("$@") || (rule.lhs_name.size() > 1 && rule.lhs_name[0] == '@'));
}

namespace {

// "%expect 1 at the end of rule 3 (...)", or after the mid-rule action in the rule that holds it.
// A deterministic parser takes no %expect-rr, so there a rule's reduce/reduce conflicts are not
// counted.
std::string expect_on(const FixTable& table, int rule) {
  const Grammar& grammar = *table.grammar;
  ExpectCounts rule_counts = rule_expect_counts(table, rule);
  std::string counts;
  if (rule_counts.sr != kNone) counts = "%expect " + std::to_string(rule_counts.sr);
  if (rule_counts.rr != kNone) {
    counts +=
        (counts.empty() ? "" : " ") + std::string("%expect-rr ") + std::to_string(rule_counts.rr);
  }
  const Rule& entry = grammar.rules[rule];
  if (is_midrule(entry)) {
    for (int holder = 0; holder < grammar.n_rules(); ++holder) {
      const std::vector<int>& rhs = grammar.rules[holder].rhs;
      if (std::find(rhs.begin(), rhs.end(), entry.lhs) == rhs.end()) continue;
      return counts + " after the mid-rule action " + entry.lhs_name + " of " +
             rule_named(grammar, holder);
    }
  }
  return counts + " at the end of " + rule_named(grammar, rule);
}

// Phrases of the %expect suggestion and of a reduce/reduce conflict's part.
constexpr std::string_view kOnceRrGone =
    "    once the reduce/reduce conflicts are gone (Bison always reports those in a deterministic\n"
    "    parser, and a declared %expect fails beside them).\n";
constexpr std::string_view kNoDeclaration =
    "no declaration marks it as intended: Bison always reports reduce/reduce conflicts\n"
    "    in a deterministic parser; the grammar needs a rewrite here, or the warning stays.\n";

std::string totals_text(const ConflictCensus& census) {
  if (census.total_rr == 0) {
    return "its total: " +
           plural(census.total_sr, "shift/reduce conflict", "shift/reduce conflicts");
  }
  if (census.total_sr == 0) {
    return "its total: " +
           plural(census.total_rr, "reduce/reduce conflict", "reduce/reduce conflicts");
  }
  return "its totals: " + std::to_string(census.total_sr) + " shift/reduce and " +
         plural(census.total_rr, "reduce/reduce conflict", "reduce/reduce conflicts");
}

// The rule-level counts of the conflict's rules (the reduced one of a shift/reduce conflict, both
// of a reduce/reduce conflict in a GLR parser) and the grammar's totals.
void print_expect_fix(const FixTable& table, const FixConflict& conflict, const char* lead) {
  const ConflictCensus& census = table.census;
  const std::vector<int>& rhs = table.grammar->rules[conflict.lost].rhs;
  bool recovery = conflict.token == table.error_token ||
                  std::find(rhs.begin(), rhs.end(), table.error_token) != rhs.end();
  const char* why =
      recovery ? " (error recovery rules often conflict, and %expect is the usual answer)" : "";
  emit("%sto mark it as intended%s: add %s,\n", lead, why, expect_on(table, conflict.lost).c_str());
  if (conflict.won != kNone) emit("    %s,\n", expect_on(table, conflict.won).c_str());
  ExpectCounts totals = grammar_expect_counts(table);
  std::string declare;
  if (totals.sr != kNone) declare = "%expect " + std::to_string(totals.sr);
  if (totals.rr != kNone) {
    declare +=
        (declare.empty() ? "" : " and ") + std::string("%expect-rr ") + std::to_string(totals.rr);
  }
  if (census.total_rr == 0 || is_glr(table)) {
    emit("    and declare %s for the whole grammar (%s).\n", declare.c_str(),
         totals_text(census).c_str());
  } else {
    emit("    and declare %s for the whole grammar (%s)\n%s", declare.c_str(),
         totals_text(census).c_str(), std::string(kOnceRrGone).c_str());
  }
  print_checked(table);
}

// In a GLR grammar, what chooses between the two parses of the conflict's input, then the
// counts that mark the conflict as intended: Bison counts it with %dprec and %merge as without.
// Returns whether it printed the %expect counts.
bool print_glr_choice(const FixTable& table, const FixConflict& conflict, const DprecAdvice& dprec,
                      const char* lead) {
  bool expect = shown(table, expect_check(table, conflict));
  if (dprec.kind == DprecKind::kNothing) {
    if (expect) print_expect_fix(table, conflict, lead);
    return expect;
  }
  print_dprec_advice(*table.grammar, *conflict.meeting, dprec, lead);
  if (expect) print_expect_fix(table, conflict, "  And, as Bison still counts the conflict, ");
  return expect;
}

// True when the advice gives no rule another %dprec than an earlier advice gave it; the values
// it adds are then kept for the advice after it.
bool agrees_with_given(const FixTable& table, const ParseMeeting& meeting,
                       const DprecAdvice& advice) {
  if (advice.kind != DprecKind::kAdd) return true;
  for (int k = 0; k < 2; ++k) {
    auto given = table.dprec_given.find(meeting.rules[k]);
    if (advice.add[k] != 0 && given != table.dprec_given.end() && given->second != advice.add[k])
      return false;
  }
  for (int k = 0; k < 2; ++k) {
    if (advice.add[k] != 0) table.dprec_given[meeting.rules[k]] = advice.add[k];
  }
  return true;
}

// A reduce/reduce conflict of a deterministic parser: no declaration quiets it.
void print_reduce_reduce(const char* lead) {
  emit("%s%s", lead, std::string(kNoDeclaration).c_str());
}

// Null means that the table has no such state and token, or that this rule did not lose there.
// Callers may dereference the result only after known_conflict has accepted the conflict.
const ShiftReduceFixes* shift_reduce_fixes(const FixTable& table, const FixConflict& conflict) {
  auto at = table.shift_reduce.find({conflict.state, conflict.token});
  if (at == table.shift_reduce.end()) return nullptr;
  auto fixes = at->second.find(conflict.lost);
  return fixes == at->second.end() ? nullptr : &fixes->second;
}

}  // namespace

// True when the table knows the conflict: a shift/reduce conflict it found, or a reduction
// that lost to another where its parser has one (a damaged report's scan may see others).
bool known_conflict(const FixTable& table, const FixConflict& conflict) {
  if (!table.usable || conflict.lost == kNone) return false;
  if (conflict.won == kNone) return shift_reduce_fixes(table, conflict) != nullptr;
  // This test is looser than the one for a shift: it asks whether each rule has a reduce/reduce
  // conflict anywhere, not in this state on this token.
  return table.census.rule_rr[conflict.lost] > 0 && table.census.rule_rr[conflict.won] > 0;
}

namespace {

// Whether the plan, with the fix's tokens and %prec added, resolves all it did and all the fix
// does, and still changes no action.
bool merged_plan(const Context& context, const PrecedenceFix& fix, GrammarPlan& plan) {
  PrecedenceEdit edit = plan.edit;
  auto add_token = [&edit](int token) {
    for (const NewLevel& line : edit.lines) {
      if (line.token == token) return;
    }
    edit.lines.push_back({"%right", token});
  };
  for (const NewLevel& line : fix.edit.lines) add_token(line.token);
  if (fix.edit.prec_rule != kNone) {
    bool there = false;
    for (const auto& [rule, token] : edit.more_precs) {
      if (rule != fix.edit.prec_rule) continue;
      if (token != fix.edit.prec_token) return false;  // one %prec per rule
      there = true;
    }
    if (!there) edit.more_precs.push_back({fix.edit.prec_rule, fix.edit.prec_token});
  }
  EditEffect effect = effect_of(context.grammar, context.known, context.census, edit);
  if (effect.unclean || !effect.changed.empty()) return false;
  for (const std::vector<Spot>* wanted : std::initializer_list<const std::vector<Spot>*>{
           &plan.effect.resolved, &fix.effect.resolved}) {
    for (const Spot& spot : *wanted) {
      if (!resolves(effect, spot.state, spot.token)) return false;
    }
  }
  plan.edit = std::move(edit);
  plan.effect = std::move(effect);
  return true;
}

// Merges the fixes that keep the shift above the grammar's levels and change no action, in the
// order of their conflicts; one that would change an action beside the others is left out.
GrammarPlan compute_plan(const Context& context, const FixTable& table) {
  GrammarPlan plan;
  plan.edit.one_line = true;
  for (const auto& [spot, by_rule] : table.shift_reduce) {
    for (const auto& [rule, fixes] : by_rule) {
      for (const PrecedenceFix& fix : fixes.precedence) {
        if (!fix.keeps_shift || !fix.effect.changed.empty() ||
            fix.edit.placement != Placement::kTop || resolves(plan.effect, spot.first, spot.second))
          continue;
        if (!merged_plan(context, fix, plan)) ++plan.fixes_left;
      }
    }
  }
  return plan;
}

// For each rule A -> β (β not empty), the rule A -> β A or A -> A β of the same A where A also
// has an empty rule: with it, A derives β already.
std::vector<int> find_derived_rules(const Grammar& grammar) {
  std::vector<int> derived(grammar.n_rules(), kNone);
  std::vector<char> has_empty(grammar.n_symbols(), 0);
  for (const Rule& rule : grammar.rules) {
    if (rule.rhs.empty() && rule.lhs != kNone && !is_midrule(rule)) has_empty[rule.lhs] = 1;
  }
  std::unordered_map<std::string, int> by_text;  // "lhs rhs..." -> rule index
  auto key = [](int lhs, const std::vector<int>& rhs) {
    std::string text = std::to_string(lhs);
    for (int symbol : rhs) {
      text += ' ';
      text += std::to_string(symbol);
    }
    return text;
  };
  for (int r = 0; r < grammar.n_rules(); ++r)
    by_text[key(grammar.rules[r].lhs, grammar.rules[r].rhs)] = r;
  for (int r = 0; r < grammar.n_rules(); ++r) {
    const Rule& rule = grammar.rules[r];
    if (rule.rhs.empty() || rule.lhs == kNone || !has_empty[rule.lhs]) continue;
    std::vector<int> right = rule.rhs, left = rule.rhs;
    right.push_back(rule.lhs);
    left.insert(left.begin(), rule.lhs);
    for (const std::vector<int>* longer : {&right, &left}) {
      auto found = by_text.find(key(rule.lhs, *longer));
      if (found != by_text.end() && derived[r] == kNone) derived[r] = found->second;
    }
  }
  return derived;
}

BisonCheck rule_check(const FixTable& table, int rule) {
  return rule < static_cast<int>(table.rewrite_checks.size()) ? table.rewrite_checks[rule]
                                                              : BisonCheck::kUnchecked;
}

// "Rewrite :" for a conflict one of whose rules another derives already: the rule goes, and with
// it one reduction wherever it meets others, as Bison then counts the conflicts.
// Returns the deleted rule's index, kNone when there is no such rewrite to print.
int print_rewrite(const FixTable& table, const FixConflict& conflict) {
  int rule = kNone;
  for (int candidate : {conflict.lost, conflict.won}) {
    if (rule == kNone && candidate != kNone && table.derived_by[candidate] != kNone)
      rule = candidate;
  }
  if (rule == kNone || !shown(table, rule_check(table, rule))) return kNone;
  const Grammar& grammar = *table.grammar;
  int empty = kNone;
  for (int r = 0; r < grammar.n_rules(); ++r) {
    if (grammar.rules[r].lhs == grammar.rules[rule].lhs && grammar.rules[r].rhs.empty()) empty = r;
  }
  emit("  Rewrite : delete %s, which %s\n", rule_named(grammar, rule).c_str(),
       rule_named(grammar, table.derived_by[rule]).c_str());
  emit("    with %s derives already: the language stays the same\n",
       rule_named(grammar, empty).c_str());
  std::string counts;
  if (table.census.rule_sr[rule] > 0)
    counts = plural(table.census.rule_sr[rule], "shift/reduce", "shift/reduce");
  if (table.census.rule_rr[rule] > 0) {
    counts += (counts.empty() ? "" : " and ") +
              plural(table.census.rule_rr[rule], "reduce/reduce", "reduce/reduce");
  }
  int all = table.census.rule_sr[rule] + table.census.rule_rr[rule];
  emit("    (its %s %s with it; Bison's report on the edited grammar shows the rest).\n",
       counts.c_str(), all == 1 ? "conflict goes" : "conflicts go");
  print_checked(table);
  return rule;
}

// The counts that the plan leaves: where the shift wins over every reduction, their
// reduce/reduce conflicts go with the shift/reduce one.
ConflictCensus plan_left(const FixTable& table) {
  const GrammarPlan& plan = table.plan;
  ConflictCensus left = table.census;
  left.total_sr -= static_cast<int>(plan.effect.resolved.size());
  for (const ShiftPoint& point : table.census.shift_points) {
    if (resolves(plan.effect, point.state, point.token))
      left.total_rr -= static_cast<int>(point.rules.size()) - 1;
  }
  return left;
}

std::string left_text(const ConflictCensus& left) {
  return left.total_sr == 0 && left.total_rr == 0 ? "none" : totals_text(left);
}

}  // namespace

FixTable compute_fixes(const Grammar& grammar, const Automaton& automaton,
                       const KnownPrecedence& known, const GrammarFile* file) {
  FixTable table;
  table.grammar = &grammar;
  table.file = file;
  table.usable = automaton.usable;
  if (!automaton.usable) return table;
  table.error_token = automaton.error_token;
  table.census = take_census(grammar, automaton);
  Context context{grammar, automaton, known, table.census, closing_tokens(grammar)};
  for (const ShiftPoint& point : table.census.shift_points) {
    auto& by_rule = table.shift_reduce[{point.state, point.token}];
    for (int rule : point.rules) by_rule[rule] = fixes_for(context, point, rule);
  }
  table.plan = compute_plan(context, table);
  table.derived_by = find_derived_rules(grammar);
  return table;
}

void print_fix(const FixTable& table, const FixConflict& conflict, const YieldsOf& yields,
               PrintedFixes* printed_fixes) {
  if (!known_conflict(table, conflict)) return;
  PrintedFixes noted;
  const char* lead = "  Fix : ";
  DprecAdvice dprec;
  if (is_glr(table) && conflict.meeting != nullptr) {
    dprec = dprec_advice(*table.grammar, *conflict.meeting);
    if (!agrees_with_given(table, *conflict.meeting, dprec)) dprec = DprecAdvice();
  }
  if (conflict.won != kNone) {
    if (is_glr(table)) {
      noted.expect = print_glr_choice(table, conflict, dprec, lead);
    } else {
      print_reduce_reduce(lead);
    }
    noted.deleted_rule = print_rewrite(table, conflict);
    if (printed_fixes != nullptr) *printed_fixes = std::move(noted);
    return;
  }
  const ShiftReduceFixes& fixes = *shift_reduce_fixes(table, conflict);
  Groupings groupings;
  bool grouped =
      yields && fixes.grouping_rule != kNone &&
      groupings_of(table, conflict.lost, fixes.grouping_rule, conflict.token, yields, groupings);
  for (const PrecedenceFix& fix : fixes.precedence) {
    if (!shown(table, fix.check)) continue;
    print_precedence_fix(table, fix, lead, grouped ? &groupings : nullptr);
    lead = "  Or, ";
    noted.precedence.push_back(&fix);
  }
  // Where Bison refused a precedence fix, the %expect that marks the conflict takes its place.
  bool expect = fixes.expect || (!table.checked_by.empty() && noted.precedence.size() < 2);
  if (dprec.kind != DprecKind::kNothing) {
    noted.expect = print_glr_choice(table, conflict, dprec, lead);
  } else if (expect && shown(table, expect_check(table, conflict))) {
    print_expect_fix(table, conflict, lead);
    noted.expect = true;
  }
  noted.deleted_rule = print_rewrite(table, conflict);
  if (printed_fixes != nullptr) *printed_fixes = std::move(noted);
}

void print_plan(const FixTable& table) {
  const GrammarPlan& plan = table.plan;
  if (!table.usable || plan.effect.resolved.empty() || !shown(table, plan.check)) return;
  const Grammar& grammar = *table.grammar;
  print_banner();
  emit("Precedence for the whole grammar :\n\n");
  emit(
      "  To resolve %s at once, keeping every action of the parser, declare, after any other "
      "precedence:\n     ",
      plural(plan.effect.resolved_count, "conflict", "conflicts").c_str());
  for (const NewLevel& line : plan.edit.lines) {
    if (&line == &plan.edit.lines.front()) emit(" %s", line.keyword.c_str());
    emit(" %s", name_of(grammar, line.token).c_str());
  }
  emit("\n");
  for (const auto& [rule, token] : plan.edit.more_precs) {
    emit("    and add %%prec %s at the end of %s\n", name_of(grammar, token).c_str(),
         rule_named(grammar, rule).c_str());
  }
  emit("    (%s resolved in all: %s; no parser action changes)\n",
       plural(plan.effect.resolved_count, "conflict", "conflicts").c_str(),
       spots_text(grammar, plan.effect.resolved).c_str());
  print_expect_change(table, static_cast<int>(plan.effect.resolved.size()),
                      expect_rr_lowered(table, plan.effect));
  std::string totals = left_text(plan_left(table));
  emit("  The conflicts left, as Bison counts them: %s", totals.c_str());
  if (plan.fixes_left > 0) {
    emit(" (%s would change an action beside these)",
         plural(plan.fixes_left, "more fix", "more fixes").c_str());
  }
  emit(".\n");
  print_checked(table);
  emit("\n");
}

void print_plan_line(const FixTable& table) {
  const GrammarPlan& plan = table.plan;
  if (!table.usable || plan.effect.resolved.empty() || !shown(table, plan.check)) return;
  const Grammar& grammar = *table.grammar;
  emit("plan:");
  for (const NewLevel& line : plan.edit.lines) {
    if (&line == &plan.edit.lines.front()) emit(" %s", line.keyword.c_str());
    emit(" %s", name_of(grammar, line.token).c_str());
  }
  for (const auto& [rule, token] : plan.edit.more_precs) {
    emit(", %%prec %s on rule %d", name_of(grammar, token).c_str(), grammar.rules[rule].number);
  }
  emit("; resolves %s, no parser action changes",
       plural(plan.effect.resolved_count, "conflict", "conflicts").c_str());
  if (table.file != nullptr && table.file->expect.count >= 0) {
    emit("; %%expect %d to %d", table.file->expect.count,
         table.file->expect.count - static_cast<int>(plan.effect.resolved.size()));
  }
  int rr_lowered = expect_rr_lowered(table, plan.effect);
  if (is_glr(table) && table.file->expect_rr.count >= 0 && rr_lowered > 0) {
    emit("; %%expect-rr %d to %d", table.file->expect_rr.count,
         table.file->expect_rr.count - rr_lowered);
  }
  ConflictCensus left = plan_left(table);
  emit("; leaves %d shift/reduce, %d reduce/reduce\n", left.total_sr, left.total_rr);
}

bool fix_conflict_of(const Grammar& grammar, const Conflict& conflict, FixConflict& out) {
  bool shift = conflict.kind == ConflictKind::kShiftReduce;
  out = {conflict.state, conflict.token, find_rule(grammar, conflict.reduce.ruleno),
         shift ? kNone : find_rule(grammar, conflict.recorded.ruleno)};
  // A winner of kNone stands for a shift in the other functions. A reduce/reduce conflict whose
  // winning rule is not found must therefore be refused, or it would be taken for a shift/reduce
  // one.
  return shift || out.won != kNone;
}

const char* fix_word(const FixTable& table, const FixConflict& conflict) {
  if (!known_conflict(table, conflict)) return nullptr;
  bool expect = shown(table, expect_check(table, conflict));
  if (conflict.won != kNone) return is_glr(table) && expect ? "%expect-rr" : nullptr;
  const ShiftReduceFixes& fixes = *shift_reduce_fixes(table, conflict);
  for (const PrecedenceFix& fix : fixes.precedence) {
    if (shown(table, fix.check)) return fix.edit.prec_rule != kNone ? "%prec" : "precedence";
  }
  return expect ? "%expect" : nullptr;
}

ExpectCounts rule_expect_counts(const FixTable& table, int rule) {
  ExpectCounts counts;
  if (table.census.rule_sr[rule] > 0) counts.sr = table.census.rule_sr[rule];
  if (is_glr(table) && table.census.rule_rr[rule] > 0) counts.rr = table.census.rule_rr[rule];
  return counts;
}

ExpectCounts grammar_expect_counts(const FixTable& table) {
  const ConflictCensus& census = table.census;
  ExpectCounts counts;
  if (census.total_sr > 0 || !is_glr(table)) counts.sr = census.total_sr;
  if (census.total_rr > 0 && is_glr(table)) counts.rr = census.total_rr;
  return counts;
}

int expect_lowered(const FixTable& table, const EditEffect& effect) {
  // Bison counts one shift/reduce conflict per state and token, as %expect does: those the edit
  // resolves, and those of the states it leaves unreachable.
  int lowered = static_cast<int>(effect.resolved.size());
  for (const ShiftPoint& point : table.census.shift_points) {
    if (std::find(effect.unreachable.begin(), effect.unreachable.end(), point.state) !=
        effect.unreachable.end()) {
      ++lowered;
    }
  }
  return lowered;
}

int expect_rr_lowered(const FixTable& table, const EditEffect& effect) {
  auto unreachable = [&effect](int state) {
    return std::find(effect.unreachable.begin(), effect.unreachable.end(), state) !=
           effect.unreachable.end();
  };
  int lowered = 0;
  for (int state : effect.unreachable) lowered += table.census.state_rr[state];
  for (const ShiftPoint& point : table.census.shift_points) {
    Spot spot{point.state, point.token};
    bool shift_wins =
        std::find(effect.changed.begin(), effect.changed.end(), spot) == effect.changed.end();
    if (!unreachable(point.state) && resolves(effect, point.state, point.token) && shift_wins)
      lowered += static_cast<int>(point.rules.size()) - 1;
  }
  return lowered;
}

std::string fix_heading(const PrecedenceFix& fix) { return heading_of(fix); }

}  // namespace lrexplain

/*
 * Predicts what new precedence lines and %prec marks do to all the shift/reduce conflicts of a
 * report. A census is taken once from the automaton, and each candidate edit is then judged
 * against it without changing it. For an edit, tokens and rules are given levels relative to the
 * existing ones, each shift point is resolved by comparing them, and the outcomes are summed up.
 * Where shifts disappear, a second search from state 0 finds the states that are cut off, and the
 * sum is made again without them.
 */
#include "fixes/effect.h"

#include <algorithm>
#include <climits>

namespace lrexplain {

namespace {

// Levels under an edit: 0 for any level the grammar has already (their order among themselves
// is the report's and does not change), 1, 2, ... for new lines above them, -n ... -1 below.
constexpr int kNoLevel = INT_MIN;

// Holds references only, so the grammar, the known precedence and the edit must outlive it.
struct Levels {
  const Grammar& grammar;
  const KnownPrecedence& known;
  const PrecedenceEdit& edit;

  int line_of(int token) const {
    for (std::size_t k = 0; k < edit.lines.size(); ++k) {
      if (edit.lines[k].token == token) return static_cast<int>(k);
    }
    return kNone;
  }
  int token_level(int token) const {
    int line = line_of(token);
    // Tokens on one line share a level, so between them the keyword's associativity decides.
    if (line != kNone && edit.one_line) return edit.placement == Placement::kTop ? 1 : -1;
    if (line != kNone) {
      int n = static_cast<int>(edit.lines.size());
      // Three lines give 1, 2, 3 at the top and -3, -2, -1 at the bottom: later lines bind tighter
      // in both places, and none gets the 0 of the existing levels.
      return edit.placement == Placement::kTop ? line + 1 : line - n;
    }
    return known.token[token] ? 0 : kNoLevel;
  }
  int rule_level(int rule) const {
    // The edit's %prec is looked at before the known precedence and so overrides it.
    if (rule == edit.prec_rule) return token_level(edit.prec_token);
    for (const auto& [prec_rule, prec_token] : edit.more_precs) {
      if (rule == prec_rule) return token_level(prec_token);
    }
    // A rule with known precedence stays at 0 even if its last terminal is on one of the new
    // lines.
    if (known.rule[rule]) return 0;
    int last = last_terminal(grammar, rule);
    return last == kNone ? kNoLevel : token_level(last);
  }
};

enum class Outcome { kUnresolved, kShift, kReduce };

Outcome resolve(const Levels& levels, int token, int rule) {
  int token_level = levels.token_level(token), rule_level = levels.rule_level(rule);
  // Must come before the comparison: kNoLevel is the smallest int and would otherwise lose to
  // every real level instead of leaving the conflict open.
  if (token_level == kNoLevel || rule_level == kNoLevel) return Outcome::kUnresolved;
  if (token_level == 0 && rule_level == 0) return Outcome::kUnresolved;  // as the report has it
  // A token on a new top line (1) against a rule of an existing level (0) shifts; on a new bottom
  // line (-1) it gives way to the reduction.
  if (token_level != rule_level) {
    return token_level > rule_level ? Outcome::kShift : Outcome::kReduce;
  }
  // Equal levels other than 0 come only from the edit's lines, so the token is on one of them and
  // line_of finds it.
  const std::string& keyword = levels.edit.lines[levels.line_of(token)].keyword;
  if (keyword == "%right") return Outcome::kShift;
  if (keyword == "%left") return Outcome::kReduce;
  return Outcome::kUnresolved;  // %precedence gives equal levels no associativity
}

// Bison's order at one token: each reduction in turn against the shift while the shift stands;
// once a reduction wins, the later ones are reductions against it.
void apply_at(const Levels& levels, const ShiftPoint& point, EditEffect& effect) {
  bool shift = true;
  int resolved = 0, reductions_left = 0;
  for (int rule : point.rules) {
    // After a reduction has won there is no shift to compare with, so the remaining rules go
    // straight to reductions_left.
    Outcome outcome = shift ? resolve(levels, point.token, rule) : Outcome::kUnresolved;
    if (outcome == Outcome::kShift) {
      ++resolved;
    } else if (outcome == Outcome::kReduce) {
      shift = false;
      ++resolved;
      ++reductions_left;
    } else {
      ++reductions_left;
    }
  }
  if (resolved == 0) return;
  int n = static_cast<int>(point.rules.size());
  // With two rules, one settled for the shift and one open gives resolved 1 of 2; one winning
  // reduction beside another gives reductions_left 2. Both are unclean.
  if ((shift && resolved < n) || (!shift && reductions_left > 1)) effect.unclean = true;
  effect.resolved.push_back({point.state, point.token});
  // Once the shift is gone all n shift/reduce conflicts of the point go with it, also those of
  // rules that were not compared.
  effect.resolved_count += shift ? resolved : n;
  if (!shift) effect.changed.push_back({point.state, point.token});
}

// The states that state 0 reaches by the shifts and gotos, less the shifts in `cut`.
std::vector<char> reached_from_start(const ConflictCensus& census, const std::vector<Spot>& cut) {
  std::vector<char> reached(census.edges.size(), 0);
  // Without states there is no state 0 to mark.
  if (reached.empty()) return reached;
  std::vector<int> work{0};
  reached[0] = 1;
  while (!work.empty()) {
    int state = work.back();
    work.pop_back();
    for (const auto& [symbol, target] : census.edges[state]) {
      if (reached[target] != 0) continue;
      // Only this one transition is skipped; the target still counts as reached if another way
      // leads there.
      if (std::find(cut.begin(), cut.end(), Spot{state, symbol}) != cut.end()) continue;
      // Marked when pushed, not when popped, so a state enters the work list once and cycles end.
      reached[target] = 1;
      work.push_back(target);
    }
  }
  return reached;
}

}  // namespace

ConflictCensus take_census(const Grammar& grammar, const Automaton& automaton) {
  ConflictCensus census;
  census.rule_sr.assign(grammar.n_rules(), 0);
  census.rule_rr.assign(grammar.n_rules(), 0);
  census.state_rr.assign(automaton.states.size(), 0);
  for (int state = 0; state < static_cast<int>(automaton.states.size()); ++state) {
    // A copy, because the sort below must not reorder the automaton's own list.
    std::vector<Action> lost = automaton.states[state].bracketed;
    // Brings the lost actions of one token together, so that each run of equal tokens is one
    // conflict point.
    std::stable_sort(lost.begin(), lost.end(),
                     [](const Action& a, const Action& b) { return a.token < b.token; });
    for (std::size_t k = 0; k < lost.size();) {
      int token = lost[k].token;
      std::vector<int> rules;
      // This inner loop advances k, which is why the outer one has no step. It takes at least one
      // action each time, so rules is never empty.
      for (; k < lost.size() && lost[k].token == token; ++k) rules.push_back(lost[k].target);
      std::sort(rules.begin(), rules.end(),
                [&](int a, int b) { return grammar.rules[a].number < grammar.rules[b].number; });
      Action won = action_of(automaton, state, token);
      if (won.kind == ActionKind::kShift) {
        census.shift_points.push_back({state, token, rules});
        ++census.total_sr;
        for (int rule : rules) ++census.rule_sr[rule];
      } else if (won.kind == ActionKind::kReduce) {
        // The reduction that won is a rival too. Two lost reductions and a winning one make three
        // rules, so 2 is added to the totals and to each rule; two lost to a shift add 1.
        rules.push_back(won.target);
      }
      int others = static_cast<int>(rules.size()) - 1;
      census.total_rr += others;
      census.state_rr[state] += others;
      for (int rule : rules) census.rule_rr[rule] += others;
    }
  }
  int n_states = static_cast<int>(automaton.states.size());
  census.edges.assign(n_states, {});
  census.state_conflicts.assign(n_states, 0);
  for (int state = 0; state < n_states; ++state) {
    const ParserState& entry = automaton.states[state];
    census.state_conflicts[state] = static_cast<int>(entry.bracketed.size());
    for (const std::vector<Action>* list : {&entry.actions, &entry.gotos}) {
      for (const Action& action : *list) {
        // Gotos pass the same test as actions. The range check on the target lets the search index
        // its arrays by it.
        if (action.kind == ActionKind::kShift && action.target >= 0 && action.target < n_states) {
          census.edges[state].push_back({action.token, action.target});
        }
      }
    }
  }
  // Needs the edges filled in above; with nothing cut this is the reachability before any edit.
  census.reached = reached_from_start(census, {});
  return census;
}

EditEffect effect_of(const Grammar& grammar, const KnownPrecedence& known,
                     const ConflictCensus& census, const PrecedenceEdit& edit) {
  Levels levels{grammar, known, edit};
  EditEffect effect;
  for (const ShiftPoint& point : census.shift_points) apply_at(levels, point, effect);
  // While every shift stands no state can be cut off, so the first sum is final.
  if (effect.changed.empty() || census.reached.empty()) return effect;
  // A shift that a reduction now wins over is gone, and so may be every way to some states.
  std::vector<char> reached = reached_from_start(census, effect.changed);
  std::vector<char> lost(reached.size(), 0);
  for (std::size_t state = 0; state < reached.size(); ++state) {
    // States that were out of reach before the edit are not counted as its doing.
    lost[state] = census.reached[state] != 0 && reached[state] == 0;
  }
  if (std::find(lost.begin(), lost.end(), 1) == lost.end()) return effect;
  // Their conflicts go with them, those the edit resolves there among them.
  EditEffect kept;
  for (const ShiftPoint& point : census.shift_points) {
    if (lost[point.state] == 0) apply_at(levels, point, kept);
  }
  for (std::size_t state = 0; state < lost.size(); ++state) {
    if (lost[state] == 0) continue;
    kept.unreachable.push_back(static_cast<int>(state));
    // Counts every reduction that lost in the state, whether to a shift or to another reduction.
    kept.unreachable_conflicts += census.state_conflicts[state];
  }
  // Added once here; the loop above left these states out, so nothing is counted twice.
  kept.resolved_count += kept.unreachable_conflicts;
  return kept;
}

int last_terminal(const Grammar& grammar, int rule) {
  const std::vector<int>& rhs = grammar.rules[rule].rhs;
  // Searched from the right, so the first terminal met is the last one of the rule; an empty rule
  // or one of nonterminals only gives kNone.
  for (auto symbol = rhs.rbegin(); symbol != rhs.rend(); ++symbol) {
    if (!grammar.symbols[*symbol].is_nonterm) return *symbol;
  }
  return kNone;
}

}  // namespace lrexplain

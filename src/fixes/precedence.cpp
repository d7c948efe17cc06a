#include "fixes/precedence.h"

#include <string>

#include "fixes/effect.h"
#include "fixes/lookaheads.h"
#include "report/resolutions.h"

namespace lrexplain {

namespace {

int symbol_named(const Grammar& grammar, std::string_view name) {
  auto found = grammar.symbol_index.find(std::string(name));
  return found == grammar.symbol_index.end() ? kNone : found->second;
}

void mark_token(const Grammar& grammar, KnownPrecedence& known, std::string_view name) {
  int symbol = symbol_named(grammar, name);
  if (symbol != kNone) known.token[symbol] = 1;
}

// What the closure of one state's items uses, kept across states: marks by symbol, cleared by
// a new stamp rather than by a pass over them.
struct ClosureMarks {
  int stamp = 0;
  std::vector<int> expanded;  // symbol -> stamp when its rules are in the closure
  std::vector<int> seen;      // symbol -> stamp when it is among the tokens
  std::vector<Item> items;
  std::vector<int> tokens;
};

// The terminals that the state's items, closed, have after the dot, each once.
const std::vector<int>& shiftable(const Grammar& grammar, const ParserState& state,
                                  ClosureMarks& marks) {
  int stamp = ++marks.stamp;
  std::vector<Item>& items = marks.items;
  items = state.items;
  marks.tokens.clear();
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::vector<int>& rhs = grammar.rules[items[k].rule].rhs;
    if (items[k].dot >= static_cast<int>(rhs.size())) continue;
    int next = rhs[items[k].dot];
    if (!grammar.symbols[next].is_nonterm) {
      if (marks.seen[next] != stamp) marks.tokens.push_back(next);
      marks.seen[next] = stamp;
    } else if (marks.expanded[next] != stamp) {
      marks.expanded[next] = stamp;
      for (int rule : grammar.rules_by_lhs[next]) items.push_back({rule, 0});
    }
  }
  return marks.tokens;
}

// A token that the items could shift and that the actions reduce or reject instead: a shift
// that precedence resolved away. The token has a precedence, and so has the rule that won when
// no other reduction stays on the token (after a shift is gone, reductions go by rule order),
// or the state's one completed rule where the token is an error (%nonassoc).
void read_lost_shifts(const Grammar& grammar, const Automaton& automaton, int state,
                      ClosureMarks& marks, KnownPrecedence& known) {
  const ParserState& entry = automaton.states[state];
  int completed = kNone, n_completed = 0;
  for (const Item& item : entry.items) {
    // Kernel items only: a report with closure items lists the empty rules too.
    if (item.dot > 0 && item.dot == grammar.rules[item.rule].nrhs) {
      completed = item.rule;
      ++n_completed;
    }
  }
  for (int token : shiftable(grammar, entry, marks)) {
    if (transition(automaton, state, token) != kNone) continue;
    Action action = action_of(automaton, state, token);
    bool more = false;  // reductions that lost to the winner: any of them may have beaten the shift
    for (const Action& lost : entry.bracketed) more |= lost.token == token;
    if (action.kind == ActionKind::kReduce) {
      known.token[token] = 1;
      if (!more) known.rule[action.target] = 1;
    } else if (action.kind == ActionKind::kError) {
      known.token[token] = 1;
      if (n_completed == 1) known.rule[completed] = 1;
    }
  }
}

// A token in a reduction's lookaheads that the state shifts, with no conflict shown there: a
// reduction that precedence resolved as a shift. The token and the rule have a precedence.
void read_kept_shifts(const Grammar& grammar, const Automaton& automaton, KnownPrecedence& known) {
  Lookaheads lookaheads = compute_lookaheads(grammar, automaton);
  for (const auto& [reduction, row] : lookaheads.row) {
    // Plain names, not a structured binding: clang 14 cannot capture one in the lambda below.
    int state = reduction.first;
    int rule = reduction.second;
    const ParserState& entry = automaton.states[state];
    const std::uint64_t* tokens = lookaheads.tokens.row(row);
    for (int w = 0; w < lookaheads.tokens.words_per_row(); ++w) {
      for_each_bit(tokens[w], w * 64, [&](int token) {
        if (action_of(automaton, state, token).kind != ActionKind::kShift) return;
        for (const Action& lost : entry.bracketed) {
          if (lost.token == token && lost.target == rule) return;
        }
        known.token[token] = 1;
        known.rule[rule] = 1;
      });
    }
  }
}

}  // namespace

KnownPrecedence no_precedence(const Grammar& grammar) {
  KnownPrecedence known;
  known.token.assign(grammar.n_symbols(), 0);
  known.rule.assign(grammar.n_rules(), 0);
  known.rule_symbol.assign(grammar.n_rules(), kNone);
  return known;
}

KnownPrecedence precedence_from_report(const Grammar& grammar, const Automaton& automaton,
                                       std::string_view text) {
  KnownPrecedence known = no_precedence(grammar);
  if (automaton.usable) {
    ClosureMarks marks{0,
                       std::vector<int>(grammar.n_symbols(), 0),
                       std::vector<int>(grammar.n_symbols(), 0),
                       {},
                       {}};
    for (int state = 0; state < static_cast<int>(automaton.states.size()); ++state) {
      read_lost_shifts(grammar, automaton, state, marks, known);
    }
    read_kept_shifts(grammar, automaton, known);
  }
  for (const Resolution& resolution : read_resolutions(text)) {
    int rule = find_rule(grammar, resolution.rule_number);
    if (rule == kNone) continue;
    mark_token(grammar, known, resolution.token);
    known.rule[rule] = 1;
    if (!resolution.compared) continue;
    // The rule stands on the lower side when the shift won, on the higher when it won itself.
    mark_token(grammar, known, resolution.low);
    mark_token(grammar, known, resolution.high);
    known.rule_symbol[rule] =
        symbol_named(grammar, resolution.shift ? resolution.low : resolution.high);
  }
  return known;
}

void add_file_precedence(const Grammar& grammar, const GrammarFile& file,
                         const RuleLocations& locations, KnownPrecedence& known) {
  for (int symbol = 0; symbol < grammar.n_symbols(); ++symbol) {
    if (!grammar.symbols[symbol].is_nonterm &&
        find_precedence(file, grammar.symbols[symbol].name) != nullptr) {
      known.token[symbol] = 1;
    }
  }
  // A %prec takes the place of the last terminal, and gives a precedence only when its token
  // has one: Bison leaves a rule with %prec on an undeclared token without any.
  for (int rule = 0; rule < grammar.n_rules(); ++rule) {
    int last = last_terminal(grammar, rule);
    const FileRule* written = find_file_rule(file, locations, grammar.rules[rule].number);
    bool has_prec = written != nullptr && !written->prec.empty();
    if (has_prec ? find_precedence(file, written->prec) != nullptr
                 : last != kNone && known.token[last])
      known.rule[rule] = 1;
  }
}

}  // namespace lrexplain

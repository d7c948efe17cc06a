#include "examples/block.h"

#include <deque>

namespace lrexplain {

namespace {

constexpr std::size_t kWaySteps = 8;

const std::string& name_of(const ExampleSet& set, int symbol) {
  return set.grammar.symbols[symbol].name;
}

// "lhs -> a b", with " ." before the symbol at `dot` (kNone for none), "%empty" for nothing.
std::string rule_text(const ExampleSet& set, int rule, int dot) {
  const Rule& entry = set.grammar.rules[rule];
  std::string text = entry.lhs_name + " ->";
  for (int k = 0; k < static_cast<int>(entry.rhs.size()); ++k) {
    if (k == dot) text += " .";
    text += " " + name_of(set, entry.rhs[k]);
  }
  if (dot == static_cast<int>(entry.rhs.size())) text += " .";
  if (entry.rhs.empty()) text += " %empty";
  return text;
}

std::string names_of(const ExampleSet& set, const std::vector<int>& symbols) {
  std::string text;
  for (int symbol : symbols) text += " " + name_of(set, symbol);
  return text;
}

// True when the model is usable and has the state: the scanners read state lines on their
// own, and may open a state that the model does not hold.
bool known_state(const ExampleSet& set, int state) {
  return set.automaton.usable && state >= 0 &&
         state < static_cast<int>(set.automaton.states.size());
}

// The first item of the state, its closure included, in which the token stands after the
// dot; false when the items the report lists give none.
bool item_before(const ExampleSet& set, int state, int token, Item& found) {
  const Grammar& grammar = set.grammar;
  std::deque<Item> items(set.automaton.states[state].items.begin(),
                         set.automaton.states[state].items.end());
  if (state == 0 && items.empty()) {
    // The old layouts list no items in state 0: they are the start symbol's rules.
    for (const Action& go : set.automaton.states[0].gotos) {
      if (transition(set.automaton, go.target, set.automaton.end_token) == kNone) continue;
      for (int rule : grammar.rules_by_lhs[go.token]) items.push_back({rule, 0});
    }
  }
  std::vector<char> expanded(grammar.n_symbols(), 0);
  while (!items.empty()) {
    Item item = items.front();
    items.pop_front();
    const std::vector<int>& rhs = grammar.rules[item.rule].rhs;
    if (item.dot >= static_cast<int>(rhs.size())) continue;
    int next = rhs[item.dot];
    if (next == token) {
      found = item;
      return true;
    }
    if (!grammar.symbols[next].is_nonterm || expanded[next] != 0) continue;
    expanded[next] = 1;
    for (int rule : grammar.rules_by_lhs[next]) items.push_back({rule, 0});
  }
  return false;
}

std::string shifted_in(const ExampleSet& set, int state, int token) {
  Item item;
  if (!known_state(set, state) || !item_before(set, state, token, item)) {
    return "in state " + std::to_string(state);
  }
  return "in rule " + std::to_string(set.grammar.rules[item.rule].number) + " (" +
         rule_text(set, item.rule, item.dot) + ")";
}

// "Reduce using rule N (lhs -> rhs) :" or "Shift [t] in rule N (item) :"; the rule's number
// alone when the grammar has no such rule.
void print_header(const ExampleSet& set, const Option& option, int number) {
  if (option.kind == ActionKind::kShift) {
    emit("  Shift [%s] %s :\n", name_of(set, option.token).c_str(),
         shifted_in(set, option.state, option.token).c_str());
  } else if (option.rule == kNone) {
    emit("  Reduce using rule %d :\n", number);
  } else {
    emit("  Reduce using rule %d (%s) :\n", number, rule_text(set, option.rule, kNone).c_str());
  }
}

// "    u . t v", or "    . t v" when u is empty.
void print_input(const ExampleSet& set, const Example& example) {
  std::string text =
      names_of(set, example.u) + " . " + name_of(set, example.token) + names_of(set, example.v);
  emit("    %s\n", text.c_str() + 1);
}

// How the token gets there after a reduction: the gotos and reductions on the way, and the
// item in which it is shifted.
void print_way_on(const ExampleSet& set, const Example& example, const Option& option) {
  ParseRun run = simulate(set.grammar, set.automaton, example, option, true);
  if (run.shift_state == kNone) return;
  emit("    after the reduction, [%s] is shifted %s\n", name_of(set, option.token).c_str(),
       shifted_in(set, run.shift_state, option.token).c_str());
  if (run.after_option.size() < 2) return;
  // A long way (unit chains, cyclic grammars) is shown by its first steps and its last.
  std::string way;
  std::size_t count = run.after_option.size();
  for (std::size_t k = 0; k < count; ++k) {
    if (k == kWaySteps && count > kWaySteps + 1) {
      way += ", ...";
      k = count - 1;
    }
    const Step& step = run.after_option[k];
    const Rule& rule = set.grammar.rules[step.rule];
    if (k > 0) {
      way += ", reduce using rule " + std::to_string(rule.number) + " (" +
             rule_text(set, step.rule, kNone) + "), ";
    }
    way += "go to state " + std::to_string(step.state) + " on " + rule.lhs_name;
  }
  emit("    on the way: %s\n", way.c_str());
}

void print_reached(const ExampleSet& set, int state) {
  int n_states = static_cast<int>(set.automaton.states.size());
  if (!set.automaton.usable) {
    emit("  The report's states could not be read as a parser.\n\n");
  } else if (state >= 0 && state < n_states && set.paths.distance[state] < kNoYield) {
    emit("  State %d is reached by reading : %s\n\n", state,
         names_of(set, fewest_path(set.paths, state)).c_str() + (state == 0 ? 0 : 1));
  } else {
    emit("  State %d is not reached from state 0 in the report's tables.\n\n", state);
  }
}

// The options of the conflict, the losing reduction first; false when a rule is unknown.
bool options_of(const ExampleSet& set, const ExampleConflict& conflict, Option options[2]) {
  auto rule_index = [&](int number) {
    auto found = set.grammar.ruleno2idx.find(number);
    return found == set.grammar.ruleno2idx.end() ? kNone : found->second;
  };
  options[0] = {conflict.state, conflict.token, ActionKind::kReduce,
                rule_index(conflict.lost_rule)};
  options[1] = {conflict.state, conflict.token, ActionKind::kShift, kNone};
  if (conflict.won_rule != kNone) {
    options[1] = {conflict.state, conflict.token, ActionKind::kReduce,
                  rule_index(conflict.won_rule)};
  }
  return options[0].rule != kNone && (conflict.won_rule == kNone || options[1].rule != kNone);
}

bool searchable(const ExampleSet& set, const ExampleConflict& conflict) {
  return known_state(set, conflict.state) && conflict.token >= 0 &&
         conflict.token < set.grammar.n_symbols() && set.paths.distance[conflict.state] < kNoYield;
}

// Finds an example per option; where one option's input also serves the other, it serves
// both. True when the inputs are one and the same.
bool find_both(ExampleSet& set, const Option options[2], Example examples[2], bool found[2]) {
  for (int k = 0; k < 2; ++k)
    found[k] = find_example(set.paths, options[k], examples[k], set.stats);
  if (!found[0] && !found[1]) return false;
  for (int k : {0, 1}) {
    if (found[k] && accepts(set.paths, examples[k], options[1 - k])) {
      examples[1 - k] = examples[k];
      found[1 - k] = true;
      return true;
    }
  }
  Example common;
  if (!found[0] || !found[1] || !find_common(set.paths, options, examples, common)) return false;
  examples[0] = examples[1] = common;
  return true;
}

void print_last_line(const ExampleSet& set, const ExampleConflict& conflict) {
  const std::string& token = name_of(set, conflict.token);
  if (conflict.won_rule == kNone) {
    emit("  The parser shifts [%s]; the reduction using rule %d is never made on it.\n",
         token.c_str(), conflict.lost_rule);
  } else {
    emit(
        "  The parser reduces using rule %d on [%s]; the reduction using rule %d is never made "
        "on it.\n",
        conflict.won_rule, token.c_str(), conflict.lost_rule);
  }
}

}  // namespace

ExampleSet::ExampleSet(const Grammar& g, Layout layout, std::string_view text)
    : grammar(g), paths{g, automaton, {}, {}, {}, {}, {}, {}, &parsed} {
  read_automaton(g, layout, text, automaton);
  if (automaton.usable) compute_paths(paths);
}

void print_examples(ExampleSet& set, const ExampleConflict& conflict) {
  emit("Examples :\n\n");
  Option options[2];
  Example examples[2];
  bool found[2] = {false, false};
  bool usable = options_of(set, conflict, options) && searchable(set, conflict);
  print_reached(set, conflict.state);
  bool same = usable && find_both(set, options, examples, found);
  const int numbers[2] = {conflict.lost_rule, conflict.won_rule};
  for (int k = 0; k < 2; ++k) {
    print_header(set, options[k], numbers[k]);
    if (found[k]) {
      print_input(set, examples[k]);
      if (options[k].kind == ActionKind::kReduce) print_way_on(set, examples[k], options[k]);
    } else if (std::string why = usable ? why_no_input(set.paths, options[k]) : ""; !why.empty()) {
      emit("    (no input takes this option: %s)\n", why.c_str());
    } else {
      emit("    (no example found)\n");
      ++set.not_found;
    }
    emit("\n");
  }
  if (same) emit("  One input reads both ways, so the grammar is ambiguous here.\n");
  print_last_line(set, conflict);
  emit("\n");
}

}  // namespace lrexplain

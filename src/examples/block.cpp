#include "examples/block.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>

#include "examples/derivation.h"
#include "support/process.h"

namespace lrexplain {

namespace {

constexpr std::size_t kWaySteps = 8;

// A derivation of more than kTreeLines expansions shows its top kTreeTop and its bottom
// kTreeBottom; a line that would end past kTreeWidth columns starts under the line above it.
constexpr std::size_t kTreeLines = 8;
constexpr std::size_t kTreeTop = 3;
constexpr std::size_t kTreeBottom = 4;
constexpr std::size_t kTreeWidth = 100;
constexpr std::size_t kTreeIndent = 6;

// An operator's phrase in a fix's grouping line stays short enough to read at a glance: past
// this many tokens of shortest strings the line is left out.
constexpr std::size_t kGroupingTokens = 24;

const std::string& name_of(const ExampleSet& set, int symbol) {
  return set.grammar.symbols[symbol].name;
}

std::string names_of(const ExampleSet& set, const std::vector<int>& symbols) {
  std::string text;
  for (int symbol : symbols) text += " " + name_of(set, symbol);
  return text;
}

// The first item of the state in which the token stands after the dot: its kernel items as
// listed, then their closure in the grammar's order. The closure items the report may list
// are passed over, so that a report with them names the same item as one without.
bool item_before(const ExampleSet& set, int state, int token, Item& found) {
  const Grammar& grammar = set.grammar;
  std::deque<Item> items;
  for (const Item& item : set.automaton.states[state].items) {
    if (item.dot > 0 || grammar.rules[item.rule].number == 0) items.push_back(item);
  }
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

std::string item_text(const ExampleSet& set, const Item& item) {
  return "in rule " + std::to_string(set.grammar.rules[item.rule].number) + " (" +
         rule_text(set.grammar, item.rule, item.dot) + ")";
}

// The item in which the token is shifted: the one the example's run completes where there is
// a run, else the first of the state's items that has the token after the dot.
std::string shifted_in(const ExampleSet& set, const ParseTree* tree, int state, int token) {
  Item item;
  if (tree != nullptr && token_item(*tree, item)) return item_text(set, item);
  if (!set.automaton.usable || !item_before(set, state, token, item)) {
    return "in state " + std::to_string(state);
  }
  return item_text(set, item);
}

// An option's example with the run that takes it, recorded, and the parse the run made.
struct OptionRun {
  ParseRun run;
  ParseTree tree;
};

// "Reduce using rule N (lhs -> rhs) :" or "Shift [t] in rule N (item) :"; the rule's number
// alone when the grammar has no such rule.
void print_header(const ExampleSet& set, const Option& option, int number, const ParseTree* tree) {
  if (option.kind == ActionKind::kShift) {
    emit("  Shift [%s] %s :\n", name_of(set, option.token).c_str(),
         shifted_in(set, tree, option.state, option.token).c_str());
  } else if (option.rule == kNone) {
    emit("  Reduce using rule %d :\n", number);
  } else {
    emit("  Reduce using rule %d (%s) :\n", number,
         rule_text(set.grammar, option.rule, kNone).c_str());
  }
}

// "    u . t v", or "    . t v" when u is empty.
void print_input(const ExampleSet& set, const Example& example) {
  emit("    %s\n", example_text(set, example).c_str());
}

// The column of the child's symbol in the parent's line, which starts at `column`.
std::size_t symbol_column(const ExampleSet& set, const ParseTree& tree, int parent, int child,
                          std::size_t column) {
  const ParseNode& node = tree.nodes[parent];
  const Rule& rule = set.grammar.rules[node.rule];
  column += rule.lhs_name.size() + 4;
  for (std::size_t k = 0; k < node.children.size() && node.children[k] != child; ++k) {
    column += name_of(set, rule.rhs[k]).size() + 1;
  }
  return column;
}

// The expansions of the path, each under the symbol it expands, the conflict point marked in
// the last one at `dot`. A long path loses its middle to a line "...", under the symbol that
// the first line left out expands, and the lines after it hang from that line.
void print_derivation(const ExampleSet& set, const ParseTree& tree, const std::vector<int>& path,
                      int dot) {
  std::vector<int> shown(path.begin(), path.end());  // kNone for the "..." line
  if (path.size() > kTreeLines) {
    shown.assign(path.begin(), path.begin() + kTreeTop);
    shown.push_back(kNone);
    shown.insert(shown.end(), path.end() - kTreeBottom, path.end());
  }
  std::vector<std::size_t> columns;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    std::string text = "...";
    if (shown[k] != kNone) {
      bool last = k + 1 == shown.size();
      text = rule_text(set.grammar, tree.nodes[shown[k]].rule, last ? dot : kNone);
    }
    std::size_t column = kTreeIndent;
    if (k > 0) {
      // Under the symbol expanded, else (too wide) under the left-hand side above; after the
      // "..." line, under it, else under the line above it.
      column = columns[k - 1];
      std::size_t wide = columns[k - 1];
      if (shown[k - 1] != kNone) {
        int child = shown[k] != kNone ? shown[k] : path[kTreeTop];
        column = symbol_column(set, tree, shown[k - 1], child, columns[k - 1]);
      } else {
        wide = columns[k - 2];
      }
      if (column + text.size() > kTreeWidth) column = wide;
    }
    emit("%*s%s\n", static_cast<int>(column), "", text.c_str());
    columns.push_back(column);
  }
}

// How the token gets there after a reduction: the item in which it is shifted, and the gotos
// and reductions on the way.
void print_way_on(const ExampleSet& set, const OptionRun& taken, const Option& option) {
  const ParseRun& run = taken.run;
  if (run.shift_state == kNone) return;
  emit("    after the reduction, [%s] is shifted %s\n", name_of(set, option.token).c_str(),
       shifted_in(set, &taken.tree, run.shift_state, option.token).c_str());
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
             rule_text(set.grammar, step.rule, kNone) + "), ";
    }
    way += "go to state " + std::to_string(step.state) + " on " + rule.lhs_name;
  }
  emit("    on the way: %s\n", way.c_str());
}

// The input line, the derivation and, for a reduction, the way on to the token's shift.
// `popped`: how many symbols the conflict's reduction takes off the stack, which a shift's
// derivation spans.
void print_example(const ExampleSet& set, const Example& example, const Option& option,
                   const OptionRun& taken, int popped) {
  print_input(set, example);
  bool shift = option.kind == ActionKind::kShift;
  std::vector<int> path = derivation_path(taken.tree, shift, popped);
  Item item;
  if (!path.empty() && (!shift || token_item(taken.tree, item))) {
    int dot = shift ? item.dot : static_cast<int>(set.grammar.rules[option.rule].rhs.size());
    print_derivation(set, taken.tree, path, dot);
  }
  if (!shift) print_way_on(set, taken, option);
}

void print_reached(const ExampleSet& set, int state) {
  int n_states = static_cast<int>(set.automaton.states.size());
  if (!set.automaton.usable) {
    emit("  The report's states could not be read as a parser.\n\n");
  } else if (state >= 0 && state < n_states && reached(set.paths, state)) {
    emit("  State %d is reached by reading : %s\n\n", state,
         names_of(set, fewest_path(set.paths, state)).c_str() + (state == 0 ? 0 : 1));
  } else {
    emit("  State %d is not reached from state 0 in the report's tables.\n\n", state);
  }
}

// The options of the conflict, the losing reduction first; false when a rule is unknown.
bool options_of(const ExampleSet& set, const ExampleConflict& conflict, Option options[2]) {
  options[0] = {conflict.state, conflict.token, ActionKind::kReduce,
                find_rule(set.grammar, conflict.lost_rule)};
  options[1] = {conflict.state, conflict.token, ActionKind::kShift, kNone};
  if (conflict.won_rule != kNone) {
    options[1] = {conflict.state, conflict.token, ActionKind::kReduce,
                  find_rule(set.grammar, conflict.won_rule)};
  }
  return options[0].rule != kNone && (conflict.won_rule == kNone || options[1].rule != kNone);
}

bool searchable(const ExampleSet& set, const ExampleConflict& conflict) {
  // A usable model holds every state that the scan opens: both read the same state lines.
  return set.automaton.usable && conflict.token >= 0 && conflict.token < set.grammar.n_symbols() &&
         set.paths.distance[conflict.state] < kNoYield;
}

// Finds an example per option; where one option's input also serves the other, it serves
// both. True when the inputs are one and the same.
bool find_both(ExampleSet& set, ConflictExamples& found) {
  const Option* options = found.options;
  Example* examples = found.examples;
  for (int k = 0; k < 2; ++k) {
    found.found[k] = find_example(set.paths, options[k], examples[k], set.stats);
    if (found.found[k]) continue;
    if (!set.phrases_built) {
      build_phrase_tables(set.paths, set.phrases);
      set.phrases_built = true;
    }
    ExactOutcome outcome = exact_example(set.paths, set.phrases, options[k], examples[k]);
    found.found[k] = outcome == ExactOutcome::kFound;
    found.none[k] = outcome == ExactOutcome::kNoInput;
  }
  if (!found.found[0] && !found.found[1]) return false;
  for (int k : {0, 1}) {
    if (found.found[k] && accepts(set.paths, examples[k], options[1 - k])) {
      examples[1 - k] = examples[k];
      found.found[1 - k] = true;
      return true;
    }
  }
  if (!found.found[0] || !found.found[1]) return false;
  // Where the report's parser rejects the losing way's own input, that input stays: it shows
  // what the parser loses, which one common input would hide; the common input is told beside.
  // The search for a v of both runs at once is the dear part: there it is made for so many
  // conflicts of a run.
  Example common;
  bool rejected = simulate(set.grammar, set.automaton, examples[0], Option{}, false).rejected;
  bool joint = !rejected || set.joint_searches++ < set.paths.bounds.joint_beside_lost;
  if (!find_common(set.paths, options, examples, joint, common)) return false;
  if (rejected) {
    found.also_common = true;
    found.common = std::move(common);
    return false;
  }
  examples[0] = examples[1] = common;
  return true;
}

// "The parser shifts [t]" or "The parser reduces using rule N on [t]".
std::string what_the_parser_does(const ExampleSet& set, const ExampleConflict& conflict) {
  const std::string& token = name_of(set, conflict.token);
  if (conflict.won_rule == kNone) return "The parser shifts [" + token + "]";
  return "The parser reduces using rule " + std::to_string(conflict.won_rule) + " on [" + token +
         "]";
}

// What the parser's choice costs: where one input reads both ways, it builds the second parse of
// that input (other inputs may still need the losing option: an ambiguous input does not show
// that none is lost); the losing option's input where the report's parser, all its choices as
// the report makes them, ends in an error on it; else the reduction it never makes.
Verdict print_verdict(const ExampleSet& set, const ExampleConflict& conflict,
                      const ConflictExamples& found) {
  std::string does = what_the_parser_does(set, conflict);
  Verdict verdict = verdict_of(set, found);
  if (verdict == Verdict::kAmbiguous) {
    emit("  One input reads both ways, so the grammar is ambiguous here.\n");
    emit("  %s, so it builds the second parse of this input.\n", does.c_str());
  } else if (verdict == Verdict::kLosesInputs) {
    emit("  %s, so it rejects this input, which the grammar allows:\n", does.c_str());
    std::string sentence = sentence_of(set, found.examples[0]);
    emit("    %s\n", sentence.empty() ? "(the empty input)" : sentence.c_str());
    if (found.also_common) {
      emit("  One input also reads both ways, so the grammar is ambiguous here:\n");
      emit("    %s\n", example_text(set, found.common).c_str());
    }
  } else {
    emit("  %s; the reduction using rule %d is never made on it.\n", does.c_str(),
         conflict.lost_rule);
  }
  return verdict;
}

// The fixes of the conflict. An operator's groupings are said where one input reads both ways.
void print_fixes_of(const ExampleSet& set, const FixConflict& conflict, Verdict verdict) {
  auto yields = [&set](const std::vector<int>& symbols, std::vector<int>& out) {
    return append_yields(set.paths, symbols, out, kGroupingTokens);
  };
  print_fix(*set.fixes, conflict, verdict == Verdict::kAmbiguous ? YieldsOf(yields) : YieldsOf());
}

// The "Fix :" part, last in the block, for a conflict whose rules the grammar has.
void print_fix_part(const ExampleSet& set, const ExampleConflict& conflict, const Option options[2],
                    Verdict verdict) {
  if (set.fixes == nullptr || options[0].rule == kNone) return;
  bool shift = conflict.won_rule == kNone;
  if (!shift && options[1].rule == kNone) return;
  print_fixes_of(set,
                 {conflict.state, conflict.token, options[0].rule, shift ? kNone : options[1].rule},
                 verdict);
}

}  // namespace

ExampleSet::ExampleSet(const Grammar& g, const Automaton& model)
    : grammar(g), automaton(model), paths{g,  model, kSearchBounds, {}, {}, {}, {},
                                          {}, {},    &parsed} {
  if (automaton.usable) compute_paths(paths);
}

ConflictExamples find_conflict_examples(ExampleSet& set, const ExampleConflict& conflict) {
  ConflictExamples found;
  found.usable = options_of(set, conflict, found.options) && searchable(set, conflict);
  found.same = found.usable && find_both(set, found);
  return found;
}

Verdict verdict_of(const ExampleSet& set, const ConflictExamples& found) {
  if (found.same) return Verdict::kAmbiguous;
  if (found.found[0] &&
      simulate(set.grammar, set.automaton, found.examples[0], Option{}, false).rejected) {
    return Verdict::kLosesInputs;
  }
  return Verdict::kUnknown;
}

std::string fix_part_text(const ExampleSet& set, const FixConflict& conflict, Verdict verdict) {
  if (set.fixes == nullptr) return "";
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* held = open_memstream(&text, &size);
  if (held == nullptr) throw std::bad_alloc();
  std::FILE* out = out_sink();
  std::FILE* err = err_sink();
  set_sinks(held, err);
  print_fixes_of(set, conflict, verdict);
  set_sinks(out, err);
  std::fclose(held);
  std::string kept(text, size);
  std::free(text);
  return kept;
}

std::string example_text(const ExampleSet& set, const Example& example) {
  std::string text =
      names_of(set, example.u) + " . " + name_of(set, example.token) + names_of(set, example.v);
  return text.substr(1);
}

std::string sentence_of(const ExampleSet& set, const Example& example) {
  std::string sentence = names_of(set, tokens_of(set.automaton, example));
  return sentence.empty() ? sentence : sentence.substr(1);
}

Verdict print_examples(ExampleSet& set, const ExampleConflict& conflict) {
  emit("Examples :\n\n");
  print_reached(set, conflict.state);
  ConflictExamples found = find_conflict_examples(set, conflict);
  const Option* options = found.options;
  const Example* examples = found.examples;
  const bool usable = found.usable;
  const int numbers[2] = {conflict.lost_rule, conflict.won_rule};
  // The conflict's reduction pops its right-hand side: the derivations span that much.
  int popped = usable ? static_cast<int>(set.grammar.rules[options[0].rule].rhs.size()) : 0;
  // A state that no path from state 0 leads to: no input takes either option.
  const bool unreached = set.automaton.usable && conflict.state >= 0 &&
                         conflict.state < static_cast<int>(set.automaton.states.size()) &&
                         !reached(set.paths, conflict.state);
  for (int k = 0; k < 2; ++k) {
    OptionRun taken;
    if (found.found[k]) {
      taken.run = simulate(set.grammar, set.automaton, examples[k], options[k], false, true);
      if (taken.run.accepted) {
        taken.tree = build_tree(set.grammar, set.automaton, examples[k], taken.run);
      }
    }
    print_header(set, options[k], numbers[k], found.found[k] ? &taken.tree : nullptr);
    if (found.found[k]) {
      print_example(set, examples[k], options[k], taken, popped);
    } else if (std::string why = usable ? why_no_input(set.paths, options[k]) : ""; !why.empty()) {
      emit("    (no input takes this option: %s)\n", why.c_str());
    } else if (unreached) {
      emit("    (no input takes this option: no input reaches state %d)\n", conflict.state);
    } else if (found.none[k]) {
      emit(
          "    (no input takes this option: no stack that the parser builds in state %d with [%s] "
          "next lets it go on from this option to acceptance)\n",
          conflict.state, name_of(set, conflict.token).c_str());
    } else {
      emit("    (no example found)\n");
    }
    emit("\n");
  }
  Verdict verdict = print_verdict(set, conflict, found);
  print_fix_part(set, conflict, options, verdict);
  emit("\n");
  return verdict;
}

}  // namespace lrexplain

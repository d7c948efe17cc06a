#include "examples/block.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <new>
#include <string>
#include <string_view>

#include "examples/parse_count.h"
#include "examples/parse_tree.h"
#include "relations/nullable.h"
#include "support/process.h"

namespace lrexplain {

namespace {

// An "on the way:" line longer than kWayWidth columns keeps its first steps and its last, and
// counts those it leaves out.
constexpr std::size_t kWayWidth = 100;
constexpr std::string_view kWayPrefix = "    on the way: ";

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

// "Reduce using rule N (lhs -> rhs) :" or "Shift [t] in rule N (item) :"; the rule's number
// alone when the grammar has no such rule.
void print_header(const ExampleSet& set, const Option& option, int number, const ParseTree* tree) {
  if (option.kind == ActionKind::kShift) {
    print_wrapped("  Shift [" + name_of(set, option.token) + "] " +
                  shifted_in(set, tree, option.state, option.token) + " :");
  } else if (option.rule == kNone) {
    emit("  Reduce using rule %d :\n", number);
  } else {
    print_wrapped("  Reduce using rule " + std::to_string(number) + " (" +
                  rule_text(set.grammar, option.rule, kNone) + ") :");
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

// The first steps of the way that fit kWayWidth with "... (N more steps)" and, where `end` is
// given, ", " and the last step after them; at least the first step.
std::string way_start(const std::vector<std::string>& steps, const std::string& end) {
  std::size_t last = steps.size() - (end.empty() ? 0 : 1);
  std::string kept = steps[0];
  std::size_t shown = 1;
  for (; shown < last; ++shown) {
    std::size_t gap = std::string(", ... (0000 more steps)").size() + (end.empty() ? 0 : 2);
    if (kWayPrefix.size() + kept.size() + 2 + steps[shown].size() + gap + end.size() > kWayWidth) {
      break;
    }
    kept += ", " + steps[shown];
  }
  std::size_t left_out = steps.size() - shown - (end.empty() ? 0 : 1);
  std::string count = std::to_string(left_out) + (left_out == 1 ? " more step" : " more steps");
  return kept + ", ... (" + count + ")" + (end.empty() ? "" : ", " + end);
}

// The steps joined by ", ", or, where that line would pass kWayWidth, the first steps and the
// last one with a count of those left out between them; where the last one leaves no room, the
// first steps and the count alone.
std::string way_within(const std::vector<std::string>& steps) {
  std::string whole = steps[0];
  for (std::size_t k = 1; k < steps.size(); ++k) whole += ", " + steps[k];
  if (kWayPrefix.size() + whole.size() <= kWayWidth) return whole;
  if (steps.size() > 2) {
    std::string cut = way_start(steps, steps.back());
    if (kWayPrefix.size() + cut.size() <= kWayWidth && cut.find(", ... (0 more") == cut.npos) {
      return cut;
    }
  }
  return way_start(steps, "");
}

// How the token gets there after a reduction: the item in which it is shifted, and the gotos
// and reductions on the way.
void print_way_on(const ExampleSet& set, const OptionRun& taken, const Option& option) {
  const ParseRun& run = taken.run;
  if (run.shift_state == kNone) return;
  print_wrapped("    after the reduction, [" + name_of(set, option.token) + "] is shifted " +
                shifted_in(set, &taken.tree, run.shift_state, option.token));
  if (run.after_option.size() < 2) return;
  std::vector<std::string> steps;
  for (std::size_t k = 0; k < run.after_option.size(); ++k) {
    const Step& step = run.after_option[k];
    const Rule& rule = set.grammar.rules[step.rule];
    std::string text;
    if (k > 0) {
      text = "reduce using rule " + std::to_string(rule.number) + " (" +
             rule_text(set.grammar, step.rule, kNone) + "), ";
    }
    steps.push_back(text + "go to state " + std::to_string(step.state) + " on " + rule.lhs_name);
  }
  emit("    on the way: %s\n", way_within(steps).c_str());
}

// The dot in the last expansion of the option's derivation: after the token's place for a shift,
// after the reduced phrase for a reduction; kNone when the run has no derivation.
int derivation_dot(const ExampleSet& set, const OptionRun& taken, const Option& option) {
  Item item;
  if (taken.path.empty()) return kNone;
  if (option.kind != ActionKind::kShift) {
    return static_cast<int>(set.grammar.rules[option.rule].rhs.size());
  }
  return token_item(taken.tree, item) ? item.dot : kNone;
}

// The form of the derivation, the input line, the derivation (with, where one input reads both
// ways, whether this is the parse that the parser builds) and, for a reduction, the way on to
// the token's shift.
void print_example(const ExampleSet& set, const Example& example, const Option& option,
                   const OptionRun& taken, bool builds) {
  bool shift = option.kind == ActionKind::kShift;
  int dot = derivation_dot(set, taken, option);
  if (dot != kNone) emit("    in symbols : %s\n", form_text(set, taken, option).c_str());
  print_input(set, example);
  if (dot != kNone) {
    print_derivation(set, taken.tree, taken.path, dot);
    if (builds) emit("    the parser builds this parse\n");
  }
  if (!shift) print_way_on(set, taken, option);
}

// The first symbols of the path that fit kWayWidth columns after `lead` with "... (N more
// symbols)" and, where `last` is given, the path's last symbol after them; at least the first.
std::string path_start(const ExampleSet& set, std::size_t lead, const std::vector<int>& path,
                       bool last) {
  const std::string end = last ? " " + name_of(set, path.back()) : "";
  std::size_t gap = std::string(" ... (0000 more symbols)").size() + end.size();
  std::string kept = name_of(set, path[0]);
  std::size_t shown = 1;
  for (; shown + last < path.size(); ++shown) {
    const std::string& next = name_of(set, path[shown]);
    if (lead + kept.size() + 1 + next.size() + gap > kWayWidth) break;
    kept += " " + next;
  }
  std::size_t left_out = path.size() - shown - last;
  return kept + " ... (" + std::to_string(left_out) +
         (left_out == 1 ? " more symbol)" : " more symbols)") + end;
}

// The symbols of the path after `lead` columns or, where that would pass kWayWidth columns, its
// first symbols with the count of those left out and its last symbol, the one the state is
// entered on; where the last one leaves no room, the first symbols and the count alone.
std::string path_within(const ExampleSet& set, std::size_t lead, const std::vector<int>& path) {
  std::string whole = names_of(set, path);
  if (lead + whole.size() <= kWayWidth + 1 || path.size() < 2) return whole.substr(!whole.empty());
  if (path.size() > 2) {
    std::string cut = path_start(set, lead, path, true);
    if (lead + cut.size() <= kWayWidth) return cut;
  }
  return path_start(set, lead, path, false);
}

void print_reached(const ExampleSet& set, int state) {
  int n_states = static_cast<int>(set.automaton.states.size());
  if (!set.automaton.usable) {
    emit("  The report's states could not be read as a parser.\n\n");
  } else if (state >= 0 && state < n_states && reached(set.paths, state)) {
    std::string lead = "  State " + std::to_string(state) + " is reached by reading : ";
    emit("%s%s\n\n", lead.c_str(),
         path_within(set, lead.size(), fewest_path(set.paths, state)).c_str());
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

// Whether the input holds the token `error`, which no one types: only the parser's error
// recovery puts it in the input, and there Bison's parser goes on where the tables stop.
bool holds_error(const ExampleSet& set, const Example& example) {
  int error = set.automaton.error_token;
  return error != kNone &&
         (example.token == error ||
          std::find(example.u.begin(), example.u.end(), error) != example.u.end() ||
          std::find(example.v.begin(), example.v.end(), error) != example.v.end());
}

// Whether the report's parser, all its choices as the report makes them, ends in an error on
// an input that someone can type.
bool parser_rejects(const ExampleSet& set, const Example& example) {
  return !holds_error(set, example) &&
         simulate(set.grammar, set.automaton, example, Option{}, false).rejected;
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
    if (outcome == ExactOutcome::kNoInput && set.accepts_elsewhere) {
      if (!set.lenient_built) {
        build_phrase_tables(set.paths, set.lenient_phrases, true);
        set.lenient_built = true;
      }
      Example unused;
      if (exact_example(set.paths, set.lenient_phrases, options[k], unused) !=
          ExactOutcome::kNoInput) {
        outcome = ExactOutcome::kGaveUp;
      }
    }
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
  bool rejected = parser_rejects(set, examples[0]);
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

bool is_glr(const ExampleSet& set) { return set.grammar_file != nullptr && set.grammar_file->glr; }

// "rule 4 has %dprec 2", "rule 4 has %merge <f>", or "rule 4 has no %dprec or %merge".
std::string modifiers_of(const ExampleSet& set, int rule) {
  int number = set.grammar.rules[rule].number;
  const FileRule* written = find_file_rule(*set.grammar_file, *set.locations, number);
  std::string text = "rule " + std::to_string(number) + " has ";
  if (written->dprec > 0) text += "%dprec " + std::to_string(written->dprec);
  if (written->dprec > 0 && !written->merge.empty()) text += " and ";
  if (!written->merge.empty()) text += "%merge <" + written->merge + ">";
  return written->dprec > 0 || !written->merge.empty() ? text : text + "no %dprec or %merge";
}

// In a GLR grammar with a derivation cycle, what its parser does is not known.
void print_glr_cycle(const ExampleSet& set) {
  emit("  The GLR parser takes both ways, but %s derives itself alone, a derivation cycle\n",
       name_of(set, set.derivation_cycle).c_str());
  emit("  on which Bison's GLR parser may crash or not end: what it does here is not known.\n");
}

// In a GLR grammar, what its parser does with an input that reads both ways, and the %dprec and
// %merge that the conflict's rules carry, where the grammar file's rules are known.
void print_glr_ambiguity(const ExampleSet& set, const Option options[2], const char* on) {
  if (set.derivation_cycle != kNone) {
    print_glr_cycle(set);
    return;
  }
  emit("  The GLR parser takes both ways, so %s it stops with \"syntax is ambiguous\"\n", on);
  emit("  unless %%dprec or %%merge chooses between the two parses.\n");
  // A shift's rule is that of the item the header names.
  Item shifted;
  bool shift = options[1].kind == ActionKind::kShift;
  if (shift && !item_before(set, options[1].state, options[1].token, shifted)) return;
  int rules[2] = {options[0].rule, shift ? shifted.rule : options[1].rule};
  for (int rule : rules) {
    int number = rule == kNone ? kNone : set.grammar.rules[rule].number;
    if (rule == kNone || set.locations == nullptr ||
        find_file_rule(*set.grammar_file, *set.locations, number) == nullptr) {
      return;
    }
  }
  std::string text = "  Of the conflict's rules, " + modifiers_of(set, rules[0]);
  if (rules[1] != rules[0]) text += ", and " + modifiers_of(set, rules[1]);
  emit("%s.\n", text.c_str());
}

// The losing option's input that the report's parser rejects: in a GLR grammar its parser
// accepts it.
void print_lost_input(const ExampleSet& set, const ExampleConflict& conflict,
                      const ConflictExamples& found) {
  bool cycle = is_glr(set) && set.derivation_cycle != kNone;
  if (cycle) {
    emit("  A deterministic parser would reject this input, which the grammar allows:\n");
  } else if (is_glr(set)) {
    // The input may also read two ways elsewhere, where the GLR parser stops.
    ParseCount parses =
        count_parses(set.grammar, set.automaton, tokens_of(set.automaton, found.examples[0]));
    if (parses == ParseCount::kOne) {
      emit(
          "  The GLR parser takes both ways, so it accepts this input, which a deterministic "
          "parser would reject:\n");
    } else {
      emit(
          "  The GLR parser takes both ways, so it reads this input, which a deterministic "
          "parser would reject;\n");
      emit("  %s \"syntax is ambiguous\" unless %%dprec or %%merge chooses:\n",
           parses == ParseCount::kMany ? "the input reads two ways, so it stops with"
                                       : "if the input reads two ways, it stops with");
    }
  } else {
    print_wrapped("  " + what_the_parser_does(set, conflict) +
                  ", so it rejects this input, which the grammar allows:");
  }
  std::string sentence = sentence_of(set, found.examples[0]);
  emit("    %s\n", sentence.empty() ? "(the empty input)" : sentence.c_str());
  if (!is_glr(set) &&
      simulate(set.grammar, set.automaton, found.examples[0], Option{}, false).overflowed) {
    emit(
        "    (on it the parser pushes states without end: Bison's parser stops with \"memory "
        "exhausted\")\n");
  }
  if (cycle) print_glr_cycle(set);
  if (!found.also_common) return;
  emit("  One input also reads both ways, so the grammar is ambiguous here:\n");
  emit("    %s\n", example_text(set, found.common).c_str());
  if (is_glr(set)) print_glr_ambiguity(set, found.options, "on that input");
}

// What the parser's choice costs: where one input reads both ways, it builds the second parse of
// that input (other inputs may still need the losing option: an ambiguous input does not show
// that none is lost); the losing option's input where the report's parser, all its choices as
// the report makes them, ends in an error on it; else the reduction it never makes. A GLR
// parser makes no choice: it takes both ways, so it accepts what either accepts, and stops on
// an input that both read unless %dprec or %merge settles it.
Verdict print_verdict(const ExampleSet& set, const ExampleConflict& conflict,
                      const ConflictExamples& found) {
  std::string does = what_the_parser_does(set, conflict);
  Verdict verdict = verdict_of(set, found);
  if (verdict == Verdict::kAmbiguous) {
    emit("  One input reads both ways, so the grammar is ambiguous here.\n");
    if (is_glr(set)) {
      print_glr_ambiguity(set, found.options, "on this input");
    } else {
      print_wrapped("  " + does + ", so it builds the second parse of this input.");
    }
  } else if (verdict == Verdict::kLosesInputs || verdict == Verdict::kNeedsGlr) {
    print_lost_input(set, conflict, found);
  } else if (found.found[0] && holds_error(set, found.examples[0]) &&
             simulate(set.grammar, set.automaton, found.examples[0], Option{}, false).rejected) {
    print_wrapped("  " + does + "; the reduction using rule " + std::to_string(conflict.lost_rule) +
                  " is needed on this input, which holds [error], so only in error recovery:");
    emit("    %s\n", sentence_of(set, found.examples[0]).c_str());
  } else if (is_glr(set)) {
    emit(
        "  The GLR parser takes both ways; the inputs above show no ambiguity and no input that "
        "only one way reads.\n");
  } else {
    print_wrapped("  " + does + "; the reduction using rule " + std::to_string(conflict.lost_rule) +
                  " is never made on it.");
  }
  return verdict;
}

// The fixes of the conflict. An operator's groupings are said where one input reads both ways.
// With `changes`, where the grammar file's text is known, the printed fixes' edits go there.
void print_fixes_of(const ExampleSet& set, const FixConflict& conflict, Verdict verdict,
                    std::vector<FixChange>* changes) {
  auto yields = [&set](const std::vector<int>& symbols, std::vector<int>& out) {
    return append_yields(set.paths, symbols, out, kGroupingTokens);
  };
  bool with_edits = changes != nullptr && set.grammar_file != nullptr && set.locations != nullptr &&
                    !set.grammar_text.empty();
  PrintedFixes printed;
  print_fix(*set.fixes, conflict, verdict == Verdict::kAmbiguous ? YieldsOf(yields) : YieldsOf(),
            with_edits ? &printed : nullptr);
  if (with_edits) {
    *changes = fix_changes(*set.fixes, conflict, printed, *set.grammar_file, *set.locations,
                           set.grammar_text);
  }
  if (set.rewrites != nullptr)
    print_rewrites(*set.rewrites, conflict, with_edits ? changes : nullptr);
}

// The "Fix :" part, last in the block, for a conflict whose rules the grammar has.
void print_fix_part(const ExampleSet& set, const ExampleConflict& conflict, const Option options[2],
                    Verdict verdict, const ParseMeeting* meeting) {
  if (set.fixes == nullptr || options[0].rule == kNone) return;
  bool shift = conflict.won_rule == kNone;
  if (!shift && options[1].rule == kNone) return;
  print_wrapped_lines(fix_part_text(
      set,
      {conflict.state, conflict.token, options[0].rule, shift ? kNone : options[1].rule, meeting},
      verdict));
}

// The rules of the tree's phrases in the order of the run's reductions, those under `top` left
// out and kNone in the place of `top`: two parses of one input whose lists are equal are alike
// but for the phrase at `top`.
std::vector<int> rules_outside(const ParseTree& tree, int top) {
  std::vector<int> rules;
  for (int node = 0; node < static_cast<int>(tree.nodes.size()); ++node) {
    if (tree.nodes[node].rule == kNone) continue;
    int up = node;
    while (up != kNone && up != top) up = tree.nodes[up].parent;
    if (node == top) {
      rules.push_back(kNone);
    } else if (up != top) {
      rules.push_back(tree.nodes[node].rule);
    }
  }
  return rules;
}

}  // namespace

ExampleSet::ExampleSet(const Grammar& g, const Automaton& model)
    : grammar(g), automaton(model), paths{g,  model, kSearchBounds, {}, {}, {}, {},
                                          {}, {},    &parsed} {
  if (automaton.usable) compute_paths(paths);
  derivation_cycle = find_derivation_cycle(grammar);
  for (const ParserState& state : automaton.states) {
    bool accept_line = std::any_of(state.actions.begin(), state.actions.end(),
                                   [](const Action& a) { return a.kind == ActionKind::kAccept; });
    accepts = accepts || state.default_accept || accept_line;
  }
  accepts_elsewhere = automaton.usable && lrexplain::accepts_elsewhere(automaton);
}

void run_options(const ExampleSet& set, const ConflictExamples& found, OptionRun taken[2]) {
  if (!found.usable) return;
  // The conflict's reduction pops its right-hand side: a shift's derivation spans that much.
  int popped = static_cast<int>(set.grammar.rules[found.options[0].rule].rhs.size());
  for (int k = 0; k < 2; ++k) {
    if (!found.found[k]) continue;
    const Example& example = found.examples[k];
    taken[k].run = simulate(set.grammar, set.automaton, example, found.options[k], false, true);
    if (!taken[k].run.accepted) continue;
    taken[k].tree = build_tree(set.grammar, set.automaton, example, taken[k].run);
    bool shift = found.options[k].kind == ActionKind::kShift;
    taken[k].path = derivation_path(taken[k].tree, shift, popped);
  }
  if (!taken[0].path.empty() && !taken[1].path.empty()) {
    join_paths(taken[0].tree, taken[0].path, taken[1].tree, taken[1].path, found.same);
  }
}

std::vector<DerivationStep> derivation_steps(const ExampleSet& set, const OptionRun& taken,
                                             const Option& option) {
  std::vector<DerivationStep> steps;
  int dot = derivation_dot(set, taken, option);
  if (dot == kNone) return steps;
  for (std::size_t k = 0; k < taken.path.size(); ++k) {
    const ParseNode& node = taken.tree.nodes[taken.path[k]];
    const Rule& rule = set.grammar.rules[node.rule];
    DerivationStep step{rule.number, rule.lhs_name, rule.rhs_names, kNone, dot};
    if (k + 1 < taken.path.size()) {
      const std::vector<int>& children = node.children;
      step.child = static_cast<int>(std::find(children.begin(), children.end(), taken.path[k + 1]) -
                                    children.begin());
      step.dot = kNone;
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

std::string form_text(const ExampleSet& set, const OptionRun& taken, const Option& option) {
  if (derivation_dot(set, taken, option) == kNone) return "";
  int dot = 0;
  bool shift = option.kind == ActionKind::kShift;
  std::vector<int> symbols = path_frontier(taken.tree, taken.path, shift, dot);
  std::vector<int> before(symbols.begin(), symbols.begin() + dot);
  std::vector<int> after(symbols.begin() + dot, symbols.end());
  return (names_of(set, before) + " ." + names_of(set, after)).substr(1);
}

ConflictExamples find_conflict_examples(ExampleSet& set, const ExampleConflict& conflict) {
  ConflictExamples found;
  found.usable = options_of(set, conflict, found.options) && searchable(set, conflict);
  found.same = found.usable && find_both(set, found);
  return found;
}

Verdict verdict_of(const ExampleSet& set, const ConflictExamples& found) {
  if (found.same) return Verdict::kAmbiguous;
  if (found.found[0] && parser_rejects(set, found.examples[0])) {
    return is_glr(set) ? Verdict::kNeedsGlr : Verdict::kLosesInputs;
  }
  return Verdict::kUnknown;
}

// A line of words that would pass kWayWidth columns goes on, from its last space that leaves it
// within them, on lines of five blanks (deeper than the block's other lines of words, and less
// deep than a derivation); a word longer than a line stays whole.
void print_wrapped(const std::string& line) {
  constexpr std::string_view kGoOn = "     ";
  std::size_t indent = std::min(line.find_first_not_of(' '), line.size());
  std::string_view rest(line);
  std::string_view lead = rest.substr(0, indent);
  rest.remove_prefix(indent);
  while (lead.size() + rest.size() > kWayWidth) {
    std::size_t cut = rest.rfind(' ', kWayWidth - lead.size());
    if (cut == std::string_view::npos || cut == 0) cut = rest.find(' ');
    if (cut == std::string_view::npos) break;
    emit("%.*s%.*s\n", static_cast<int>(lead.size()), lead.data(), static_cast<int>(cut),
         rest.data());
    rest.remove_prefix(cut + 1);
    lead = kGoOn;
  }
  emit("%.*s%.*s\n", static_cast<int>(lead.size()), lead.data(), static_cast<int>(rest.size()),
       rest.data());
}

// Each whole line of the text through print_wrapped; a last line without its line feed as it is.
void print_wrapped_lines(const std::string& text) {
  std::string_view rest(text);
  for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;
       rest.remove_prefix(end + 1)) {
    print_wrapped(std::string(rest.substr(0, end)));
  }
  if (!rest.empty()) emit("%.*s", static_cast<int>(rest.size()), rest.data());
}

std::string fix_part_text(const ExampleSet& set, const FixConflict& conflict, Verdict verdict,
                          std::vector<FixChange>* changes) {
  if (set.fixes == nullptr) return "";
  // The out sink comes back as it was, the colouring stream or a discarding one alike.
  KeepOutput kept;
  print_fixes_of(set, conflict, verdict, changes);
  return kept.text();
}

bool parse_meeting(const ExampleSet& set, const ConflictExamples& found, const OptionRun taken[2],
                   ParseMeeting& meeting) {
  if (!is_glr(set) || !found.same || set.derivation_cycle != kNone || set.locations == nullptr ||
      taken[0].path.empty() || taken[1].path.empty()) {
    return false;
  }
  // Of two parses that differ in one place only, that place is the one pair of phrases over the
  // same tokens under the same symbol, by two rules, outside which the parses are alike; it may
  // lie below the derivations' tops (which hold the conflict's token too).
  const ParseTree& a = taken[0].tree;
  const ParseTree& b = taken[1].tree;
  int at[2] = {kNone, kNone};
  for (int x = 0; x < static_cast<int>(a.nodes.size()) && at[0] == kNone; ++x) {
    const ParseNode& one = a.nodes[x];
    if (one.rule == kNone) continue;
    for (int y = 0; y < static_cast<int>(b.nodes.size()); ++y) {
      const ParseNode& other = b.nodes[y];
      if (other.rule == kNone || other.rule == one.rule || other.symbol != one.symbol ||
          other.first != one.first || other.end != one.end ||
          rules_outside(a, x) != rules_outside(b, y)) {
        continue;
      }
      at[0] = x, at[1] = y;
      break;
    }
  }
  if (at[0] == kNone) return false;
  meeting.symbol = a.nodes[at[0]].symbol;
  for (int way = 0; way < 2; ++way) {
    int rule = taken[way].tree.nodes[at[way]].rule;
    const FileRule* written =
        find_file_rule(*set.grammar_file, *set.locations, set.grammar.rules[rule].number);
    if (written == nullptr) return false;
    meeting.rules[way] = rule;
    meeting.modifiers[way] = {written->dprec, written->merge};
  }
  std::vector<int> tokens = tokens_of(set.automaton, found.examples[0]);
  meeting.only_there = parses_up_to(set.grammar, set.automaton, tokens, 3) == 2;
  return true;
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
  if (set.automaton.usable && !set.accepts) {
    // Every search would end in a proof that no input takes the option: false of the grammar.
    emit(
        "  The report's parser accepts in no state (its accept line is missing), so the "
        "examples are left out.\n");
    Option options[2];
    if (options_of(set, conflict, options)) {
      print_fix_part(set, conflict, options, Verdict::kUnknown, nullptr);
    }
    emit("\n");
    return Verdict::kUnknown;
  }
  print_reached(set, conflict.state);
  ConflictExamples found = find_conflict_examples(set, conflict);
  const Option* options = found.options;
  const Example* examples = found.examples;
  const bool usable = found.usable;
  const int numbers[2] = {conflict.lost_rule, conflict.won_rule};
  // A state that no path from state 0 leads to: no input takes either option.
  const bool unreached = set.automaton.usable && conflict.state >= 0 &&
                         conflict.state < static_cast<int>(set.automaton.states.size()) &&
                         !reached(set.paths, conflict.state);
  OptionRun taken[2];
  run_options(set, found, taken);
  for (int k = 0; k < 2; ++k) {
    print_header(set, options[k], numbers[k], found.found[k] ? &taken[k].tree : nullptr);
    if (found.found[k]) {
      // The winning option is the second: where one input reads both ways, its parse is built;
      // a GLR parser takes both ways and builds neither alone.
      print_example(set, examples[k], options[k], taken[k], found.same && k == 1 && !is_glr(set));
    } else if (std::string why = usable ? why_no_input(set.paths, options[k]) : ""; !why.empty()) {
      print_wrapped("    (no input takes this option: " + why + ")");
    } else if (unreached) {
      emit("    (no input takes this option: no input reaches state %d)\n", conflict.state);
    } else if (found.none[k]) {
      print_wrapped("    (no input takes this option: no stack that the parser builds in state " +
                    std::to_string(conflict.state) + " with [" + name_of(set, conflict.token) +
                    "] next lets it go on from this option to acceptance)");
    } else {
      emit("    (no example found)\n");
    }
    emit("\n");
  }
  Verdict verdict = print_verdict(set, conflict, found);
  ParseMeeting meeting;
  bool met = parse_meeting(set, found, taken, meeting);
  print_fix_part(set, conflict, options, verdict, met ? &meeting : nullptr);
  emit("\n");
  return verdict;
}

}  // namespace lrexplain

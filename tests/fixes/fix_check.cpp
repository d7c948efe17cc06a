// tests/fixes/fix_check.cpp: the edits, Bison's runs on them, and the comparison of its reports,
// read with lrexplain's own reader of the parser in a report.
#include "fixes/fix_check.h"

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "automaton/automaton.h"
#include "examples/bison_check.h"
#include "examples/parser_runs.h"
#include "examples/trace_tree.h"
#include "fixes/grammar_edit.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"
#include "support/process.h"
#include "testing/chain_check.h"
#include "testing/files.h"

namespace lrexplain::testing {

namespace fs = std::filesystem;

namespace {

// A report read as lrexplain reads it, each state named by its items.
struct Model {
  Grammar grammar;
  Automaton automaton;
  std::vector<std::string> keys;  // by state: its items, "rule.dot" by rule then dot
  std::map<std::string, int> state_of;
  bool ok = false;
};

// A state's name is built from its sorted items: 3.1 and 1.2 give "1.2 3.1 ", whatever order the
// report lists them in. Names match between two reports only while the rules keep their numbers.
// When the reader gives up with FatalError, ok is still false, so callers look at ok first.
Model read_model(const std::string& text) {
  Model model;
  try {
    Layout layout = detect_layout(text);
    ReportText report{text};
    read_grammar(model.grammar, layout, report);
    read_automaton(model.grammar, layout, read_state_lines(layout, report), model.automaton);
  } catch (const FatalError&) {
    return model;
  }
  for (const ParserState& state : model.automaton.states) {
    std::vector<std::pair<int, int>> items;
    for (const Item& item : state.items) {
      items.push_back({model.grammar.rules[item.rule].number, item.dot});
    }
    std::sort(items.begin(), items.end());
    std::string key;
    for (const auto& [rule, dot] : items)
      key += std::to_string(rule) + "." + std::to_string(dot) + " ";
    model.state_of[key] = static_cast<int>(model.keys.size());
    model.keys.push_back(key);
  }
  // Two states with the same items would share one entry of state_of and leave it smaller than
  // keys. Such names cannot be matched between reports, so the model is not ok.
  model.ok = model.automaton.usable && model.state_of.size() == model.keys.size();
  return model;
}

std::vector<ReportRule> rules_of(const Model& model) {
  std::vector<ReportRule> rules;
  for (const Rule& rule : model.grammar.rules)
    rules.push_back({rule.number, rule.lhs_name, rule.nrhs});
  std::sort(rules.begin(), rules.end(),
            [](const ReportRule& a, const ReportRule& b) { return a.number < b.number; });
  return rules;
}

// A conflict as both reports can name it: the state's items, the token, the losing rule, and
// whether a shift won.
using Conflict = std::tuple<std::string, std::string, int, bool>;

// Bracketed actions are those that lost, and the action still in force tells whether a shift beat
// them. With rule 1 as E: E '+' E, the state with items 1.1 and 1.3 gives ("1.1 1.3 ", "'+'", 1,
// true) when the shift of '+' wins.
std::set<Conflict> conflicts_of(const Model& model) {
  std::set<Conflict> conflicts;
  for (std::size_t s = 0; s < model.keys.size(); ++s) {
    for (const Action& lost : model.automaton.states[s].bracketed) {
      bool shift =
          action_of(model.automaton, static_cast<int>(s), lost.token).kind == ActionKind::kShift;
      conflicts.insert({model.keys[s], model.grammar.symbols[lost.token].name,
                        model.grammar.rules[lost.target].number, shift});
    }
  }
  return conflicts;
}

// Puts an action in words that two reports can share: the token is looked up by name and the
// target of a shift is given by its items, as ids and state numbers belong to one report.
std::string action_text(const Model& model, int state, const std::string& token) {
  auto symbol = model.grammar.symbol_index.find(token);
  if (symbol == model.grammar.symbol_index.end()) return "no such token";
  Action action = action_of(model.automaton, state, symbol->second);
  switch (action.kind) {
    case ActionKind::kShift:
      return "shift to [" + model.keys[action.target] + "]";
    case ActionKind::kReduce:
      return "reduce " + std::to_string(model.grammar.rules[action.target].number);
    case ActionKind::kAccept:
      return "accept";
    case ActionKind::kError:
      break;
  }
  return "error";
}

// The (state, token) pairs whose action differs, the old report's state numbers; `gone` counts
// the states of the old report that the new one lacks.
std::set<FixSpot> changed_actions(const Model& old_model, const Model& new_model, int& gone) {
  std::set<FixSpot> changed;
  gone = 0;
  for (std::size_t s = 0; s < old_model.keys.size(); ++s) {
    auto found = new_model.state_of.find(old_model.keys[s]);
    if (found == new_model.state_of.end()) {
      ++gone;
      continue;
    }
    // Tokens of both reports are gathered, so an action that only one of them lists is compared
    // too.
    std::set<std::string> tokens;
    for (const Action& action : old_model.automaton.states[s].actions)
      tokens.insert(old_model.grammar.symbols[action.token].name);
    for (const Action& action : new_model.automaton.states[found->second].actions)
      tokens.insert(new_model.grammar.symbols[action.token].name);
    for (const std::string& token : tokens) {
      if (action_text(old_model, static_cast<int>(s), token) !=
          action_text(new_model, found->second, token)) {
        changed.insert({static_cast<int>(s), token});
      }
    }
  }
  return changed;
}

struct BisonRun {
  int status = -1;
  std::string log;
  std::string report;
};

// Bison on the grammar, with its report, or (`report` false) with its messages and status
// alone: -fsyntax-only still counts the conflicts and checks every %expect, at a tenth of the
// time on a large grammar, where the parser and the report are most of the work.
BisonRun run_bison(const fs::path& folder, const std::string& grammar_text, bool report = true) {
  fs::create_directories(folder);
  write_file(folder / "grammar.y", grammar_text);
  std::string command = "cd " + quoted(folder.string()) + " && LC_ALL=C bison " +
                        (report ? "-v -o grammar.tab.c" : "-fsyntax-only") +
                        " grammar.y 2> bison.log";
  int raw = std::system(command.c_str());
  BisonRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.log = read_file(folder / "bison.log");
  run.report = read_file(folder / "grammar.output");
  return run;
}

std::string first_line_with(const std::string& log, const std::string& word) {
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (line.find(word) != std::string::npos) return line;
  }
  return "";
}

struct Context {
  const OriginalGrammar& original;
  std::string source;
  Model model;
  std::vector<ReportRule> rules;
  std::set<Conflict> conflicts;
};

std::string spots_text(const std::set<FixSpot>& spots) {
  std::string text;
  for (const FixSpot& spot : spots)
    text += " " + std::to_string(spot.state) + "[" + spot.token + "]";
  return text.empty() ? " none" : text;
}

// One distinct edit and the suggestions that make it.
struct Task {
  std::string kind;
  GrammarEdit edit;
  // Both pointers lead into the parts given to check_fixes, so those must outlive the task.
  const FixPart* part = nullptr;
  const FixSuggestion* fix = nullptr;
  std::vector<std::pair<const FixPart*, const FixSuggestion*>> also;
  std::string failure;  // "" when it held
  std::string note;
  std::set<std::string> touched;  // tokens it declares and those of what went wrong
};

// The phrases of more than one symbol in the tree, as (first token, tokens), from `node` on;
// `at` is the first token of the node.
int add_phrases(const TraceTree& tree, int node, int at, std::set<std::pair<int, int>>& spans) {
  if (tree.nodes[node].rule < 0) return 1;
  int count = 0;
  for (int child : tree.nodes[node].children) count += add_phrases(tree, child, at + count, spans);
  if (tree.nodes[node].children.size() > 1) spans.insert({at, count});
  return count;
}

// The part in parentheses of "A (B C) D", as (first token, tokens); (-1, 0) when there is none.
// A quoted name ('(') is one token, its brackets none of the parentheses.
std::pair<int, int> parenthesized(const std::string& grouped) {
  int names = 0, open = -1, close = -1;
  for (std::size_t at = 0; at < grouped.size();) {
    char c = grouped[at];
    if (c == ' ') {
      ++at;
    } else if (c == '(' || c == ')') {
      (c == '(' ? open : close) = names;
      ++at;
    } else if (c == '\'' || c == '"') {
      std::size_t end = at + 1;
      while (end < grouped.size() && grouped[end] != c) end += grouped[end] == '\\' ? 2 : 1;
      at = end + 1;
      ++names;
    } else {
      while (at < grouped.size() && grouped[at] != ' ' && grouped[at] != ')') ++at;
      ++names;
    }
  }
  if (open < 0 || close <= open) return {-1, 0};
  return {open, close - open};
}

// The fix's grouping of the operator's phrase, on the deterministic parser that Bison builds
// from the edited grammar with the operator's nonterminal as its start symbol.
std::string check_grouping(const Context& context, const fs::path& folder, const Task& task) {
  const FixSuggestion& fix = *task.fix;
  const Rule* reduced = nullptr;
  for (const Rule& rule : context.model.grammar.rules) {
    if (rule.number == task.part->lost_rule) reduced = &rule;
  }
  if (reduced == nullptr) return "grouping: no rule " + std::to_string(task.part->lost_rule);
  GrammarEdit edit = task.edit;
  edit.start = reduced->lhs_name;
  edit.expect_sr = edit.expect_rr = -1;  // another start symbol has other conflicts
  std::string problem;
  std::string text = apply_edit(context.source, context.rules, edit, problem);
  if (!problem.empty()) return "grouping: " + problem;
  fs::path where = folder / "grouping";
  problem = build_traced_parser(text, where);
  if (!problem.empty()) return "grouping: " + problem;
  std::vector<ParserRun> runs = run_parser(where / "deterministic", {{-1, 0, fix.phrase}});
  if (runs.size() != 1 || !runs[0].ended || runs[0].status != 0)
    return "grouping: the parser does not accept " + fix.phrase;
  TraceTree tree = trace_tree(runs[0], read_rules(read_file(where / "deterministic.output")));
  // The phrase has no "." for the tree to find the conflict's token after: the tree is whole
  // all the same.
  if (!tree.problem.empty() && tree.problem != "the trace never shifts the token")
    return "grouping: " + tree.problem;
  // The part in parentheses must be a phrase of the parse; the other way's part is not then.
  std::set<std::pair<int, int>> spans;
  for (int k = 0, at = 0; k < static_cast<int>(tree.nodes.size()); ++k) {
    if (tree.nodes[k].parent < 0) at += add_phrases(tree, k, at, spans);
  }
  std::pair<int, int> part = parenthesized(fix.grouped);
  if (part.first < 0) return "grouping: no parentheses in " + fix.grouped;
  if (spans.count(part) == 0) return "grouping: the parser groups " + fix.phrase + " otherwise";
  return "";
}

// The conflicts that the fix says are left, against Bison's counts: one shift/reduce conflict
// per state and token with a shift, and k - 1 reduce/reduce conflicts where k reductions meet.
std::string check_left(const std::set<Conflict>& now, const FixSuggestion& fix) {
  std::map<std::pair<std::string, std::string>, std::pair<bool, int>> points;
  for (const Conflict& conflict : now) {
    auto& point = points[{std::get<0>(conflict), std::get<1>(conflict)}];
    point.first = point.first || std::get<3>(conflict);
    ++point.second;
  }
  int sr = 0, rr = 0;
  for (const auto& [where, point] : points) {
    sr += point.first;
    rr += point.first ? point.second - 1 : point.second;
  }
  if (sr == fix.left_sr && rr == fix.left_rr) return "";
  return "Bison leaves " + std::to_string(sr) + " shift/reduce and " + std::to_string(rr) +
         " reduce/reduce conflicts, it says " + std::to_string(fix.left_sr) + " and " +
         std::to_string(fix.left_rr);
}

// A rewrite that deletes a rule: Bison accepts the grammar without it, with fewer conflicts
// than before by at least those of the rule (which go with it).
std::string check_rewrite(const Context& context, const fs::path& folder, Task& task) {
  std::string problem;
  std::string text = apply_edit(context.source, context.rules, task.edit, problem);
  if (!problem.empty()) return problem;
  BisonRun run = run_bison(folder, text);
  if (run.status != 0) return "Bison fails: " + first_line_with(run.log, "error");
  Model edited = read_model(run.report);
  if (!edited.ok) return "the new report cannot be read";
  std::set<Conflict> now = conflicts_of(edited);
  int of_rule = 0;
  for (const Conflict& conflict : context.conflicts) {
    of_rule += std::get<2>(conflict) == task.fix->deleted_rule;
  }
  if (now.size() + of_rule > context.conflicts.size())
    return "Bison reports " + std::to_string(now.size()) + " conflicts, " +
           std::to_string(context.conflicts.size()) + " before and " + std::to_string(of_rule) +
           " of the rule";
  return "";
}

// A conflict named by text, as two versions of a grammar both name it whatever their rule and
// state numbers: the kernel items of its state, its token and the rule that lost.
std::string conflict_text(const Model& model, const ParserState& state, int token, int rule) {
  std::vector<std::string> items;
  for (const Item& item : state.items) {
    if (item.dot > 0 || model.grammar.rules[item.rule].number == 0)
      items.push_back(rule_text(model.grammar, item.rule, item.dot));
  }
  std::sort(items.begin(), items.end());
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text + model.grammar.symbols[token].name + "\n" + rule_text(model.grammar, rule);
}

std::set<std::string> conflict_texts(const Model& model) {
  std::set<std::string> texts;
  for (const ParserState& state : model.automaton.states) {
    for (const Action& lost : state.bracketed)
      texts.insert(conflict_text(model, state, lost.token, lost.target));
  }
  return texts;
}

// The grammar file with the printed diff applied by patch -p0, under the name its headers give.
std::string patched_by_diff(const Context& context, const fs::path& folder, const std::string& diff,
                            std::string& problem) {
  std::string name = diff.substr(4, diff.find('\n') - 4);
  fs::path copy = folder / "patched" / name;
  fs::create_directories(copy.parent_path());
  write_file(copy, context.source);
  write_file(folder / "rewrite.diff", diff);
  std::string command = "cd " + quoted((folder / "patched").string()) +
                        " && patch -p0 --quiet < ../rewrite.diff > ../patch.log 2>&1";
  if (!diff.starts_with("--- ") || std::system(command.c_str()) != 0) {
    problem = "the diff does not apply: " + read_file(folder / "patch.log");
    return "";
  }
  return read_file(copy);
}

// The block's inputs, which the grammar as it is derives, on a parser of the rewritten grammar:
// its deterministic parser where Bison finds no conflict left, else its GLR parser that merges
// the parses of an ambiguous input. None may end in a syntax error; a GLR run that runs out of
// memory or time, or crashes on a derivation cycle, tells nothing and is noted.
std::string check_inputs(Task& task, const fs::path& folder, const std::string& text,
                         bool conflicts_left) {
  if (task.part->inputs.empty() || !missing_tools().empty()) return "";
  fs::path binary;
  if (conflicts_left) {
    write_file(folder / "rewritten.y", text);
    BuiltParsers built = build_parsers(folder / "rewritten.y", folder / "parsers");
    if (!built.failure.empty()) return "its parsers cannot be built: " + built.failure;
    binary = folder / "parsers" / "glr-merging";
  } else {
    std::string failure = build_traced_parser(text, folder / "parser");
    if (!failure.empty()) return "its parser cannot be built: " + failure;
    binary = folder / "parser" / "deterministic";
  }
  std::vector<ExampleLine> lines;
  for (const std::string& input : task.part->inputs) lines.push_back({-1, 0, input});
  std::vector<ParserRun> runs = run_parser(binary, lines);
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (runs[k].ended && runs[k].status == 1)
      return "the rewritten grammar's parser rejects " + lines[k].input + ": " +
             describe_run(runs[k]);
    if (!runs[k].ended || runs[k].status != 0)
      task.note = "no verdict on " + lines[k].input + ": " + describe_run(runs[k]);
  }
  return "";
}

// A rewrite shown as a diff: applied as printed, Bison accepts the file, the conflict is gone,
// every conflict left is one of the grammar's own, Bison's counts are those printed, and the
// block's inputs are still sentences of the grammar.
std::string check_substitution(const Context& context, const fs::path& folder, Task& task) {
  std::string problem;
  std::string text = patched_by_diff(context, folder, task.fix->diff, problem);
  if (!problem.empty()) return problem;
  BisonRun run = run_bison(folder, text);
  if (run.status != 0) return "Bison fails: " + first_line_with(run.log, "error");
  Model edited = read_model(run.report);
  if (!edited.ok) return "the new report cannot be read";
  std::set<std::string> before = conflict_texts(context.model);
  std::set<std::string> now = conflict_texts(edited);
  const FixPart& part = *task.part;
  for (const std::string& conflict : now) {
    if (before.count(conflict) == 0) return "a new conflict: " + conflict;
  }
  const Model& model = context.model;
  auto token = model.grammar.symbol_index.find(part.token);
  int rule = find_rule(model.grammar, part.lost_rule);
  if (part.state < 0 || part.state >= static_cast<int>(model.automaton.states.size()) ||
      token == model.grammar.symbol_index.end() || rule == kNone)
    return "no conflict in state " + std::to_string(part.state) + " on [" + part.token + "]";
  std::string own = conflict_text(model, model.automaton.states[part.state], token->second, rule);
  if (before.count(own) == 0) return "the report has no such conflict: " + own;
  if (now.count(own) > 0) return "the conflict stays: " + own;
  std::string left = check_left(conflicts_of(edited), *task.fix);
  if (!left.empty()) return left;
  return check_inputs(task, folder, text, !now.empty());
}

std::string check_precedence(const Context& context, const fs::path& folder, Task& task) {
  std::string problem;
  std::string text = apply_edit(context.source, context.rules, task.edit, problem);
  if (!problem.empty()) return problem;
  for (const std::string& line : task.edit.lines) {
    std::vector<std::string> names = names_of(line);
    task.touched.insert(names.begin() + 1, names.end());
  }
  BisonRun run = run_bison(folder, text);
  if (run.status != 0) return "Bison fails: " + first_line_with(run.log, "error");
  Model edited = read_model(run.report);
  if (!edited.ok) return "the new report cannot be read";
  const FixSuggestion& fix = *task.fix;
  std::set<std::pair<std::string, std::string>> said;  // state items, token
  for (const FixSpot& spot : fix.resolved) {
    if (spot.state < 0 || spot.state >= static_cast<int>(context.model.keys.size()))
      return "no state " + std::to_string(spot.state);
    said.insert({context.model.keys[spot.state], spot.token});
  }
  for (const auto& [part, other] : task.also) {
    // The grammar's plan (state -1) belongs to no one conflict.
    bool listed =
        part->state < 0 || std::find(other->resolved.begin(), other->resolved.end(),
                                     FixSpot{part->state, part->token}) != other->resolved.end();
    if (!listed || other->resolved != fix.resolved || other->changed != fix.changed)
      return "the same edit is said to do otherwise for the conflict in state " +
             std::to_string(part->state);
  }
  // The states it says no input reaches any more: Bison drops them, and their conflicts go.
  std::set<std::string> dropped;
  for (int state : fix.unreachable) {
    if (state < 0 || state >= static_cast<int>(context.model.keys.size()))
      return "no state " + std::to_string(state);
    dropped.insert(context.model.keys[state]);
    if (edited.state_of.count(context.model.keys[state]) > 0)
      return "state " + std::to_string(state) + " is said to be no longer reached, and stays";
  }
  std::set<Conflict> now = conflicts_of(edited);
  int went = 0;
  for (const Conflict& conflict : context.conflicts) {
    bool at_said =
        (std::get<3>(conflict) && said.count({std::get<0>(conflict), std::get<1>(conflict)}) > 0) ||
        dropped.count(std::get<0>(conflict)) > 0;
    if (at_said) ++went;
    bool stays = now.count(conflict) > 0;
    if (at_said == stays) task.touched.insert(std::get<1>(conflict));
    if (at_said && stays)
      return "a conflict it says it resolves stays: rule " + std::to_string(std::get<2>(conflict)) +
             " on [" + std::get<1>(conflict) + "]";
    if (!at_said && !stays)
      return "a conflict it does not name goes: rule " + std::to_string(std::get<2>(conflict)) +
             " on [" + std::get<1>(conflict) + "]";
  }
  for (const Conflict& conflict : now) {
    if (context.conflicts.count(conflict) == 0) task.touched.insert(std::get<1>(conflict));
    if (context.conflicts.count(conflict) == 0)
      return "a new conflict: rule " + std::to_string(std::get<2>(conflict)) + " on [" +
             std::get<1>(conflict) + "]";
  }
  if (went != fix.resolved_count)
    return std::to_string(went) + " conflicts go, it says " + std::to_string(fix.resolved_count);
  int gone = 0;
  std::set<FixSpot> changed = changed_actions(context.model, edited, gone);
  std::set<FixSpot> claimed(fix.changed.begin(), fix.changed.end());
  for (const FixSpot& spot : changed) {
    if (claimed.count(spot) == 0) task.touched.insert(spot.token);
  }
  if (changed != claimed)
    return "the actions that change:" + spots_text(changed) + "; it says:" + spots_text(claimed);
  if (fix.left_sr >= 0) {
    std::string left = check_left(now, fix);
    if (!left.empty()) return left;
  }
  if (gone > 0) task.note = std::to_string(gone) + " states of the old report are gone";
  return fix.phrase.empty() ? "" : check_grouping(context, folder, task);
}

// The rule that a rule-level count goes on: a mid-rule action's own rule, found by its name.
int expect_rule(const Model& model, const RuleExpect& expect) {
  if (expect.midrule.empty()) return expect.rule;
  for (const Rule& rule : model.grammar.rules) {
    if (rule.lhs_name == expect.midrule) return rule.number;
  }
  return -1;
}

std::string check_expect(const Context& context, const fs::path& folder, Task& task) {
  std::string problem;
  std::string text = apply_edit(context.source, context.rules, task.edit, problem);
  if (!problem.empty()) return problem;
  BisonRun run = run_bison(folder, text, false);
  if (task.fix->once_rr_gone) {
    // Bison's one complaint must be the reduce/reduce conflicts that the fix says stay.
    std::string error = first_line_with(run.log, "error");
    if (run.status == 0 || error.find("reduce/reduce conflicts") == std::string::npos ||
        !first_line_with(run.log, "shift/reduce").empty())
      return "Bison says otherwise than 'once the reduce/reduce conflicts are gone': " + error;
  } else {
    if (run.status != 0) return "Bison fails: " + first_line_with(run.log, "error");
    std::string warning = first_line_with(run.log, "[-Wconflicts-");
    if (!warning.empty()) return "Bison warns: " + warning;
  }
  for (const RuleExpect& expect : task.fix->rules) {
    int number = expect_rule(context.model, expect);
    GrammarEdit off = task.edit;
    bool sr = expect.sr >= 0;
    int count = (sr ? expect.sr : expect.rr) + 1;
    off.rule_suffix[number] =
        std::string(sr ? " %expect " : " %expect-rr ") + std::to_string(count);
    if (sr && expect.rr >= 0) off.rule_suffix[number] += " %expect-rr " + std::to_string(expect.rr);
    std::string off_text = apply_edit(context.source, context.rules, off, problem);
    if (!problem.empty()) return problem;
    std::map<int, RulePlace> places = place_rules(off_text, context.rules);
    int line = line_at(off_text, places[number].named);
    BisonRun wrong = run_bison(folder / ("off-" + std::to_string(number)), off_text, false);
    // Bison's messages number the rules as the grammar has them, useless ones included; the
    // report leaves those out. The line is what names the rule.
    std::string named = "grammar.y:" + std::to_string(line) + ".";
    std::string message = first_line_with(wrong.log, " conflicts for rule ");
    if (wrong.status == 0 || message.find(named) != 0) {
      return "with a count of " + std::to_string(count) + " on rule " + std::to_string(number) +
             ", Bison says: " + (message.empty() ? first_line_with(wrong.log, "error") : message) +
             " (wanted line " + std::to_string(line) + ")";
    }
  }
  return "";
}

std::string kind_of(const FixPart& part, const FixSuggestion& fix) {
  if (fix.deleted_rule >= 0) return "rewrite";
  if (!fix.diff.empty()) return "rewrite as a diff";
  if (!fix.precedence) return part.shift_reduce ? "%expect" : "%expect-rr";
  std::string kind = fix.prec_rule >= 0 ? "%prec" : "precedence";
  return kind + (fix.keeps_shift ? ", keeps the shift" : ", the reduction wins");
}

// The edit as the user makes it. A precedence fix sets the grammar's own %expect to what it
// says, or lowers it by that (`declared` holds the grammar's %expect and %expect-rr, -1 for none)
// and keeps its %expect-rr.
GrammarEdit edit_of(const Model& model, const FixSuggestion& fix, std::pair<int, int> declared,
                    std::string& problem) {
  GrammarEdit edit;
  edit.set_expect = true;
  if (fix.deleted_rule >= 0) {
    edit.deleted.insert(fix.deleted_rule);
    return edit;
  }
  if (fix.precedence) {
    edit.top = fix.top;
    edit.lines = fix.lines;
    if (fix.prec_rule >= 0) edit.rule_suffix[fix.prec_rule] = " %prec " + fix.prec_token;
    for (const auto& [rule, token] : fix.more_precs) edit.rule_suffix[rule] = " %prec " + token;
    if (fix.new_expect >= 0) {
      edit.expect_sr = fix.new_expect;
    } else if (fix.lower_expect >= 0) {
      if (declared.first >= 0) edit.expect_sr = declared.first - fix.lower_expect;
    } else if (declared.first >= 0) {
      problem = "no word on the grammar's %expect";
    }
    edit.expect_rr = declared.second;
    if (fix.new_expect_rr >= 0) {
      edit.expect_rr = fix.new_expect_rr;
    } else if (declared.second >= 0) {
      edit.expect_rr = declared.second - fix.lower_expect_rr;
    }
    return edit;
  }
  edit.expect_sr = fix.total_sr;
  edit.expect_rr = fix.total_rr;
  for (const RuleExpect& expect : fix.rules) {
    int number = expect_rule(model, expect);
    if (number < 0) problem = "no rule for the mid-rule action " + expect.midrule;
    std::string suffix;
    if (expect.sr >= 0) suffix += " %expect " + std::to_string(expect.sr);
    if (expect.rr >= 0) suffix += " %expect-rr " + std::to_string(expect.rr);
    edit.rule_suffix[number] = suffix;
  }
  return edit;
}

std::string key_of(const GrammarEdit& edit) {
  std::string key = std::string(edit.top ? "top" : "bottom") + "|" +
                    std::to_string(edit.expect_sr) + "|" + std::to_string(edit.expect_rr);
  for (const std::string& line : edit.lines) key += "|" + line;
  for (const auto& [rule, suffix] : edit.rule_suffix) key += "|" + std::to_string(rule) + suffix;
  for (int rule : edit.deleted) key += "|-" + std::to_string(rule);
  return key;
}

// Each worker takes the next index from the atomic counter until it passes the end, so each job
// runs once and a slow one does not hold up the rest. A job must not let an exception out, as that
// would end the program.
void run_tasks(std::vector<std::function<void()>>& jobs, int workers) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int k = 0; k < std::max(1, workers); ++k) {
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < jobs.size();) jobs[i]();
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

// Comes before check_fixes, which reads the report from the path set here. A nonempty rejected
// tells that Bison turned the grammar down, hence the status as its text when no line has "error".
OriginalGrammar build_original(const fs::path& grammar, const fs::path& folder) {
  OriginalGrammar original;
  original.grammar = grammar;
  original.folder = folder;
  original.report = folder / "original" / "grammar.output";
  BisonRun run = run_bison(folder / "original", read_file(grammar));
  if (run.status != 0) {
    original.rejected = first_line_with(run.log, "error");
    if (original.rejected.empty()) original.rejected = "status " + std::to_string(run.status);
    return original;
  }
  std::istringstream in(run.report);
  for (std::string line; std::getline(in, line);) {
    // A line such as "State 5 conflicts: 1 shift/reduce" counts once, so this is the number of
    // states with conflicts, not of conflicts.
    if (line.starts_with("State ") && line.find(" conflicts: ") != std::string::npos)
      ++original.conflicts;
  }
  return original;
}

FixCheckResult check_fixes(const std::vector<FixPart>& parts, const OriginalGrammar& original,
                           int jobs) {
  FixCheckResult result;
  Context context{
      original, read_file(original.grammar), read_model(read_file(original.report)), {}, {}};
  if (!context.model.ok) {
    result.failures.push_back("the report of the grammar cannot be read");
    return result;
  }
  context.rules = rules_of(context.model);
  std::set<std::string> declared = declared_precedence(context.source);
  std::pair<int, int> declared_counts = {declared_expect(context.source, "%expect"),
                                         declared_expect(context.source, "%expect-rr")};
  context.conflicts = conflicts_of(context.model);
  std::map<std::string, Task> tasks;
  for (const FixPart& part : parts) {
    for (const std::string& problem : part.problems)
      result.failures.push_back("state " + std::to_string(part.state) + ": " + problem);
    for (const FixSuggestion& fix : part.suggestions) {
      ++result.suggestions;
      if (fix.glr_choice) continue;  // no edit of the tables: the examples check runs it
      std::string problem;
      if (!fix.diff.empty()) {
        Task& task = tasks["diff " + fix.diff];
        if (task.fix == nullptr) task = Task{kind_of(part, fix), {}, &part, &fix, {}, "", "", {}};
        continue;
      }
      GrammarEdit edit = edit_of(context.model, fix, declared_counts, problem);
      if (!problem.empty()) {
        result.failures.push_back("state " + std::to_string(part.state) + ": " + problem);
        continue;
      }
      Task& task = tasks[key_of(edit)];
      if (task.fix == nullptr) {
        task = Task{kind_of(part, fix), edit, &part, &fix, {}, "", "", {}};
      } else {
        task.also.push_back({&part, &fix});
      }
    }
  }
  std::vector<Task*> order;
  std::vector<std::function<void()>> work;
  for (auto& [key, task] : tasks) {
    Task* entry = &task;
    fs::path folder = original.folder / ("edit-" + std::to_string(order.size()));
    order.push_back(entry);
    work.push_back([&context, entry, folder] {
      entry->failure = !entry->fix->diff.empty()       ? check_substitution(context, folder, *entry)
                       : entry->fix->deleted_rule >= 0 ? check_rewrite(context, folder, *entry)
                       : entry->fix->precedence        ? check_precedence(context, folder, *entry)
                                                       : check_expect(context, folder, *entry);
    });
  }
  run_tasks(work, jobs);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Task& task = *order[k];
    ++result.checked[task.kind];
    std::string where = "state " + std::to_string(task.part->state) + " [" + task.part->token +
                        "], edit-" + std::to_string(k) + " (" + task.kind + ")";
    bool unseen = std::any_of(task.touched.begin(), task.touched.end(),
                              [&](const std::string& token) { return declared.count(token) > 0; });
    if (task.failure.empty()) {
      ++result.held[task.kind];
    } else if (unseen) {
      result.unseen.push_back(where + ": " + task.failure);
    } else {
      result.failures.push_back(where + ": " + task.failure + "\n    " + task.fix->text);
    }
    if (!task.note.empty()) result.notes.push_back(where + ": " + task.note);
  }
  return result;
}

std::string check_patched_plan(const std::vector<FixPart>& parts, const OriginalGrammar& original,
                               const std::string& patched) {
  const FixSuggestion* plan = nullptr;
  for (const FixPart& part : parts) {
    if (part.state < 0 && !part.suggestions.empty()) plan = &part.suggestions.front();
  }
  if (plan == nullptr) return "no plan for the whole grammar in the output";
  std::string source = read_file(original.grammar);
  Model model = read_model(read_file(original.report));
  if (!model.ok) return "the report of the grammar cannot be read";
  std::string problem;
  std::pair<int, int> declared = {declared_expect(source, "%expect"),
                                  declared_expect(source, "%expect-rr")};
  GrammarEdit edit = edit_of(model, *plan, declared, problem);
  std::string by_hand = problem.empty() ? apply_edit(source, rules_of(model), edit, problem) : "";
  if (!problem.empty()) return problem;
  BisonRun hand = run_bison(original.folder / "plan-by-hand", by_hand);
  BisonRun run = run_bison(original.folder / "plan-patched", patched);
  if (run.status != 0)
    return "Bison fails on the patched grammar: " + first_line_with(run.log, "error");
  if (hand.status != 0)
    return "Bison fails on the plan made by hand: " + first_line_with(hand.log, "error");
  Model edited = read_model(run.report);
  if (!edited.ok) return "the report of the patched grammar cannot be read";
  std::set<Conflict> now = conflicts_of(edited);
  if (now != conflicts_of(read_model(hand.report)))
    return "the patched grammar has other conflicts than the plan made by hand";
  int gone = 0;
  if (!changed_actions(model, edited, gone).empty()) return "the patch changes a parser action";
  return check_left(now, *plan);
}

}  // namespace lrexplain::testing

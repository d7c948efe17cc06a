#include "confirm/trials.h"

#include <algorithm>
#include <mutex>
#include <regex>
#include <thread>
#include <utility>

#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"
#include "support/process.h"

namespace lrexplain {

namespace {

// "lhs: a b c", the same in every report of the grammar whatever its rule's number.
std::string rule_name(const Rule& rule) {
  std::string text = rule.lhs_name + ":";
  for (const std::string& symbol : rule.rhs_names) text += " " + symbol;
  return text;
}

// The state's items, sorted: "rule.dot|" each.
std::string state_key(const TrialModel& model, const ParserState& state) {
  std::vector<std::pair<std::string_view, int>> items;
  for (const Item& item : state.items) items.push_back({model.rules[item.rule], item.dot});
  std::sort(items.begin(), items.end());
  std::string key;
  for (const auto& [rule, dot] : items) {
    key += rule;
    key += "." + std::to_string(dot) + "|";
  }
  return key;
}

void add_conflicts(TrialModel& model) {
  const Automaton& automaton = model.automaton;
  for (std::size_t s = 0; s < automaton.states.size(); ++s) {
    for (const Action& lost : automaton.states[s].bracketed) {
      bool shift = action_of(automaton, static_cast<int>(s), lost.token).kind == ActionKind::kShift;
      model.conflicts.insert(
          {model.keys[s], model.symbols[lost.token], model.rules[lost.target], shift});
    }
  }
}

// Whether the action on the token in state `s` of `before` is the one in state `t` of `after`:
// the same kind, a shift to the state of the same items, a reduction by the same rule.
bool same_action(const TrialModel& before, int s, int before_token, const TrialModel& after, int t,
                 int after_token) {
  Action one = action_of(before.automaton, s, before_token);
  Action other = after_token == kNone ? Action{} : action_of(after.automaton, t, after_token);
  if (one.kind != other.kind) return false;
  switch (one.kind) {
    case ActionKind::kShift:
      return before.keys[one.target] == after.keys[other.target];
    case ActionKind::kReduce:
      return before.rules[one.target] == after.rules[other.target];
    case ActionKind::kAccept:
    case ActionKind::kError:
      break;
  }
  return true;
}

int symbol_in(const TrialModel& model, const std::string& name) {
  auto found = model.symbol_of.find(name);
  return found == model.symbol_of.end() ? kNone : found->second;
}

// The tokens that either state has an action on.
std::set<std::string> action_tokens(const TrialModel& before, int s, const TrialModel& after,
                                    int t) {
  std::set<std::string> tokens;
  for (const Action& action : before.automaton.states[s].actions)
    tokens.insert(before.symbols[action.token]);
  for (const Action& action : after.automaton.states[t].actions)
    tokens.insert(after.symbols[action.token]);
  return tokens;
}

void compare_state(const TrialModel& before, int s, const TrialModel& after, int t,
                   TrialDifference& difference) {
  for (const std::string& token : action_tokens(before, s, after, t)) {
    int one = symbol_in(before, token), other = symbol_in(after, token);
    bool same = one != kNone ? same_action(before, s, one, after, t, other)
                             : same_action(after, t, other, before, s, one);
    if (!same) difference.changed.push_back({s, token});
  }
}

// The directives that name where Bison writes its outputs, with their file name: a grammar's
// own absolute or climbing %output would otherwise have every edited copy's parser written over
// the user's file.
const std::regex& output_directive() {
  static const std::regex directive(R"((%output|%defines|%header|%file-prefix)\s*=?\s*"[^"\n]*")"
                                    R"(|%define\s+api\.location\.file\s+("[^"\n]*"|\{[^}\n]*\}))");
  return directive;
}

// The text with those directives blanked out byte for byte, so that every offset of an edit
// still points where it did; Bison then writes only into its own folder. Only the
// declarations, before the first %%, can hold them.
std::string without_output_names(std::string_view text) {
  std::string copy(text);
  std::size_t rules = copy.find("\n%%");
  auto end = rules == std::string::npos ? copy.end() : copy.begin() + static_cast<long>(rules);
  for (std::sregex_iterator at(copy.begin(), end, output_directive()), last; at != last; ++at) {
    for (long k = at->position(); k < at->position() + at->length(); ++k) {
      if (copy[static_cast<std::size_t>(k)] != '\n') copy[static_cast<std::size_t>(k)] = ' ';
    }
  }
  return copy;
}

// Drops all but the model's conflicts.
void keep_conflicts_only(TrialModel& model) {
  model.keys = {};
  model.state_of = {};
  model.rules = {};
  model.symbols = {};
  model.symbol_of = {};
  model.automaton = {};
}

}  // namespace

TrialModel trial_model(const Grammar& grammar, const Automaton& automaton) {
  TrialModel model;
  model.automaton = automaton;
  // A rule written twice gets its rank among its copies, so that the two stay apart.
  std::unordered_map<std::string, int> copies;
  for (const Rule& rule : grammar.rules) {
    std::string name = rule_name(rule);
    int copy = copies[name]++;
    model.rules.push_back(copy == 0 ? name : name + " #" + std::to_string(copy + 1));
  }
  for (const Symbol& symbol : grammar.symbols) {
    model.symbol_of.emplace(symbol.name, static_cast<int>(model.symbols.size()));
    model.symbols.push_back(symbol.name);
  }
  if (!automaton.usable) return model;
  // Canonical LR and IELR parsers split a state into copies with the same items: each copy is
  // named by its rank among them, in Bison's order of the states.
  std::unordered_map<std::string, int> state_copies;
  for (const ParserState& state : automaton.states) {
    std::string key = state_key(model, state);
    int copy = state_copies[key]++;
    if (copy > 0) key += "#" + std::to_string(copy + 1);
    model.state_of.emplace(key, static_cast<int>(model.keys.size()));
    model.keys.push_back(std::move(key));
  }
  model.ok = model.state_of.size() == model.keys.size();
  if (model.ok) add_conflicts(model);
  return model;
}

TrialModel trial_model_of_report(std::string_view report) {
  try {
    Grammar grammar;
    Automaton automaton;
    read_report_parser(report, grammar, automaton);
    return trial_model(grammar, automaton);
  } catch (const FatalError&) {
    return {};
  }
}

int trial_jobs() {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, kMaxTrialJobs);
}

std::vector<TrialResult> run_trials(const BisonProgram& bison, std::string_view text,
                                    const std::vector<EditTrial>& trials,
                                    const TrialSettings& settings) {
  auto deadline = std::chrono::steady_clock::now() + settings.bound;
  std::vector<TextRunRequest> requests;
  std::string base = without_output_names(text);
  for (const EditTrial& trial : trials) {
    TextRunRequest request{apply_edits(base, trial.edits), {}};
    if (!trial.needs_report) request.extra_args.push_back("-fsyntax-only");
    requests.push_back(std::move(request));
  }
  std::vector<TrialResult> results(trials.size());
  // Each call fills its own result: no two calls share one.
  run_bison_on_texts(bison, requests, settings.file_name, settings.jobs, deadline,
                     [&](std::size_t k, BisonRun& run) {
                       TrialResult& result = results[k];
                       result.status = run.status;
                       result.messages = std::move(run.messages);
                       if (trials[k].needs_report && run.wrote_report)
                         result.model = trial_model_of_report(run.report);
                       if (settings.before != nullptr && result.model.ok)
                         result.difference = compare_models(*settings.before, result.model);
                       if (settings.before != nullptr) keep_conflicts_only(result.model);
                       if (trials[k].keep_report && run.wrote_report)
                         result.report = std::move(run.report);
                       result.ran = true;
                     });
  return results;
}

TrialDifference compare_models(const TrialModel& before, const TrialModel& after) {
  TrialDifference difference;
  std::set_difference(before.conflicts.begin(), before.conflicts.end(), after.conflicts.begin(),
                      after.conflicts.end(), std::back_inserter(difference.gone));
  std::set_difference(after.conflicts.begin(), after.conflicts.end(), before.conflicts.begin(),
                      before.conflicts.end(), std::back_inserter(difference.added));
  for (std::size_t s = 0; s < before.keys.size(); ++s) {
    auto found = after.state_of.find(before.keys[s]);
    if (found == after.state_of.end()) {
      difference.states_gone.push_back(static_cast<int>(s));
    } else {
      compare_state(before, static_cast<int>(s), after, found->second, difference);
    }
  }
  return difference;
}

}  // namespace lrexplain

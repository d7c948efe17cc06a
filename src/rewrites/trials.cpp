#include "rewrites/trials.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "confirm/trials.h"
#include "fixes/effect.h"
#include "relations/nullable.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"

namespace lrexplain {

namespace {

// One run of Bison on a rewritten grammar: a run that does not end by then is stopped, and its
// rewrite not shown.
constexpr std::chrono::seconds kRewriteTrialBound{60};

std::string kernel_text(const Grammar& grammar, const ParserState& state) {
  std::vector<std::string> items;
  for (const Item& item : state.items) {
    if (item.dot > 0 || grammar.rules[item.rule].number == 0)
      items.push_back(rule_text(grammar, item.rule, item.dot));
  }
  std::sort(items.begin(), items.end());
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

std::string first_error(const std::string& messages) {
  std::size_t at = messages.find(": error: ");
  if (at == std::string::npos) return messages.substr(0, messages.find('\n'));
  std::size_t start = messages.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return messages.substr(start, messages.find('\n', at) - start);
}

}  // namespace

std::string conflict_key(const Grammar& grammar, const ParserState& state, int token, int rule) {
  return kernel_text(grammar, state) + grammar.symbols[token].name + "\n" +
         rule_text(grammar, rule);
}

RewriteTrial conflicts_of_report(const std::string& report) {
  RewriteTrial result;
  Grammar grammar;
  Automaton automaton;
  read_report_parser(report, grammar, automaton);
  find_epsilons(grammar);
  if (!automaton.usable) return result;
  for (const ParserState& state : automaton.states) {
    for (const Action& lost : state.bracketed) {
      result.conflicts.insert(conflict_key(grammar, state, lost.token, lost.target));
    }
  }
  ConflictCensus census = take_census(grammar, automaton);
  result.total_sr = census.total_sr;
  result.total_rr = census.total_rr;
  result.ok = true;
  return result;
}

RewriteTrial run_trial(const BisonProgram& bison, const std::string& text,
                       const std::string& name) {
  // The copy goes into Bison's own folder under the file's own name, which its messages show;
  // the grammar's own output files are left out of it, as for every edited copy.
  std::string file_name = name.substr(name.find_last_of('/') + 1);
  TrialSettings settings;
  settings.bound = kRewriteTrialBound;
  if (!file_name.empty()) settings.file_name = file_name;
  EditTrial trial;
  trial.keep_report = true;
  TrialResult run = std::move(run_trials(bison, text, {trial}, settings).front());
  bool counts_differ = run.status != 0 && only_expect_mismatch(run.messages);
  if (!run.ran || (run.status != 0 && !counts_differ) || run.report.empty()) {
    RewriteTrial failed;
    failed.error = run.ran ? first_error(run.messages) : "not run within the time bound";
    return failed;
  }
  return conflicts_of_report(run.report);
}

}  // namespace lrexplain

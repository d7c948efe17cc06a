#include "rewrites/trials.h"

#include <algorithm>
#include <vector>

#include "fixes/effect.h"
#include "relations/nullable.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"

namespace lrexplain {

namespace {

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

TrialResult conflicts_of_report(const std::string& report) {
  TrialResult result;
  Layout layout = detect_layout(report);
  ReportText text{report};
  Grammar grammar;
  read_grammar(grammar, layout, text);
  find_epsilons(grammar);
  std::vector<StateLine> section = read_state_lines(layout, text);
  Automaton automaton;
  read_automaton(grammar, layout, section, automaton);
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

TrialResult run_trial(const BisonProgram& bison, const std::string& text, const std::string& name) {
  // The copy goes into Bison's own folder under the file's own name, which its messages show.
  std::string file_name = name.substr(name.find_last_of('/') + 1);
  BisonRun run = run_bison_on_text(bison, text, file_name.empty() ? "grammar.y" : file_name);
  bool counts_differ = run.status != 0 && only_expect_mismatch(run.messages);
  if ((run.status != 0 && !counts_differ) || !run.wrote_report) {
    TrialResult failed;
    failed.error = first_error(run.messages);
    return failed;
  }
  return conflicts_of_report(run.report);
}

}  // namespace lrexplain

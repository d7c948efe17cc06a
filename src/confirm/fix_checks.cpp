#include "confirm/fix_checks.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "confirm/trials.h"
#include "patch/patch.h"

namespace lrexplain {

namespace {

// The checks may take this many times the grammar's own Bison run, all runs together: with
// several runs at a time that is room for many more edits (on the corpus's real grammars the
// checks take at most 6 times one run), and it keeps a run that would take longer within a
// small multiple of one Bison run.
constexpr int kBoundPerBisonRun = 16;
// Starting Bison and reading its report take some milliseconds whatever the grammar, and more
// on a loaded machine: a tiny grammar's bound would otherwise leave out fixes by chance.
constexpr std::chrono::milliseconds kLeastBound{1000};

enum class ClaimKind { kPrecedence, kExpect, kRewrite };

// One fix, the trial of its edit, and where its mark goes.
struct Claim {
  ClaimKind kind = ClaimKind::kPrecedence;
  int trial = kNone;
  BisonCheck* check = nullptr;
  const EditEffect* effect = nullptr;  // a precedence edit's, or the plan's
  int rule = kNone;                    // the rule that a rewrite deletes
};

// The distinct edits, each tried once, and the fixes that they stand for.
struct Plan {
  std::vector<EditTrial> trials;
  std::unordered_map<std::string, int> trial_of;  // the edits written out -> index in trials
  std::vector<Claim> claims;
};

std::string key_of(const EditTrial& trial) {
  std::string key = trial.needs_report ? "r" : "s";
  for (const TextEdit& edit : trial.edits)
    key += "|" + std::to_string(edit.from) + "-" + std::to_string(edit.to) + ":" + edit.text;
  return key;
}

// A fix whose edit cannot be made has no trial, and stays unconfirmed.
void add_claim(Plan& plan, std::vector<TextEdit> edits, bool needs_report, Claim claim) {
  if (!edits.empty()) {
    EditTrial trial{std::move(edits), needs_report};
    auto [at, added] = plan.trial_of.emplace(key_of(trial), static_cast<int>(plan.trials.size()));
    if (added) plan.trials.push_back(std::move(trial));
    claim.trial = at->second;
  }
  *claim.check = BisonCheck::kRefused;
  plan.claims.push_back(claim);
}

struct Sources {
  const FixTable& table;
  const Automaton& automaton;
  const GrammarFile& file;
  const RuleLocations& locations;
  const std::string& text;
  const CheckedConflict& wanted;
};

bool is_wanted(const Sources& sources, int state, int token) {
  return !sources.wanted || sources.wanted(state, token);
}

void add_precedence_claims(Plan& plan, const Sources& sources, FixTable& table) {
  for (auto& [spot, by_rule] : table.shift_reduce) {
    if (!is_wanted(sources, spot.first, spot.second)) continue;
    for (auto& [rule, fixes] : by_rule) {
      for (PrecedenceFix& fix : fixes.precedence) {
        add_claim(plan,
                  precedence_fix_edits(table, fix, sources.file, sources.locations, sources.text),
                  true, {ClaimKind::kPrecedence, kNone, &fix.check, &fix.effect, kNone});
      }
    }
  }
}

// The rule-level %expect of every shift/reduce conflict, and of every reduce/reduce conflict
// of a GLR parser (a deterministic one takes no such count).
void add_expect_claims(Plan& plan, const Sources& sources, FixTable& table) {
  std::set<std::pair<int, int>> pairs;
  for (const auto& [spot, by_rule] : table.shift_reduce) {
    if (!is_wanted(sources, spot.first, spot.second)) continue;
    for (const auto& [rule, fixes] : by_rule) pairs.insert({rule, kNone});
  }
  if (sources.file.glr) {
    for (std::size_t s = 0; s < sources.automaton.states.size(); ++s) {
      for (const Action& lost : sources.automaton.states[s].bracketed) {
        if (!is_wanted(sources, static_cast<int>(s), lost.token)) continue;
        Action won = action_of(sources.automaton, static_cast<int>(s), lost.token);
        if (won.kind == ActionKind::kReduce) pairs.insert({lost.target, won.target});
      }
    }
  }
  for (const auto& [lost, won] : pairs) {
    BisonCheck& check = table.expect_checks[{lost, won}];
    add_claim(plan, expect_edits(table, lost, won, sources.file, sources.locations), false,
              {ClaimKind::kExpect, kNone, &check, nullptr, kNone});
  }
}

void add_rewrite_claims(Plan& plan, const Sources& sources, FixTable& table) {
  table.rewrite_checks.assign(table.derived_by.size(), BisonCheck::kUnchecked);
  for (int rule = 0; rule < static_cast<int>(table.derived_by.size()); ++rule) {
    if (table.derived_by[rule] == kNone ||
        table.census.rule_sr[rule] + table.census.rule_rr[rule] == 0)
      continue;
    add_claim(plan,
              deletion_edits(*table.grammar, rule, sources.file, sources.locations, sources.text),
              true, {ClaimKind::kRewrite, kNone, &table.rewrite_checks[rule], nullptr, rule});
  }
}

// The edit resolves the conflicts it names (those of its states and tokens with a shift, and
// all of the states it leaves unreachable) and no other, adds none, and changes the actions it
// names and no other.
bool precedence_holds(const TrialModel& before, const EditEffect& effect,
                      const TrialResult& result) {
  if (!result.ran || result.status != 0 || !result.model.ok) return false;
  const TrialDifference& difference = result.difference;
  std::set<std::pair<std::string, std::string>> said;  // state items, token
  for (const Spot& spot : effect.resolved)
    said.insert({before.keys[spot.state], before.symbols[spot.token]});
  std::set<std::string> dropped;
  for (int state : effect.unreachable) {
    dropped.insert(before.keys[state]);
    if (!std::binary_search(difference.states_gone.begin(), difference.states_gone.end(), state))
      return false;
  }
  std::vector<TrialConflict> wanted;
  for (const TrialConflict& conflict : before.conflicts) {
    if ((conflict.shift && said.count({conflict.state, conflict.token}) > 0) ||
        dropped.count(conflict.state) > 0) {
      wanted.push_back(conflict);
    }
  }
  std::vector<ActionSpot> changed;
  for (const Spot& spot : effect.changed)
    changed.push_back({spot.state, before.symbols[spot.token]});
  std::sort(changed.begin(), changed.end());
  return difference.gone == wanted && difference.added.empty() &&
         static_cast<int>(wanted.size()) == effect.resolved_count && difference.changed == changed;
}

bool has_line_with(const std::string& messages, std::string_view first, std::string_view then) {
  for (std::size_t start = 0; start < messages.size();) {
    std::size_t end = messages.find('\n', start);
    if (end == std::string::npos) end = messages.size();
    std::string_view line(messages.data() + start, end - start);
    std::size_t at = line.find(first);
    if (at != std::string_view::npos && line.find(then, at) != std::string_view::npos) return true;
    start = end + 1;
  }
  return false;
}

// Bison takes the counts quietly; beside reduce/reduce conflicts of a deterministic parser,
// which no declaration quiets, its one complaint is their count.
bool expect_holds(const FixTable& table, const TrialResult& result) {
  if (!result.ran) return false;
  bool rr_stay = table.census.total_rr > 0 && !(table.file != nullptr && table.file->glr);
  if (!rr_stay) {
    return result.status == 0 && !has_line_with(result.messages, "[-Wconflicts-", "");
  }
  return result.status != 0 && only_expect_mismatch(result.messages) &&
         has_line_with(result.messages, "error: ", "reduce/reduce conflicts") &&
         !has_line_with(result.messages, "error: ", "shift/reduce conflicts");
}

// Bison takes the grammar without the rule (its %expect counts aside, which the rewrite leaves
// to the user), with no more conflicts than before less those of the rule.
bool rewrite_holds(const TrialModel& before, int rule, const TrialResult& result) {
  if (!result.ran || !result.model.ok) return false;
  if (result.status != 0 && !only_expect_mismatch(result.messages)) return false;
  std::size_t own = 0;
  for (const TrialConflict& conflict : before.conflicts)
    own += conflict.lost_rule == before.rules[rule];
  return result.model.conflicts.size() + own <= before.conflicts.size();
}

bool holds(const Claim& claim, const TrialModel& before, const FixTable& table,
           const TrialResult& result) {
  switch (claim.kind) {
    case ClaimKind::kPrecedence:
      return precedence_holds(before, *claim.effect, result);
    case ClaimKind::kExpect:
      return expect_holds(table, result);
    case ClaimKind::kRewrite:
      return rewrite_holds(before, claim.rule, result);
  }
  return false;
}

double seconds_of(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

std::chrono::milliseconds check_bound(std::chrono::milliseconds bison_run) {
  return std::max(kLeastBound, bison_run * kBoundPerBisonRun);
}

FixCheckFigures check_fixes(FixTable& table, const Automaton& automaton, const GrammarFile& file,
                            const RuleLocations& locations, const std::string& text,
                            const BisonProgram& bison, const std::string& file_name,
                            std::chrono::milliseconds bound, CheckScope scope,
                            const CheckedConflict& wanted) {
  FixCheckFigures figures;
  figures.bound_seconds = seconds_of(bound);
  table.checked_by = "Bison" + (bison.version.empty() ? std::string() : " " + bison.version);
  if (!table.usable) return figures;
  Sources sources{table, automaton, file, locations, text, wanted};
  Plan plan;
  if (!table.plan.effect.resolved.empty()) {
    add_claim(plan, plan_edits(table, file, locations, text), true,
              {ClaimKind::kPrecedence, kNone, &table.plan.check, &table.plan.effect, kNone});
  }
  if (scope == CheckScope::kAll) {
    add_precedence_claims(plan, sources, table);
    add_expect_claims(plan, sources, table);
    add_rewrite_claims(plan, sources, table);
  }
  TrialModel before = trial_model(*table.grammar, automaton);
  auto start = std::chrono::steady_clock::now();
  std::vector<TrialResult> results =
      run_trials(bison, text, plan.trials, {trial_jobs(), bound, file_name, &before});
  figures.seconds = seconds_of(std::chrono::steady_clock::now() - start);
  figures.edits = static_cast<int>(plan.trials.size());
  for (const TrialResult& result : results) figures.ran += result.ran;
  for (const Claim& claim : plan.claims) {
    ++figures.fixes;
    bool ran = claim.trial != kNone && results[claim.trial].ran;
    if (ran && before.ok && holds(claim, before, table, results[claim.trial])) {
      *claim.check = BisonCheck::kConfirmed;
      ++figures.confirmed;
    } else if (claim.trial != kNone && !ran) {
      ++figures.not_tried;
    }
  }
  return figures;
}

}  // namespace lrexplain

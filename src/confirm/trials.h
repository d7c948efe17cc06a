// confirm/trials.h: Bison run on edited copies of the grammar file, to see what each edit does.
// Reads the grammar file's text and a list of distinct edits (any TextEdits: precedence lines,
// %prec, %expect, deleted alternatives); runs Bison on each edited text, several at a time
// within a time bound, and reads each report with lrexplain's own readers into a model whose
// states are named by their items, so that two reports compare though Bison numbers their
// states and rules otherwise.
#pragma once

#include <chrono>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automaton/automaton.h"
#include "bison/runner.h"
#include "patch/patch.h"
#include "report/grammar.h"

namespace lrexplain {

// One conflict as any report of the grammar names it: the items of its state ("lhs: rhs.dot|"
// with each rule written out, sorted), the token, the rule whose reduction lost, and whether a
// shift won (else another reduction did). Copies that the text alone does not tell apart (a
// rule written twice, the states of one item set in a canonical LR or IELR parser) get their
// rank among them, "#2" on.
struct TrialConflict {
  std::string state;
  std::string token;
  std::string lost_rule;
  bool shift = false;
  auto operator<=>(const TrialConflict&) const = default;
};

// A report's parser with its states named by their items.
struct TrialModel {
  bool ok = false;                // the report was read, its parser usable, its states distinct
  std::vector<std::string> keys;  // by state number: the state's name
  std::unordered_map<std::string, int> state_of;
  std::vector<std::string> rules;    // by rule index: "lhs: rhs ..."
  std::vector<std::string> symbols;  // by symbol number: its name
  std::unordered_map<std::string, int> symbol_of;
  Automaton automaton;
  std::set<TrialConflict> conflicts;
};

// The model of a report already read.
TrialModel trial_model(const Grammar& grammar, const Automaton& automaton);

// The model of a report's text; not ok when it cannot be read.
TrialModel trial_model_of_report(std::string_view report);

// One edit to try, and whether its run needs the report (a run without one, -fsyntax-only,
// still counts the conflicts against every %expect, in a fraction of the time).
struct EditTrial {
  std::vector<TextEdit> edits;  // sorted, not overlapping, as apply_edits takes them
  bool needs_report = true;
  bool keep_report = false;  // the result holds the report's text too
};

// A parser's action changed on the token in the state (numbered as in the model before).
struct ActionSpot {
  int state = kNone;
  std::string token;
  auto operator<=>(const ActionSpot&) const = default;
};

// What an edit did, from the models before and after it.
struct TrialDifference {
  std::vector<TrialConflict> gone;   // conflicts before and not after
  std::vector<TrialConflict> added;  // conflicts after and not before
  std::vector<ActionSpot> changed;   // in the states of both, by state then token
  std::vector<int> states_gone;      // states before whose items no state after has
};

struct TrialResult {
  bool ran = false;  // false when the time bound came before Bison ended
  int status = -1;   // Bison's exit status
  std::string messages;
  // From the report, where the trial needs one and Bison wrote it. With a model before in the
  // settings, only `ok` and `conflicts` are kept: `difference` says the rest.
  TrialModel model;
  TrialDifference difference;  // against the settings' model before, when it is given
  std::string report;          // the report's text, where the trial keeps it
};

struct TrialSettings {
  int jobs = 1;                         // Bison runs at a time
  std::chrono::milliseconds bound{0};   // for all the runs together, from the call
  std::string file_name = "grammar.y";  // the grammar's name in Bison's messages
  // The unedited grammar's model: each result is compared with it as it comes, so that no more
  // than one model per run is held at a time (a large grammar's model is large).
  const TrialModel* before = nullptr;
};

// At most this many Bison runs at a time: more only add to the machine's load.
constexpr int kMaxTrialJobs = 8;

// min(the machine's threads, kMaxTrialJobs), at least 1.
int trial_jobs();

// Runs Bison on the text with each trial's edits made, one result per trial in its order. The
// grammar's own %output, %defines, %header, %file-prefix and api.location.file are left out of
// every copy, so that Bison writes nothing outside its private folder.
std::vector<TrialResult> run_trials(const BisonProgram& bison, std::string_view text,
                                    const std::vector<EditTrial>& trials,
                                    const TrialSettings& settings);

// The conflicts gone and new, the actions changed in the states of both, and the states gone.
// Usable for any edit: a deleted rule's items name no state after, so its states are gone.
TrialDifference compare_models(const TrialModel& before, const TrialModel& after);

}  // namespace lrexplain

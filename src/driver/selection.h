// driver/selection.h: the conflicts a run is asked to cover (--state, --token, --id). Reads the
// option arguments and each Conflict as the scan hands it over; records which of the values
// asked for matched, so that a value that matched no conflict can be named at the end.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict.h"
#include "formats/record.h"
#include "report/grammar.h"

namespace lrexplain {

// The values of the options, in the order given. A conflict is selected when it matches one
// value of each option given: the values of one option are alternatives, the options narrow.
struct Selection {
  std::vector<int> states;          // --state N[,M...]
  std::vector<std::string> tokens;  // --token T, as the report spells T
  std::vector<std::string> ids;     // --id ID, as --format=json writes it
  bool active() const { return !states.empty() || !tokens.empty() || !ids.empty(); }
};

// Adds the state numbers of one --state argument ("83" or "12,83"); fatal on anything else.
void add_states(Selection& selection, const char* argument);

// What a run's selection has seen: the ids numbered over every conflict, so that a conflict
// keeps the id of a whole run, and the values that matched.
struct SelectionMatches {
  IdNumbering numbering;
  std::vector<char> state_matched, token_matched, id_matched;
  int selected = 0;
  int seen = 0;
};

// Whether the conflict is selected; marks the values it matches. Builds the conflict's record
// for its id only when ids are asked for.
bool select_conflict(const Selection& selection, const Grammar& grammar, const Conflict& conflict,
                     SelectionMatches& matches);

// Ends the run when a value matched no conflict, naming each such value, or when no conflict
// matched the values together.
void check_selection(const Selection& selection, const SelectionMatches& matches);

}  // namespace lrexplain

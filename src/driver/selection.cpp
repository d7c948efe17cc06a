/*
 * Turns the conflict options into a filter and a final check on it. add_states fills the selection
 * before the scan; select_conflict then tests one conflict per call and collects marks in a
 * SelectionMatches shared by the whole run. check_selection reads those marks, so it belongs after
 * the last conflict: called earlier, it could report a value whose conflict is still to come.
 */
#include "driver/selection.h"

#include <algorithm>
#include <cstdlib>

#include "support/process.h"

namespace lrexplain {

namespace {

// Marks the values equal to `value`; true when there are none to match or one did.
template <typename T>
bool match_values(const std::vector<T>& values, const T& value, std::vector<char>& matched) {
  // Marks from earlier conflicts survive, since resize only adds zeros when the list first grows.
  matched.resize(values.size(), 0);
  bool any = values.empty();
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (values[k] != value) continue;
    // The loop goes on after a match, so a value given twice is marked in both places.
    matched[k] = 1;
    any = true;
  }
  return any;
}

// "--state 999, --token X": each value that matched no conflict.
template <typename T, typename Text>
void add_unmatched(std::string& text, const char* option, const std::vector<T>& values,
                   const std::vector<char>& matched, Text text_of) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    // A list shorter than the values counts as unmarked: it is still empty when no conflict was
    // seen.
    if (k < matched.size() && matched[k] != 0) continue;
    text += (text.empty() ? "" : ", ") + std::string(option) + " " + text_of(values[k]);
  }
}

std::string selection_text(const Selection& selection) {
  std::string text;
  // With no marks, add_unmatched lists every value given.
  const std::vector<char> none;
  auto as_is = [](const std::string& value) { return value; };
  add_unmatched(text, "--state", selection.states, none,
                [](int state) { return std::to_string(state); });
  add_unmatched(text, "--token", selection.tokens, none, as_is);
  add_unmatched(text, "--id", selection.ids, none, as_is);
  return text;
}

}  // namespace

void add_states(Selection& selection, const char* argument) {
  const char* from = argument;
  for (;;) {
    char* end = nullptr;
    long state = std::strtol(from, &end, 10);
    // strtol would skip blanks and take a sign, so the first character must itself be a digit;
    // "12," fails here on its empty second number.
    bool digits = end != from && *from >= '0' && *from <= '9';
    if (!digits || state > 2147483647L || (*end != ',' && *end != '\0')) {
      fatal(
          "lrexplain: --state takes state numbers separated by commas, not '%s'\nTry "
          "'lrexplain --help'.\n",
          argument);
    }
    selection.states.push_back(static_cast<int>(state));
    if (*end == '\0') return;
    from = end + 1;
  }
}

bool select_conflict(const Selection& selection, const Grammar& grammar, const Conflict& conflict,
                     SelectionMatches& matches) {
  ++matches.seen;
  // Every option's values are matched, also after one failed, so that each value that matches
  // some conflict is known as matched.
  bool state = match_values(selection.states, conflict.state, matches.state_matched);
  bool token = match_values(selection.tokens, conflict.token_name, matches.token_matched);
  bool id = true;
  if (!selection.ids.empty()) {
    // Numbered even when state or token already failed, because skipping a conflict could shift
    // later ids.
    ConflictRecord record = make_record(grammar, nullptr, conflict);
    number_id(matches.numbering, record);
    id = match_values(selection.ids, record.id, matches.id_matched);
  }
  bool selected = state && token && id;
  matches.selected += selected ? 1 : 0;
  return selected;
}

void check_selection(const Selection& selection, const SelectionMatches& matches) {
  if (!selection.active()) return;
  std::string unmatched;
  auto as_is = [](const std::string& value) { return value; };
  add_unmatched(unmatched, "--state", selection.states, matches.state_matched,
                [](int state) { return std::to_string(state); });
  add_unmatched(unmatched, "--token", selection.tokens, matches.token_matched, as_is);
  add_unmatched(unmatched, "--id", selection.ids, matches.id_matched, as_is);
  if (!unmatched.empty()) fatal("lrexplain: no conflict matches %s\n", unmatched.c_str());
  // Each value matched some conflict, but none matched all options: say, state 4 on one and token
  // X on another.
  if (matches.selected == 0) {
    fatal("lrexplain: no conflict matches %s together\n", selection_text(selection).c_str());
  }
}

}  // namespace lrexplain

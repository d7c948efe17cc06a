/*
 * Gathers the state numbers that the report announces as having conflicts, then holds them against
 * the states a scan really opened and those in which it found conflicts. The two halves are
 * separate calls, because the comparison needs the results of that scan.
 */
#include "report/conflict_list.h"

#include <algorithm>
#include <string>

#include "report/fields.h"
#include "support/process.h"

namespace lrexplain {

namespace {

// "State N contains ..." or "State N conflicts: ...": N, else kNone.
int listed_state(const std::string& line) {
  if (!starts_with(line, "State ")) return kNone;
  // In "State 27 contains ..." the digits start at 6 and end at 8, so the rest begins with "
  // contains ". An end of 6 means no digit follows "State ".
  std::size_t digits_end = line.find_first_not_of("0123456789", 6);
  if (digits_end == 6 || digits_end == std::string::npos) return kNone;
  std::string rest = line.substr(digits_end);
  if (!starts_with(rest, " contains ") && !starts_with(rest, " conflicts: ")) return kNone;
  int number = kNone;
  // The scan stops at the first byte after the digits, so the number need not be cut out first.
  scan_int(line.c_str() + 6, number);
  return number;
}

}  // namespace

std::vector<int> read_listed_conflict_states(std::string_view text) {
  std::vector<int> states;
  ReportText report{text};
  std::string line;
  while (read_whole_line(report, line)) {
    kill_lf(line);
    if (line == "Grammar") break;
    int state = listed_state(line);
    if (state != kNone) states.push_back(state);
  }
  return states;
}

void check_listed_states(const std::vector<int>& listed, std::vector<int> opened,
                         std::vector<int> with_conflicts) {
  // The binary searches below need sorted input; both vectors are copies, so the caller's order is
  // kept.
  std::sort(opened.begin(), opened.end());
  std::sort(with_conflicts.begin(), with_conflicts.end());
  for (int state : listed) {
    if (!std::binary_search(opened.begin(), opened.end(), state)) {
      fatal("The report ends before state %d, which it lists with conflicts; is it cut short?\n",
            state);
    }
    // Tested second, so a state that was never opened gets the message about the report's end
    // instead.
    if (!std::binary_search(with_conflicts.begin(), with_conflicts.end(), state)) {
      fatal(
          "State %d is listed with conflicts, but none were found in it; is the report cut short "
          "or damaged?\n",
          state);
    }
  }
}

}  // namespace lrexplain

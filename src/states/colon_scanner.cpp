#include "states/colon_scanner.h"

#include "report/items.h"
#include "report/names.h"
#include "states/actions.h"

namespace lrexplain {

namespace {

// "state N" or "State N", N one or more digits and nothing else.
bool is_state_line(const std::string& line, int& number) {
  if (!starts_with(line, "state ") && !starts_with(line, "State ")) return false;
  if (line.size() == 6 || line.find_first_not_of("0123456789", 6) != std::string::npos) {
    return false;
  }
  return scan_int(line.c_str() + 6, number);
}

bool is_counterexample(const std::string& line) {
  return starts_with(line, "    shift/reduce conflict on") ||
         starts_with(line, "    reduce/reduce conflict on");
}

// "    TOKEN  shift, and go to state N", "    TOKEN  reduce using rule N (X)" or the same in
// square brackets, or "    X  go to state N"; every other line is passed over.
void read_action_line(StateScan& scan, const std::string& line) {
  if (line.size() <= 4 || line.compare(0, 4, "    ") != 0 || is_blank(line[4])) return;
  std::size_t cursor = 4;
  std::string token = read_name(line, cursor);
  if (cursor >= line.size() || !is_blank(line[cursor])) return;
  skip_blanks(line, cursor);
  std::string action = line.substr(cursor);
  if (starts_with(action, "shift, and go to state")) {
    record_shift(scan, token);
    return;
  }
  if (starts_with(action, "go to state")) {
    record_goto(scan, token);
    return;
  }
  bool bracketed = starts_with(action, "[reduce using rule");
  if (!bracketed && !starts_with(action, "reduce using rule")) return;
  std::size_t phrase = cursor + (bracketed ? 1 : 0);
  ReduceAction reduce;
  reduce.nonterm = get_reduce_nonterm(line, phrase);
  reduce.ruleno = get_reduce_ruleno(line, phrase);
  record_reduce(scan, token, reduce, bracketed);
}

// Where a line of a state belongs: the line after the state line, the item block, the
// actions, or a counterexample block that runs to the next state.
enum class Region { kOutside, kAfterStateLine, kItems, kActions, kCounterexample };

}  // namespace

void scan_colon_state_section(StateScan& scan, ReportText& report) {
  Region region = Region::kOutside;
  std::string line;
  while (read_whole_line(report, line)) {
    kill_lf(line);
    int number = 0;
    if (is_state_line(line, number)) {
      open_state(scan, number);
      region = Region::kAfterStateLine;
    } else if (region == Region::kAfterStateLine) {
      region = Region::kItems;
    } else if (region == Region::kItems) {
      if (line.empty()) {
        region = Region::kActions;
      } else {
        parse_colon_item_line(scan.grammar, line, scan.items);
      }
    } else if (region == Region::kActions) {
      if (is_counterexample(line)) {
        region = Region::kCounterexample;
      } else {
        read_action_line(scan, line);
      }
    }
  }
}

}  // namespace lrexplain

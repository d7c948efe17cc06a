/*
 * Feeds the state recording line by line, judging each line by the phrases it contains and keeping
 * no position within a state. A state line is finished at once, while any other line is tested as
 * an item, as a shift or goto, and as a reduce in turn.
 */
#include "states/arrow_scanner.h"

#include "report/items.h"
#include "states/actions.h"

namespace lrexplain {

namespace {

const char kReducePhrase[] = "reduce using rule";

// The number of a state line, scanned from its seventh character; 0 when there is none.
int state_number(const std::string& line) {
  int number = 0;
  // In "state 12" the digits start at offset 6; the size check keeps the pointer inside a shorter
  // line.
  if (line.size() > 6) scan_int(line.c_str() + 6, number);
  return number;
}

// The first word of an action line, as a "%s" scan reads it.
std::string first_word(const std::string& line) {
  std::size_t cursor = 0;
  std::string word;
  read_field(line, cursor, word);
  if (word.empty()) fatal("Unexpected error scanning shift token in [%s]\n", line.c_str());
  return word;
}

void read_reduce_line(StateScan& scan, const std::string& line) {
  std::size_t phrase = line.find(kReducePhrase);
  ReduceAction reduce;
  reduce.nonterm = get_reduce_nonterm(line);
  reduce.ruleno = get_reduce_ruleno(line);
  // Only a bracket directly before the phrase counts, as in "[reduce using rule 3 (exp)]".
  bool bracketed = phrase > 0 && line[phrase - 1] == '[';
  record_reduce(scan, first_word(line), reduce, bracketed);
}

void scan_line(StateScan& scan, const std::string& line) {
  if (starts_with(line, "state")) {
    open_state(scan, state_number(line));
    return;
  }
  if (line.find(" -> ") != std::string::npos) parse_arrow_item_line(scan.grammar, line, scan.items);
  // The shift phrase also contains "go to state", so it must be tested first or each shift would
  // be recorded as a goto.
  if (line.find("shift, and go to state") != std::string::npos) {
    record_shift(scan, first_word(line));
  } else if (line.find("go to state") != std::string::npos) {
    record_goto(scan, first_word(line));
  }
  if (line.find(kReducePhrase) != std::string::npos) read_reduce_line(scan, line);
}

}  // namespace

void scan_arrow_state_section(StateScan& scan, ReportText& report) {
  std::string line;
  while (read_line(report, line)) {
    kill_lf(line);
    scan_line(scan, line);
  }
}

}  // namespace lrexplain

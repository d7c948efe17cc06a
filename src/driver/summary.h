// driver/summary.h: the summary's lines of one state, kept until the state's last conflict is
// known and then printed with one line for the conflicts that differ only in their token: the
// same kind, ways, verdict and fix. Reads the lines as the dispatch wrote them for one token;
// writes to the out sink.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"

namespace lrexplain {

// "state 4: reduce/reduce on [';']: rule 13 (w) or ...", cut around its token.
struct SummaryLine {
  int state = kNone;
  std::string head;   // "state 4: reduce/reduce on "
  std::string token;  // as the report spells it
  std::string tail;   // ": rule 13 (w) or rule 12 (v); the parser reduces using rule 12; ..."
};

// The line cut around "[token]", which follows the first " on ".
SummaryLine summary_line(int state, const std::string& token, const std::string& line);

// Prints the kept lines in the order of their first token: one line for those with the same
// tail, "[a], [b] (2 tokens)" in place of the token, and the lines of a single token as they
// are. Empties `kept`.
void print_summary_lines(std::vector<SummaryLine>& kept);

}  // namespace lrexplain

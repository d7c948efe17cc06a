// explain/trials.h: the alignments of two rules that the reduce/reduce explanation tries, and
// the test whether a token can come next after a position of a rule.
#pragma once

#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// One alignment of two rules: corresponding positions and where their scans for the token end.
struct Trial {
  int pos1;
  int pos2;
  int scan_end1;  // first position after pos1 whose symbol is not nullable, or nrhs
  int scan_end2;
  int anchored;  // 1 when the symbols at pos1 and pos2 are both not nullable
};

int max_nrhs(const Grammar& grammar);

// Every alignment of the two rules, by pos1 + pos2 and then pos1 ascending. The list holds as
// many trials as there are.
void build_trials_vector(const Grammar& grammar, const Rule& first, const Rule& second,
                         std::vector<Trial>& trials);

// > 0: the token is or starts the symbol at position (value - 1), the first in first .. last.
// < 0: first is past the rule's end and the token follows the rule's left-hand side; minus
//      the witness rule's number when that is 1 or more, else -1.
// 0: neither.
int check_token_match(const Grammar& grammar, const Relations& relations, const Rule& rule,
                      int token, int first, int last);

}  // namespace lrexplain

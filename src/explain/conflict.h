// explain/conflict.h: what the state scanner hands to the explainers for one conflict: where it
// is, the token, and the two actions as the report names them. The nonterminals and the rule
// numbers stay as the report wrote them: the explainers look them up only when they come to
// print them, so a name or rule the tables lack ends the run where it always has.
#pragma once

#include <string>
#include <vector>

#include "report/items.h"

namespace lrexplain {

// A reduce as an action line writes it: "reduce using rule N (nonterm)".
struct ReduceAction {
  int ruleno = 0;
  std::string nonterm;
};

enum class ConflictKind { kShiftReduce, kReduceReduce };

struct Conflict {
  ConflictKind kind = ConflictKind::kShiftReduce;
  int state = kNone;       // the state number as the report prints it
  int state_line = 0;      // the report's line of the state's first line, from 1
  int token = kNone;       // symbol number
  std::string token_name;  // as the action line spells it
  ReduceAction reduce;     // the bracketed reduce, the action the conflict was resolved against
  ReduceAction recorded;   // reduce/reduce: the reduce recorded first for the token
  std::vector<StateItem> items;  // shift/reduce: the state's items, which hold the shifts
};

}  // namespace lrexplain

// states/actions.h: the action recording that the state scanners of every layout share. Keeps
// each state's items and the action of each token, and hands a conflict over as soon as its
// bracketed reduce line is read. Also the two readers of a "reduce using rule N (X)" phrase.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict.h"
#include "relations/tables.h"
#include "report/grammar.h"
#include "report/items.h"
#include "states/conflicts.h"

namespace lrexplain {

enum class ActionType { kEmpty, kShift, kReduce };

// The action recorded for one symbol in the current state.
struct ActionSlot {
  ActionType type = ActionType::kEmpty;
  ReduceAction reduce;  // for kReduce
  bool go_to = false;   // a "go to state" line names the symbol (the old layouts' end token)
  int generation = 0;   // the slot is empty unless this is the current state's generation
};

// The working data of one scan. A state line clears every slot at once by starting a new
// generation: a slot of an older generation reads as empty.
struct StateScan {
  StateScan(const Grammar& g, const Relations& r, const ConflictOptions& o);
  const Grammar& grammar;
  const Relations& relations;
  const ConflictOptions& options;
  ConflictCounts counts;
  std::vector<int> opened_states;    // the number of every state line, in the report's order
  std::vector<int> conflict_states;  // the states in which a conflict was recognised, in order
  int state = kNone;
  int generation = 1;
  std::vector<ActionSlot> slots;
  std::vector<StateItem> items;
  ExplainCache explain;  // kept from one conflict to the next
};

void open_state(StateScan& scan, int number);
// A shift of the token; fatal when the token already has an action in this state.
void record_shift(StateScan& scan, const std::string& token);
// A "go to state" line of the symbol; the old layouts print the end token's shift so. A name
// that is no symbol is passed over.
void record_goto(StateScan& scan, const std::string& symbol);
// A reduce of the token; a bracketed one is a conflict with the token's recorded action, if it
// has one, and is explained at once. A bracketed one beside an action or a goto of the token
// marks the state as holding a conflict, explained or not (the end token's is not).
void record_reduce(StateScan& scan, const std::string& token, const ReduceAction& reduce,
                   bool bracketed);

// The text between the parentheses after "reduce using rule" (searched from `from`); fatal
// without them.
std::string get_reduce_nonterm(const std::string& line, std::size_t from = 0);
// The number after "reduce using rule " (searched from `from`); fatal without one.
int get_reduce_ruleno(const std::string& line, std::size_t from = 0);

}  // namespace lrexplain

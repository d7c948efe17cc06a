// automaton/automaton.h: the parser of the report as tables. Built from the records of the
// state section (report/state_lines.h) of any layout: per state, the action the parser takes
// on each token (a shift, a reduction, acceptance or an error), the default reduction, the
// gotos and the items. Never fails: a state section it cannot make sense of gives a model
// marked unusable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/grammar.h"
#include "report/layout.h"
#include "report/state_lines.h"

namespace lrexplain {

// What the parser does on one token: shift to state `target`, reduce by the rule of index
// `target`, accept, or report an error.
struct Action {
  int token = kNone;
  ActionKind kind = ActionKind::kError;
  int target = kNone;
};

// One item: the rule (by index) and the number of right-hand-side symbols before the dot.
struct Item {
  int rule = kNone;
  int dot = 0;
};

struct ParserState {
  std::vector<Action> actions;    // the winning actions, by ascending token
  std::vector<Action> bracketed;  // the reductions that lost a conflict, as printed (the fixes)
  std::vector<Action> gotos;      // shifts of nonterminals (kind kShift), by ascending symbol
  std::vector<Item> items;        // as the report lists them
  int default_rule = kNone;       // the $default reduction, a rule index
  bool default_accept = false;    // "$default accept"
};

// The actions and gotos of every state in a small hash table of its own (a power of two at
// least twice the state's lists, open addressing), all in one array, and its default: a
// lookup takes constant time and reads the state's head and its own part of the array only.
struct ActionIndex {
  struct Slot {
    std::uint32_t key = kEmptyKey;  // the symbol, and 1 << 31 for a goto
    ActionKind kind = ActionKind::kError;
    int target = kNone;
  };
  struct Head {
    std::uint32_t start = 0;  // the state's first slot
    std::uint32_t size = 0;   // its slots, none or a power of two
    int default_rule = kNone;
    std::uint8_t shift = 32;  // 32 less the bits of size
    bool default_accept = false;
  };
  static constexpr std::uint32_t kEmptyKey = ~std::uint32_t{0};
  std::vector<Head> heads;  // per state
  std::vector<Slot> slots;
  // The gotos again, a row per state over the symbols from goto_first on (goto_span of them),
  // kNone where there is none: one read for the goto after each reduction. Empty where the
  // rows would not fit in kMaxGotoCells.
  static constexpr std::size_t kMaxGotoCells = std::size_t{1} << 24;
  int goto_first = 0;
  int goto_span = 0;
  std::vector<int> goto_rows;
};

struct Automaton {
  std::vector<ParserState> states;  // by state number
  int end_token = kNone;            // "$" in the arrow layouts, rule 0's last symbol in the colon
  int error_token = kNone;          // "error", when the grammar has it
  bool usable = false;              // every state numbered in order, every target in range
  // Filled by finish_automaton; empty in a model built by hand, where the lookups search the
  // states' sorted lists instead.
  ActionIndex index;
};

// A model filled record by record as the state section is read, so that the section is read
// once: the states and their lists grow with the records, and the index is made at the end.
struct AutomatonBuilder {
  Automaton& automaton;  // empty at the first record
  bool broken = false;   // a record made the model unusable
};

// Adds a record of the state section to the model: passes over what it cannot use and notes
// where the section makes no sense. The grammar has been read and its rules resolved.
void add_state_line(const Grammar& grammar, const StateLine& record, AutomatonBuilder& builder);

// Sorts and checks the states the records gave, makes the index and says whether the model is
// usable.
void finish_automaton(const Grammar& grammar, Layout layout, AutomatonBuilder& builder);

// The model from records already held, by the two calls above (used by tests).
void read_automaton(const Grammar& grammar, Layout layout, const std::vector<StateLine>& records,
                    Automaton& automaton);

// The grammar and the parser of a whole report held as text, read one section after the other:
// for a report other than the run's own (Bison's report on an edited grammar). Fatal where the
// report's readers are.
void read_report_parser(std::string_view report, Grammar& grammar, Automaton& automaton);

// The winning action on the token in the state: its own line, else the default reduction or
// acceptance, else an error.
Action action_of(const Automaton& automaton, int state, int token);

// The state the goto (or shift) on the symbol leads to from the state, kNone without one.
int transition(const Automaton& automaton, int state, int symbol);

}  // namespace lrexplain

// report/state_lines.h: the one reader of the state section, every line after the nonterminals
// section. Turns each line of either layout family into records (a state line, an item, an
// action, a goto, ...) whose texts are views into the report. Nothing here fails: a record that
// a strict reading stops at carries the message it stops with, and each consumer decides.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/fields.h"
#include "report/layout.h"
#include "support/process.h"

namespace lrexplain {

// What the parser does on a token: shift (to a state), reduce (by a rule), accept, or report an
// error.
enum class ActionKind : std::uint8_t { kShift, kReduce, kAccept, kError };

enum class LineKind : std::uint8_t {
  kState,           // "state N" or "State N"
  kItem,            // "lhs -> a . b (rule N)" or "N lhs: a . b"
  kAction,          // "TOKEN  shift, and go to state N", "reduce using rule N (X)", "accept",
                    // "error (nonassociative)"
  kBracketed,       // "TOKEN  [reduce using rule N (X)]": a reduction that lost a conflict
  kGoto,            // "SYMBOL  go to state N"
  kDefault,         // "$default  reduce using rule N (X)" or "$default  accept"
  kCounterexample,  // the lines of a counterexample block, up to the next state line
  kOther,           // anything else: blank lines, notes on how a conflict was resolved
};

// The message a strict reading stops with on the record.
enum class LineFault : std::uint8_t {
  kSound,
  kItemRule,       // "Could not read rule number from line [...]"
  kReduceNonterm,  // "Could not read nonterminal from reduce line [...]"
  kReduceRule,     // "Could not read rule number from reduce line [...]"
};

struct StateLine {
  LineKind kind = LineKind::kOther;
  ActionKind action = ActionKind::kError;  // kAction, kDefault; kBracketed is a kReduce
  LineFault fault = LineFault::kSound;
  // An action whose text stands right after its token. The arrow layouts' scan takes a shift or
  // reduce phrase anywhere in a line as an action of the line's first word; the parser model
  // takes only these.
  bool exact = true;
  bool closure = false;  // an item of the colon layout with no symbol before the dot, not rule 0
  // From the line right after a state line, which the layouts leave blank: the parser model
  // passes it over, and so does the colon layout's scan; the arrow layouts' scan reads it.
  bool after_state_line = false;
  int number = kNone;      // state: its number; shift, goto: the target; reduce, item: rule number
  int dot = kNone;         // item: the symbols written before the dot, kNone without a dot
  int fields = 0;          // item: the right-hand side symbols written
  std::string_view line;   // the line (in the arrow layouts, its piece) without line feed
  std::string_view token;  // action, goto: the token as spelled
  std::string_view nonterm;  // reduce: the text between the parentheses
};

using StateLineVisitor = std::function<void(const StateLine&)>;

// Reads the lines from the report's position to the end and hands each record over as soon as
// its line is read, in the report's order. In the colon layout, a record per line, a line's
// place in its state telling items from actions. In the arrow layouts, where each line is
// looked at on its own, a record per item, shift (else goto) phrase and reduce phrase found in
// it, in that order; a line with none gives one record, its accept or error action or kOther. An
// arrow layout's line of more than kLineBuffer - 1 bytes is read in pieces, each a line of its
// own.
void for_each_state_line(Layout layout, ReportText& report, const StateLineVisitor& visit);

// The same records, all held (used by tests).
std::vector<StateLine> read_state_lines(Layout layout, ReportText& report);

// The message of a record's fault, quoting its line.
[[noreturn]] void raise_fault(const StateLine& record);

}  // namespace lrexplain

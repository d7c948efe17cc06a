// tests/support/mini_reports.h: one small grammar as each Bison layout reports it, with the
// grammar read from the report as a run reads it. The grammar has a dangling else (a
// shift/reduce conflict in state 5 on ELSE), a nonassociative operator and default reductions:
//   s: IF s | IF s ELSE s | X | e ;   e: e '<' e | X '!' ;   %nonassoc '<'
// The old layouts print the end token's shift as "$ go to state 7", then "$ go to state 13"
// and accept in state 13; Bison 3.8 shifts $end to state 7 and accepts there.
#pragma once

#include <string>

#include "automaton/automaton.h"
#include "report/grammar.h"
#include "report/layout.h"

namespace lrexplain::testing {

extern const char kMiniOld[];       // Bison 1.28: "rule N" lines
extern const char kMiniNumbered[];  // Bison 1.35: "Number, Line, Rule"
extern const char kMiniColon[];     // Bison 3.8: "N lhs: rhs"

// The grammar sections of the report read by the readers of its layout, rules resolved.
Grammar grammar_of_report(const std::string& text, Layout& layout);

// The parser model of the report as a run builds it, on the grammar read from the same report.
Automaton automaton_of_report(const std::string& text, const Grammar& grammar, Layout layout);

}  // namespace lrexplain::testing

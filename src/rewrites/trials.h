// rewrites/trials.h: Bison run on an edited copy of the grammar file, and the conflicts of the
// report it writes, each keyed by its state's kernel items, its token and the rule that lost,
// so that two reports of two versions of a grammar can be compared whatever their state
// numbers. Reads the grammar's text; writes the keys and Bison's counts.
#pragma once

#include <set>
#include <string>

#include "automaton/automaton.h"
#include "bison/runner.h"
#include "report/grammar.h"

namespace lrexplain {

struct RewriteTrial {
  bool ok = false;    // Bison wrote a report, with no error but a count that differs from %expect
  std::string error;  // Bison's first error line when it failed
  std::set<std::string> conflicts;  // conflict_key of each
  int total_sr = 0;                 // as Bison counts them
  int total_rr = 0;
};

// "kernel items\ntoken\nlost rule": the items of the state with their dot past the start (and
// the start item of state 0), one per line in sorted order, so that closure items, which some
// reports list and others do not, play no part.
std::string conflict_key(const Grammar& grammar, const ParserState& state, int token, int rule);

// The conflicts of a report that Bison wrote.
RewriteTrial conflicts_of_report(const std::string& report);

// Bison on the text as a grammar file named `name`, through confirm/'s trials (so that the copy
// leaves out the grammar's own output files).
RewriteTrial run_trial(const BisonProgram& bison, const std::string& text, const std::string& name);

}  // namespace lrexplain

// examples/simulator.h: runs an input on the report's tables, as the report's parser would,
// except at one point where it takes the option given to it: a shift of the conflict's token
// or a reduction, even where the report gives the token to the other. On request it records
// the run's shifts and reductions, from which the derivation of the input is built.
#pragma once

#include <cstddef>
#include <vector>

#include "automaton/automaton.h"
#include "examples/bounds.h"
#include "report/grammar.h"

namespace lrexplain {

// One way the parser could go in a conflict: shift `token` in `state`, or reduce by `rule`.
// An option without a state is never taken: the run follows the report all the way.
struct Option {
  int state = kNone;
  int token = kNone;
  ActionKind kind = ActionKind::kShift;
  int rule = kNone;  // a rule index, for a reduction
};

// An input u t v, the end token implied after it (t may be the end token, v then empty).
struct Example {
  std::vector<int> u;
  int token = kNone;
  std::vector<int> v;
};

// A reduction by `rule` and the goto to `state` that follows it.
struct Step {
  int rule = kNone;
  int state = kNone;
};

// One action of a recorded run: the shift of the input's token at `position` (the end token
// at the input's size), or, where `rule` is set, a reduction by it with `position` tokens
// shifted.
struct RunStep {
  int rule = kNone;
  int position = 0;
};

struct ParseRun {
  bool accepted = false;  // the whole input read and accepted, the option taken
  bool rejected = false;  // the run ended on an error action, or on `overflowed`
  // The parser pushed states without end (reductions that pop less than they push, for ever):
  // Bison's parser stops there with "memory exhausted", so that it rejects the input.
  bool overflowed = false;
  bool reached = false;            // the token was shifted (with the option taken before)
  std::vector<int> stack;          // the states when the run ended or stopped
  std::vector<Step> after_option;  // from a forced reduction up to the shift of the token
  int shift_state = kNone;         // the state in which the token was then shifted
  std::vector<RunStep> steps;      // with `record`: every shift and reduction, in order
  int option_step = kNone;         // with `record`: the step of the option (a shift or reduction)
};

// Tells a chain of reductions that would go on for ever from one that ends, so that no chain is
// cut short by a fixed bound. note [endless reductions]: with the lookahead fixed, the parser's
// next step depends on the states on the stack alone, and a reduction that leaves d states has
// read the state at d - 1 (for its goto). So when the top state q at depth d comes back at
// depth d, the stack below has not changed (the chain never went below d): the same stack,
// for ever. When q comes back higher up and the chain has not come down to d in between, it
// has read nothing below q, and from the new q it takes the same steps again, higher up, for
// ever. An endless chain always does one or the other: either it has infinitely many points
// from which it only stays higher, two of them with one top state (the second case), or from
// some point on it comes back to its lowest depth again and again, twice with one top state
// (the first). Chains of a few hundred reductions are not looked at, so that ordinary ones
// cost nothing.
class ReductionChain {
 public:
  // After each reduction, with the stack it left: true when the chain repeats for ever.
  bool endless(const std::vector<int>& stack);
  // At a shift, or where the parser leaves its tables to take an option: a new chain.
  void restart();
  // After endless() said true: whether the chain grows the stack for ever (the second case of
  // the note), rather than going round on one stack.
  bool grows() const { return grows_; }

 private:
  // A top state the chain stood in past the unchecked reductions, at a depth it has not gone
  // below since; `replaced` once the chain has come down to that depth with another on top.
  struct Seen {
    int state;
    std::size_t depth;
    bool replaced;
  };
  int reductions_ = 0;
  bool grows_ = false;
  std::vector<Seen> seen_;  // depths ascending
};

// Runs u t v from state 0. With all of u read, the first time the parser stands in the
// option's state it takes the option; from then on it follows the report. With
// `stop_after_token`, the run ends as soon as the token has been shifted; with `record`, its
// steps are kept. Every run is bounded in steps, and ends at a chain of reductions that would
// go on for ever.
ParseRun simulate(const Grammar& grammar, const Automaton& automaton, const Example& example,
                  const Option& option, bool stop_after_token, bool record = false);

// Pops the rule's right-hand side and takes the goto on its left-hand side; false when the
// stack is too short or the state below has no goto.
bool reduce_by(const Grammar& grammar, const Automaton& automaton, int rule,
               std::vector<int>& stack);
// The same for a reduction the tables call for, also false when it would repeat for ever (an
// empty rule whose goto leads back to the state it was reduced in, on the same token).
bool reduce_on(const Grammar& grammar, const Automaton& automaton, int rule,
               std::vector<int>& stack);
// After reduce_by: true when the rule was empty and its goto led back to the state it was
// reduced in, so that on the same token the parser pushes that state for ever.
bool pushes_again(const Grammar& grammar, int rule, const std::vector<int>& stack);

// The tokens of the example as the parser reads them: u, t unless it is the end token, v.
std::vector<int> tokens_of(const Automaton& automaton, const Example& example);

}  // namespace lrexplain

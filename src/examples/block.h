// examples/block.h: the examples block printed after each conflict's explanation. Holds what
// the searches of a run share (the parser model, its paths, the search figures) and prints,
// for one conflict, an input for each way the parser could go.
#pragma once

#include <string>

#include "automaton/automaton.h"
#include "examples/parsed_yields.h"
#include "examples/paths.h"
#include "examples/search.h"

namespace lrexplain {

struct ExampleSet {
  ExampleSet(const Grammar& grammar, Layout layout, std::string_view text);
  ExampleSet(const ExampleSet&) = delete;
  ExampleSet& operator=(const ExampleSet&) = delete;
  const Grammar& grammar;
  Automaton automaton;
  Paths paths;
  ParsedYields parsed;
  SearchStats stats;
  int not_found = 0;  // options printed with "(no example found)"
};

// The conflict on the token (a symbol number) in the state: the reduction by the rule
// numbered `lost_rule` lost to a shift (won_rule kNone) or to the reduction by `won_rule`.
struct ExampleConflict {
  int state = kNone;
  int token = kNone;
  int lost_rule = kNone;
  int won_rule = kNone;
};

// What the examples show of the parser's choice in the conflict: one input reads both ways
// (kAmbiguous), the choice makes the parser reject the other option's input (kLosesInputs), or
// neither is known (kUnknown).
enum class Verdict { kUnknown, kAmbiguous, kLosesInputs };

// Prints the block: per option its input, the derivation the parser makes of it around the
// conflict point and where the token is shifted, then the verdict, which it returns.
Verdict print_examples(ExampleSet& set, const ExampleConflict& conflict);

}  // namespace lrexplain

// examples/block.h: the examples block printed after each conflict's explanation. Holds what
// the searches of a run share (the parser model, its paths, the search figures) and prints,
// for one conflict, an input for each way the parser could go.
#pragma once

#include <string>

#include "automaton/automaton.h"
#include "examples/exact.h"
#include "examples/parsed_yields.h"
#include "examples/paths.h"
#include "examples/search.h"
#include "fixes/fixes.h"

namespace lrexplain {

struct ExampleSet {
  // Computes the paths of a usable model; the grammar and the model outlive the set.
  ExampleSet(const Grammar& grammar, const Automaton& automaton);
  ExampleSet(const ExampleSet&) = delete;
  ExampleSet& operator=(const ExampleSet&) = delete;
  const Grammar& grammar;
  const Automaton& automaton;
  Paths paths;
  ParsedYields parsed;
  SearchStats stats;
  PhraseTables phrases;  // the exhaustive search's tables, built at its first call
  bool phrases_built = false;
  int joint_searches = 0;           // for a common input beside a lost one, so far
  const FixTable* fixes = nullptr;  // the run's fixes, printed last in each block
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

// The conflict's two options, the losing reduction first, with an input for each where one was
// found.
struct ConflictExamples {
  Option options[2];
  Example examples[2];
  bool found[2] = {false, false};
  bool none[2] = {false, false};  // the exhaustive search showed that no input takes it
  bool usable = false;  // the options' rules and the state are known, and the state is reached
  bool same = false;    // one input reads both ways
  // Beside a losing option's input that the parser rejects (so not printed as the options'
  // inputs, which then show what is lost): one input that both ways read.
  bool also_common = false;
  Example common;
};

ConflictExamples find_conflict_examples(ExampleSet& set, const ExampleConflict& conflict);

// The verdict of the examples found: kLosesInputs where the report's parser rejects the losing
// option's input.
Verdict verdict_of(const ExampleSet& set, const ConflictExamples& found);

// "u . t v", or ". t v" when u is empty.
std::string example_text(const ExampleSet& set, const Example& example);

// The tokens of the example's input, "" for the empty input.
std::string sentence_of(const ExampleSet& set, const Example& example);

// Prints the block: per option its input, the derivation the parser makes of it around the
// conflict point and where the token is shifted, then the verdict, which it returns.
Verdict print_examples(ExampleSet& set, const ExampleConflict& conflict);

// The "Fix :" part that ends the conflict's block, as its text: an operator's groupings where
// the verdict says one input reads both ways.
std::string fix_part_text(const ExampleSet& set, const FixConflict& conflict, Verdict verdict);

}  // namespace lrexplain

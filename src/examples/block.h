// examples/block.h: the examples block printed after each conflict's explanation. Holds what
// the searches of a run share (the parser model, its paths, the search figures) and prints,
// for one conflict, an input for each way the parser could go.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automaton/automaton.h"
#include "examples/exact.h"
#include "examples/parse_tree.h"
#include "examples/parsed_yields.h"
#include "examples/paths.h"
#include "examples/search.h"
#include "fixes/fixes.h"
#include "grammar_file/match.h"
#include "patch/patch.h"
#include "rewrites/rewrites.h"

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
  // On tables that accept elsewhere too (note [genuine acceptance]): the same tables counting
  // every acceptance, which a proof that no input takes an option must also pass.
  bool accepts_elsewhere = false;
  PhraseTables lenient_phrases;
  bool lenient_built = false;
  int joint_searches = 0;  // for a common input beside a lost one, so far
  // Whether some state of the model accepts: a report cut or damaged where its accept line
  // was has tables on which no input is ever accepted, which would make every search a proof
  // that no input takes an option.
  bool accepts = false;
  const FixTable* fixes = nullptr;   // the run's fixes, printed last in each block
  RewriteTable* rewrites = nullptr;  // the run's rewrites, after the fixes; tried as printed
  // The grammar file's declarations and the report's rules in it, when the run has one: the
  // verdicts of a GLR grammar say what its GLR parser, which takes both ways, does.
  const GrammarFile* grammar_file = nullptr;
  const RuleLocations* locations = nullptr;
  std::string_view grammar_text;  // the grammar file's bytes, when it is the report's grammar
  // A nonterminal that derives itself alone, kNone when none does: Bison's GLR parsers do not
  // support such grammars, and may crash or not end on them.
  int derivation_cycle = kNone;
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
// neither is known (kUnknown). In a GLR grammar the parser takes both ways, and an input that
// a deterministic parser would lose so is accepted (kNeedsGlr).
enum class Verdict { kUnknown, kAmbiguous, kLosesInputs, kNeedsGlr };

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

// An option's example with the run that takes it, recorded, the parse the run made and the path
// of its derivation (empty when the run gives none).
struct OptionRun {
  ParseRun run;
  ParseTree tree;
  std::vector<int> path;  // the derivation's expansions, the top first
};

// Runs each found option's example, builds its tree and its derivation's path, and starts the
// two paths at one phrase where both have one.
void run_options(const ExampleSet& set, const ConflictExamples& found, OptionRun taken[2]);

// One expansion of a derivation: the rule's number, its sides, and which of its symbols the
// next expansion expands (`child`) or, in the last, where the dot stands (`dot`).
struct DerivationStep {
  int rule = kNone;
  std::string lhs;
  std::vector<std::string> symbols;
  int child = kNone;
  int dot = kNone;
};

// The derivation of the option's run, the top first; empty when it has none.
std::vector<DerivationStep> derivation_steps(const ExampleSet& set, const OptionRun& taken,
                                             const Option& option);

// "a B . c": the symbols that the derivation spells, " . " at the conflict's token; "" when the
// run has no derivation.
std::string form_text(const ExampleSet& set, const OptionRun& taken, const Option& option);

// The verdict of the examples found: kLosesInputs where the report's parser rejects the losing
// option's input, kNeedsGlr in its stead where the grammar is GLR.
Verdict verdict_of(const ExampleSet& set, const ConflictExamples& found);

// In a GLR grammar, where the two parses of the conflict's input that reads both ways meet: the
// phrases of the two that span the same tokens under the same symbol by two rules, outside which
// the parses are alike, with what the grammar file's rules there carry. False where the two
// parses have no such pair.
bool parse_meeting(const ExampleSet& set, const ConflictExamples& found, const OptionRun taken[2],
                   ParseMeeting& meeting);

// "u . t v", or ". t v" when u is empty.
std::string example_text(const ExampleSet& set, const Example& example);

// The tokens of the example's input, "" for the empty input.
std::string sentence_of(const ExampleSet& set, const Example& example);

// Prints the block: per option its input with its form in grammar symbols above it, the
// derivation the parser makes of it around the conflict point (both options' from one phrase)
// and where the token is shifted, then the verdict, which it returns.
Verdict print_examples(ExampleSet& set, const ExampleConflict& conflict);

// The line and its line feed or, where it would pass 100 columns, the line cut at its last space
// within them and the rest on lines that five blanks begin; a word longer than a line stays
// whole. The readers of the output join such a line to the one above it.
void print_wrapped(const std::string& line);
// The same for each line of the text, as the grammar's plan and the "Fix :" part are printed.
void print_wrapped_lines(const std::string& text);

// The "Fix :" part that ends the conflict's block, as its text: an operator's groupings where
// the verdict says one input reads both ways.
// With `changes`, where the set has the grammar file's text, the edits of the fixes printed.
std::string fix_part_text(const ExampleSet& set, const FixConflict& conflict, Verdict verdict,
                          std::vector<FixChange>* changes = nullptr);

}  // namespace lrexplain

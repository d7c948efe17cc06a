// tests/examples/bison_check.h: checks lrexplain's examples on parsers that Bison 3.8 builds
// from the grammar itself. Per grammar, three parsers are built once and kept in a folder:
// a deterministic one with its trace on, a GLR one and a GLR one that merges ambiguous parses.
// Every example u . t v must then pass three runs: the deterministic parser, fed u t v (and made
// to take the example's reduction there), enters the conflict's state after its last shift of
// u, takes the option there and accepts, reducing by the rules of the derivation printed under
// the input and shifting the token in the item the block names; the merging GLR parser accepts
// u t v; and where the block says the grammar is ambiguous (the parser builds the second
// parse), the plain GLR parser reports "syntax is ambiguous". An input the block says the
// parser rejects must make the deterministic parser left as it is report a syntax error, and
// the merging GLR parser accept it. A GLR grammar's verdicts are held to its own GLR parser,
// %dprec and %merge kept: never "rejects"; an input it "accepts", which a deterministic parser
// would reject, the deterministic parser rejects and the grammar's GLR parser accepts; on an
// input that reads both ways, it reports "syntax is ambiguous" (or, where some rule carries
// %dprec or %merge, accepts).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "examples/examples_block.h"
#include "examples/grammar_rewrite.h"

namespace lrexplain::testing {

// Why the examples cannot be checked on this machine (no bison 3.8, no cc), or "".
std::string missing_tools();

struct BuiltParsers {
  std::filesystem::path grammar;     // the grammar as given
  std::filesystem::path folder;      // where everything is kept
  std::filesystem::path report;      // what `bison -v` wrote for the grammar as it is
  std::filesystem::path report_all;  // the same with closure items and lookaheads (all that
                                     // --report=all writes but counterexamples)
  std::string rejected;              // Bison's first error when it rejects the grammar, else ""
  int conflicts = 0;                 // states with conflicts; no parsers are built without any
  std::string failure;               // what went wrong building the parsers, else ""
  GlrDeclarations declared;          // a GLR grammar gets a fourth parser, its own GLR parser
};

// Runs Bison on the grammar for its report and builds the three parsers in `folder`, reusing
// those of an earlier run when the rewritten grammars and the driver have not changed.
BuiltParsers build_parsers(const std::filesystem::path& grammar,
                           const std::filesystem::path& folder);

// Builds the deterministic parser, with its trace, of a grammar that may have no conflicts: the
// binary `folder / "deterministic"` and its report `folder / "deterministic.output"`. "" when it
// is there, else what went wrong. Used by the fixes check.
std::string build_traced_parser(const std::string& grammar_text,
                                const std::filesystem::path& folder);

// How many of one kind of claim were checked, and how many held.
struct Tally {
  int checked = 0;
  int held = 0;
};

struct CheckResult {
  int examples = 0;                     // inputs checked
  Tally derivations;                    // the derivations under the inputs, with their forms
  Tally joined;                         // the two derivations of a block, from one phrase
  Tally items;                          // the items of shift headers and "after the reduction"
  Tally rejected_inputs;                // "rejects this input", on both parsers
  Tally nothing_lost;                   // "builds the second parse of this input"
  Tally glr_accepted;                   // a GLR grammar's "it accepts this input"
  Tally glr_ambiguities;                // a GLR grammar's "it stops with "syntax is ambiguous""
  Tally glr_choices;                    // its Fix part's %dprec or %merge choice, on its parser
  std::vector<std::string> rejections;  // one line per example that fails, saying what Bison did
  std::vector<std::string> notes;       // options without an example
};

// Checks every example of the blocks on the parsers.
CheckResult check_examples(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers);

}  // namespace lrexplain::testing

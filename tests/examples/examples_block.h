// tests/examples/examples_block.h: reads the examples blocks out of lrexplain's output, with the
// state and token of the conflict banner each one follows: the state line, the option headers
// with their input lines, derivations and the item that shifts the token after a reduction,
// the ambiguity line and the verdict.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lrexplain::testing {

struct ExampleOption {
  std::string header;  // the header line without its two leading spaces
  bool shift = false;  // a shift of the conflict's token, else a reduction
  int rule = -1;       // the rule named in the header
  std::string token;   // the token of a shift header
  bool found = false;  // false where the line reads "(no example found)" or gives the reason
                       // why no input takes the option
  std::string form;    // "a B . c" of the line "in symbols : a B . c" above the input
  std::string input;   // the input line without its four leading spaces (" . t" when the
                       // conflict is in the start state)
  std::string item;    // of a shift header: "rule N (item)" after "] in "
  std::vector<std::string> derivation;  // the lines of the derivation, as printed
  std::string shifted_in;  // "rule N (item)" of "after the reduction, [t] is shifted in ..."
  bool builds = false;     // "the parser builds this parse" under the derivation
};

struct ExamplesBlock {
  int banner_state = -1;     // the state of the conflict banner above the block
  std::string banner_token;  // the token of that banner
  int state = -1;            // from "State N is reached by reading : ..."
  std::string path;          // the symbols after the colon
  std::vector<ExampleOption> options;
  bool ambiguous = false;     // "One input reads both ways, ..."
  bool nothing_lost = false;  // "..., so it builds the second parse of this input."
  bool rejects = false;       // "..., so it rejects this input, which the grammar allows:"
  std::string rejected;       // the input on the line after that one
  // In a GLR grammar: "The GLR parser takes both ways, so on this input it stops with ..."
  // after the ambiguity line, "... so on that input it stops ..." after the also-ambiguous input,
  // and "..., so it accepts this input, which a deterministic parser would reject:".
  bool glr_ambiguous = false;
  bool glr_common_ambiguous = false;
  bool glr_accepts = false;
  // "The GLR parser takes both ways, but ...": a derivation cycle, on which it is not known.
  bool glr_unknown = false;
  // "..., so it reads this input, which a deterministic parser would reject;", and on the next
  // line, that the input reads two ways (or may).
  bool glr_reads = false;
  bool glr_reads_ambiguous = false;
  std::string accepted;  // the input after those lines
  // "...; the reduction using rule N is needed on this input, which holds [error], so only in
  // error recovery:" and the input on the line after it.
  std::string recovery_input;
  bool overflows = false;   // on it the parser pushes states without end, says the line after
  std::string also_common;  // after "One input also reads both ways, ...:", the input below it
  std::vector<ExampleOption> common_options;  // the block's options with that input
  // In a GLR grammar, the Fix part's choice between the two parses of the one input: the %dprec
  // it says to add (rule number, value), the parse it says Bison's GLR parser then takes (0 the
  // first above, 1 the second, -1 where it says none), or that the rules' %merge gets both.
  std::vector<std::pair<int, int>> dprec_added;
  int glr_takes = -1;
  bool glr_merges = false;
  std::vector<std::string> problems;  // lines that do not read as they should
  // The tokens of "The same holds for N more tokens ...: [a], [b]": the conflicts of the state
  // whose blocks this one stands for.
  std::vector<std::string> same_for;
};

// Every examples block of the output, in order; `banners` gets the number of conflict banners,
// of which those of the tokens in a block's `same_for` have no block of their own.
std::vector<ExamplesBlock> read_examples_blocks(const std::string& output, int& banners);

// The "Fix :" part of the block of the output that follows its first banner, up to the line
// after it that is empty or names other tokens.
std::string first_fix_part(const std::string& output);

// The output without its "Fix :" parts (each up to the empty line that ends its block) and the
// grammar's plan that ends it.
std::string without_fix_parts(const std::string& output);

// The input split at its " . ": the names before it and those from the conflict's token on.
// Returns false when the input holds no lone ".".
bool split_at_dot(const std::string& input, std::string& before, std::string& after);

}  // namespace lrexplain::testing

// tests/examples/examples_block.h: reads the examples blocks out of lrexplain's output, with the
// state and token of the conflict banner each one follows: the state line, the option headers
// with their input lines, derivations and the item that shifts the token after a reduction,
// the ambiguity line and the verdict.
#pragma once

#include <string>
#include <vector>

namespace lrexplain::testing {

struct ExampleOption {
  std::string header;  // the header line without its two leading spaces
  bool shift = false;  // a shift of the conflict's token, else a reduction
  int rule = -1;       // the rule named in the header
  std::string token;   // the token of a shift header
  bool found = false;  // false where the line reads "(no example found)" or gives the reason
                       // why no input takes the option
  std::string input;   // the input line without its four leading spaces (" . t" when the
                       // conflict is in the start state)
  std::string item;    // of a shift header: "rule N (item)" after "] in "
  std::vector<std::string> derivation;  // the lines of the derivation, as printed
  std::string shifted_in;  // "rule N (item)" of "after the reduction, [t] is shifted in ..."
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
  std::string also_common;    // after "One input also reads both ways, ...:", the input below it
  std::vector<ExampleOption> common_options;  // the block's options with that input
  std::vector<std::string> problems;          // lines that do not read as they should
};

// Every examples block of the output, in order; `banners` gets the number of conflict banners.
std::vector<ExamplesBlock> read_examples_blocks(const std::string& output, int& banners);

// The output without its "Fix :" parts (each up to the empty line that ends its block) and the
// grammar's plan that ends it.
std::string without_fix_parts(const std::string& output);

// The input split at its " . ": the names before it and those from the conflict's token on.
// Returns false when the input holds no lone ".".
bool split_at_dot(const std::string& input, std::string& before, std::string& after);

}  // namespace lrexplain::testing

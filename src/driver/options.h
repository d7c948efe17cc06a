// driver/options.h: the command line. Reads the options in the GNU style (short and long
// forms, anywhere on the line, "--" ends them, "-" is standard input) and the one operand,
// which names the report or the grammar; prints the usage and the version.
#pragma once

#include <string>

#include "driver/selection.h"
#include "formats/colour.h"
#include "formats/output.h"

namespace lrexplain {

// What a run writes for each conflict.
struct ConflictOptions {
  bool summary = false;   // one line per explanation, then the totals, instead of the explanations
  bool examples = false;  // an example input for each way the parser could go
  Selection selection;    // --state, --token, --id: the conflicts covered; all when empty
  std::string patch;      // --patch: where the plan's diff goes, "-" for the out sink; "" none
};

struct Options {
  bool help = false;
  bool version = false;
  ConflictOptions conflicts;  // --summary, --examples
  FormatSettings formats;     // --format, --grammar, --expect-conflicts, --write-expected
  ColourWhen colour = ColourWhen::kAuto;  // --color
  // The operand: a report's or a grammar's path, "-" for a report on standard input; null when
  // absent.
  const char* report = nullptr;
};

// Reads argv; fatal on an option that lrexplain does not know and on a second operand.
Options parse_options(int argc, char** argv);

// The usage and the options, on the out sink.
void print_usage();
// "lrexplain VERSION", on the out sink.
void print_version();

}  // namespace lrexplain

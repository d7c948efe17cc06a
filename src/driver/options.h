// driver/options.h: the command line. Reads the options in the GNU style (short and long
// forms, "--" ends them, "-" is standard input) up to the first argument that is not one, which
// names the report; prints the usage and the version.
#pragma once

#include "driver/selection.h"
#include "formats/colour.h"
#include "formats/output.h"

namespace lrexplain {

// What a run writes for each conflict.
struct ConflictOptions {
  bool summary = false;   // one line per explanation, then the totals, instead of the explanations
  bool examples = false;  // an example input for each way the parser could go
  Selection selection;    // --state, --token, --id: the conflicts covered; all when empty
};

struct Options {
  bool help = false;
  bool version = false;
  ConflictOptions conflicts;  // --summary, --examples
  FormatSettings formats;     // --format, --grammar, --expect-conflicts, --write-expected
  ColourWhen colour = ColourWhen::kAuto;  // --color
  const char* report = nullptr;  // the report's path, "-" for standard input; null when absent
};

// Reads argv; fatal on an option that lrexplain does not know.
Options parse_options(int argc, char** argv);

// The usage and the options, on the out sink.
void print_usage();
// "lrexplain VERSION", on the out sink.
void print_version();

}  // namespace lrexplain

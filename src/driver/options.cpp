#include "driver/options.h"

#include <getopt.h>

#include <string>

#include "support/process.h"

namespace lrexplain {

namespace {

// "+": options stop at the first argument that is not one, so that the arguments after the
// report stay ignored whatever they hold.
const char kShortOptions[] = "+hVse";

const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"summary", no_argument, nullptr, 's'},
    {"examples", no_argument, nullptr, 'e'},
    {nullptr, 0, nullptr, 0},
};

// The option as the user typed it: a long one whole, a short one as '-x' even in a cluster.
[[noreturn]] void unknown_option(const char* element, int short_option) {
  std::string typed = element;
  if (typed.rfind("--", 0) != 0) typed = std::string("-") + static_cast<char>(short_option);
  fatal("lrexplain: unknown option '%s'\nTry 'lrexplain --help'.\n", typed.c_str());
}

void set_option(Options& options, int option) {
  if (option == 'h') options.help = true;
  if (option == 'V') options.version = true;
  if (option == 's') options.conflicts.summary = true;
  if (option == 'e') options.conflicts.examples = true;
}

}  // namespace

Options parse_options(int argc, char** argv) {
  Options options;
  opterr = 0;  // lrexplain writes its own message
  optind = 0;  // a fresh scan, also when a test runs lrexplain twice in one process
  for (;;) {
    int element = optind == 0 ? 1 : optind;
    int option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    if (option == -1) break;
    if (option == '?') unknown_option(argv[element], optopt);
    set_option(options, option);
  }
  if (optind < argc) options.report = argv[optind];
  return options;
}

void print_usage() {
  emit(
      "Usage: lrexplain [OPTION]... REPORT\n"
      "Explain each shift/reduce and reduce/reduce conflict of a Bison report (the .output\n"
      "file that bison -v writes). With REPORT -, read standard input.\n"
      "\n"
      "  -s, --summary   one line per explanation, then the totals by kind\n"
      "  -e, --examples  an example input for each way the parser could go\n"
      "  -h, --help      show this help and exit\n"
      "  -V, --version   show the version and exit\n"
      "\n"
      "Examples:\n"
      "  lrexplain grammar.output                   explain every conflict\n"
      "  lrexplain --summary grammar.output         one line per conflict, then the totals\n"
      "  lrexplain --examples grammar.output        and an input for each way\n"
      "  gunzip -c g.output.gz | lrexplain -        a report on standard input\n"
      "  lrexplain --help                           this text\n"
      "  lrexplain --version                        the version\n");
}

void print_version() { emit("lrexplain %s\n", LREXPLAIN_VERSION); }

}  // namespace lrexplain

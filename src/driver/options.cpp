/*
 * Turns argv into an Options value, and prints the usage and the version. parse_options takes one
 * element at a time from getopt_long, checks its argument, and lets set_option route it by its
 * code to a field; operands reach set_operand from that loop or, after "--", from a second one.
 * Names that depend on the finished fields and the check across options come last, so the order on
 * the command line does not matter to them. Errors go to fatal, which does not come back, so a
 * caller never gets half-read options. The scan lives in getopt's globals (optind, optarg,
 * optopt), so two parses must not overlap.
 */
#include "driver/options.h"

#include <getopt.h>

#include <string>

#include "support/process.h"

namespace lrexplain {

namespace {

// "-": an argument that is not an option comes back in its place (as option 1), so that
// options may follow the operand whatever POSIXLY_CORRECT says, and "--" still ends them.
// ":": a missing argument is told from an unknown option.
const char kShortOptions[] = "-:hVseg:";

// The long options without a short form.
enum LongOnly {
  // Codes from 256 up lie above every character value, so they cannot clash with a short option's
  // letter, with '?' or ':', or with the 1 that marks an operand.
  kFormat = 256,
  kExpectConflicts,
  kWriteExpected,
  kState,
  kToken,
  kId,
  kColour,
  kPatch
};

// With a null third field getopt_long returns the fourth, so a long and a short spelling that
// share a letter take the same path in set_option. An optional argument is read only after "=": in
// "--color never" the word "never" comes back as an operand. The row of nulls ends the table and
// must stay last.
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"summary", no_argument, nullptr, 's'},
    {"examples", no_argument, nullptr, 'e'},
    // "--e" and "--ex" meant --examples before --expect-conflicts came; an exact name wins
    // over an abbreviation, so they still do.
    {"e", no_argument, nullptr, 'e'},
    {"ex", no_argument, nullptr, 'e'},
    {"grammar", required_argument, nullptr, 'g'},
    {"format", required_argument, nullptr, kFormat},
    {"expect-conflicts", required_argument, nullptr, kExpectConflicts},
    {"write-expected", required_argument, nullptr, kWriteExpected},
    {"state", required_argument, nullptr, kState},
    {"token", required_argument, nullptr, kToken},
    {"id", required_argument, nullptr, kId},
    {"color", optional_argument, nullptr, kColour},
    {"colour", optional_argument, nullptr, kColour},
    {"patch", required_argument, nullptr, kPatch},
    {nullptr, 0, nullptr, 0},
};

// The option as the user typed it: a long one whole, a short one as '-x' even in a cluster.
std::string typed_option(const char* element, int short_option) {
  std::string typed = element;
  // The search from position 0 matches only a leading "--". For the cluster "-sx" with x unknown,
  // the element is "-sx" but the result is "-x".
  if (typed.rfind("--", 0) != 0) typed = std::string("-") + static_cast<char>(short_option);
  return typed;
}

// Not returning matters to parse_options, which would otherwise go on to store the '?' code as if
// it were an option.
[[noreturn]] void unknown_option(const char* element, int short_option) {
  fatal("lrexplain: unknown option '%s'\nTry 'lrexplain --help'.\n",
        typed_option(element, short_option).c_str());
}

[[noreturn]] void missing_argument(const char* element, int short_option) {
  fatal("lrexplain: option '%s' needs an argument\nTry 'lrexplain --help'.\n",
        typed_option(element, short_option).c_str());
}

// An empty file name (an unset variable in a script) is refused rather than read as "no file",
// which would turn a check off without a word.
void check_file_argument(const char* element, int option, const char* argument) {
  // Operands and the other options with an argument pass through here unchecked, so an empty
  // --token gets by.
  bool names_file =
      option == 'g' || option == kExpectConflicts || option == kWriteExpected || option == kPatch;
  if (names_file && *argument == '\0') {
    // The cut drops the "=" that a long option carries in its own element: "--patch=" is named as
    // "--patch". Where the element has no "=", as in "-g" followed by an empty word, find gives
    // npos and the whole name stays.
    fatal("lrexplain: option '%s' needs a file name, and it is empty\nTry 'lrexplain --help'.\n",
          typed_option(element, option).substr(0, std::string(element).find('=')).c_str());
  }
}

// The value must match in full and in lower case; unlike option names, it cannot be abbreviated.
Format format_named(const std::string& name) {
  if (name == "text") return Format::kText;
  if (name == "gcc") return Format::kGcc;
  if (name == "json") return Format::kJson;
  if (name == "sarif") return Format::kSarif;
  fatal("lrexplain: unknown format '%s' (text, gcc, json or sarif)\nTry 'lrexplain --help'.\n",
        name.c_str());
}

// The one operand; a second one ends the run.
void set_operand(Options& options, const char* operand) {
  // A null report is the mark of "no operand yet", and "-" counts as an operand like any other.
  // The pointer is kept without a copy, so argv must outlive the options.
  if (options.report != nullptr) {
    fatal("lrexplain: extra operand '%s'\nTry 'lrexplain --help'.\n", operand);
  }
  options.report = operand;
}

// Called for every option; codes other than these three change nothing. Tokens and ids add up when
// repeated, so "--token a --token b" keeps both.
void set_selection(Selection& selection, int option, const char* argument) {
  if (option == kState) add_states(selection, argument);
  if (option == kToken) selection.tokens.push_back(argument);
  if (option == kId) selection.ids.push_back(argument);
}

// A list of ids checks or records every conflict: a selection would make the others gone.
void check_selection_with_lists(const Options& options) {
  if (options.conflicts.selection.active() && options.formats.lists()) {
    fatal(
        "lrexplain: --state, --token and --id do not go with --expect-conflicts or "
        "--write-expected\nTry 'lrexplain --help'.\n");
  }
}

// The codes are distinct, so one call sets one thing. A repeated single-valued option replaces the
// earlier value: "--format text --format json" ends as JSON. The argument is null for plain flags,
// so only branches whose option requires one may use it unchecked.
void set_option(Options& options, int option, const char* argument) {
  if (option == 1) set_operand(options, argument);
  if (option == 'h') options.help = true;
  if (option == 'V') options.version = true;
  if (option == 's') options.conflicts.summary = true;
  if (option == 'e') options.conflicts.examples = true;
  if (option == 'g') options.formats.grammar_path = argument;
  if (option == kFormat) options.formats.format = format_named(argument);
  if (option == kExpectConflicts) options.formats.expect_path = argument;
  if (option == kWriteExpected) options.formats.write_path = argument;
  if (option == kPatch) options.conflicts.patch = argument;
  set_selection(options.conflicts.selection, option, argument);
  // "--color" alone is "--color=always", as for Bison and gcc.
  if (option == kColour) options.colour = argument ? colour_named(argument) : ColourWhen::kAlways;
}

}  // namespace

Options parse_options(int argc, char** argv) {
  Options options;
  opterr = 0;  // lrexplain writes its own message
  optind = 0;  // a fresh scan, also when a test runs lrexplain twice in one process
  for (;;) {
    // Taken before the call, which moves optind past the element and any separate argument; the
    // messages need the element itself. At 0 the scan has not begun and will start at argv[1].
    // Within a cluster optind stays put until the last letter is read.
    int element = optind == 0 ? 1 : optind;
    int option = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    if (option == -1) break;
    if (option == '?') unknown_option(argv[element], optopt);
    if (option == ':') missing_argument(argv[element], optopt);
    if (optarg != nullptr) check_file_argument(argv[element], option, optarg);
    set_option(options, option, optarg);
  }
  // getopt stops just past "--", so in "-s -- -g" the "-g" is taken here as the operand. An
  // operand already met before "--" makes one here the second, and fatal.
  for (int rest = optind; rest < argc; ++rest) set_operand(options, argv[rest]);
  FormatSettings& formats = options.formats;
  // No operand is not an error yet: run answers --help and --version first and only then asks for
  // a report.
  if (options.report != nullptr) {
    // Only the name for messages changes; options.report keeps "-", which run.cpp tests to read
    // standard input.
    formats.names.report = std::string(options.report) == "-" ? "<stdin>" : options.report;
  }
  // Empty without --grammar; when the operand proves to be a grammar, report_of_grammar fills in
  // both the path and this name.
  formats.names.grammar = formats.grammar_path;
  check_selection_with_lists(options);
  return options;
}

// The text is emit's format string, so a percent sign added to it must be doubled. The spellings
// --colour, --e and --ex are accepted but not listed.
void print_usage() {
  emit(
      "Usage: lrexplain [OPTION]... REPORT\n"
      "  or:  lrexplain [OPTION]... GRAMMAR\n"
      "Explain each shift/reduce and reduce/reduce conflict of a Bison report (the .output\n"
      "file that bison -v writes). With REPORT -, read standard input. Given a grammar (a .y\n"
      "file), run Bison on it (LC_ALL=C bison -v, in a temporary folder) and explain its\n"
      "report, the grammar being the --grammar file too.\n"
      "\n"
      "  -s, --summary   one line per explanation with its kind of fix, then the totals\n"
      "  -e, --examples  an example input for each way the parser could go, and fixes\n"
      "  -g, --grammar=FILE  the grammar file the report was made from, for the rules'\n"
      "                  lines and columns\n"
      "      --format=FORMAT  text (the explanations, the default), gcc (a diagnostic per\n"
      "                  conflict), json (an object a line per conflict) or sarif (a log)\n"
      "      --expect-conflicts=FILE  check the conflicts against the ids listed in FILE:\n"
      "                  status 1 and the new and gone ones when they differ\n"
      "      --write-expected=FILE  write the ids of the conflicts to FILE\n"
      "      --patch=FILE  write the precedence plan for the whole grammar to FILE as a\n"
      "                  diff of the grammar file (patch -p0); with FILE -, the diff alone\n"
      "                  goes to standard output\n"
      "      --color[=WHEN]  colour the text and gcc formats: always, never or auto (the\n"
      "                  default: on a terminal whose TERM is not dumb, without NO_COLOR)\n"
      "      --state=N[,M...]  only the conflicts of these states\n"
      "      --token=TOKEN  only the conflicts on TOKEN, spelt as the report spells it\n"
      "      --id=ID     only the conflict of this id (see --format=json)\n"
      "                  (several of each are alternatives; together they narrow)\n"
      "  -h, --help      show this help and exit\n"
      "  -V, --version   show the version and exit\n"
      "\n"
      "Examples:\n"
      "  lrexplain grammar.y                             run Bison, explain every conflict\n"
      "  lrexplain grammar.output                        explain every conflict\n"
      "  lrexplain --summary grammar.output              one line per conflict, then the totals\n"
      "  lrexplain --examples grammar.output             and an input for each way\n"
      "  gunzip -c g.output.gz | lrexplain -             a report on standard input\n"
      "  lrexplain --format gcc --grammar g.y g.output   a diagnostic per conflict at its rule\n"
      "  lrexplain --format json -e g.output             a JSON object per conflict\n"
      "  lrexplain --write-expected g.list g.output      the ids of the conflicts, into g.list\n"
      "  lrexplain --expect-conflicts g.list g.output    status 1 when the conflicts differ\n"
      "  lrexplain --patch g.diff g.y                    the plan as a diff, for patch -p0\n"
      "  lrexplain --state 83 -e g.output                the conflicts of state 83 alone\n"
      "  lrexplain --token \"';'\" --state 4,9 g.output    those on ';' in states 4 and 9\n"
      "  lrexplain --id sr-0ba66844f21b g.output         the conflict of that id\n"
      "  lrexplain --color -e g.output | less -R         colours through a pager\n"
      "  lrexplain --help                                this text\n"
      "  lrexplain --version                             the version\n"
      "\n"
      "Environment:\n"
      "  BISON   the Bison to run on a grammar (else bison on PATH)\n"
      "  TMPDIR  where the temporary folder for Bison's files goes (else /tmp)\n"
      "  NO_COLOR  when set, no colour unless --color=always\n");
}

void print_version() { emit("lrexplain %s\n", LREXPLAIN_VERSION); }

}  // namespace lrexplain

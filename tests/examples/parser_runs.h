// tests/examples/parser_runs.h: runs one of the built parsers on many examples at once and
// reads back, per example, what it did: the events of the deterministic parser's trace
// ("Entering state N", "Shifting token T", "Reducing stack by rule N") and the driver's lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lrexplain::testing {

struct ParserEvent {
  enum Kind { kEnter, kShift, kReduce, kError, kForced, kUnknownToken } kind;
  int number = -1;   // the state entered, the rule reduced or forced
  std::string text;  // the token shifted, yyerror's message, the unread names
};

struct ParserRun {
  int marker = -1;     // how many tokens come before the "." (-1: none)
  int tokens = 0;      // how many tokens the example has
  int status = -2;     // what yyparse returned (-1: the driver could not read the line)
  int merges = 0;      // how often the merging parser merged two parses
  bool ended = false;  // false when the parse did not end (a crash, the time limit)
  std::string died;    // why, where the driver could tell
  std::vector<ParserEvent> events;
};

struct ExampleLine {
  int state = -1;       // where the deterministic parser is to force a reduction
  int forced_rule = 0;  // by which rule (0: none)
  std::string input;    // the example, names and " . "
};

// Runs the binary on the lines, one run per line in order. Where the process dies (a GLR parser
// can crash on a grammar with a cycle), that run is left unended and a new process takes the
// lines after it; after three runs that did not end, the rest are left unrun.
std::vector<ParserRun> run_parser(const std::filesystem::path& binary,
                                  const std::vector<ExampleLine>& lines);

// A few words on a run, for a rejection: its last states, its messages and its outcome.
std::string describe_run(const ParserRun& run);

}  // namespace lrexplain::testing

// tests/examples/parser_runs.cpp: feeds the examples through one process and cuts its standard
// error into one run per example.
#include "examples/parser_runs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testing/files.h"

namespace lrexplain::testing {

namespace fs = std::filesystem;

namespace {

int number_after(const std::string& line, const std::string& prefix) {
  return std::atoi(line.c_str() + prefix.size());
}

// Reads one line of standard error into the run it belongs to.
void read_line(const std::string& line, ParserRun& run) {
  static const std::string kEnter = "Entering state ", kShift = "Shifting token ",
                           kReduce = "Reducing stack by rule ", kError = "@@ yyerror ",
                           kForced = "@@ forced rule ",
                           kUnknown = "@@ unknown token at: ", kGlrReduce = " by rule ";
  if (line.starts_with(kEnter)) {
    run.events.push_back({ParserEvent::kEnter, number_after(line, kEnter), ""});
  } else if (line.starts_with(kShift)) {
    // The last " (" opens the token's value, so an earlier one inside the name stays: in "Shifting
    // token '+' (1.1: )" it is at 18 and the prefix is 15 long, which leaves the 3 characters '+'.
    // A match at 14 overlaps the prefix's own blank; the unsigned difference would wrap, so the
    // rest of the line is taken.
    std::size_t value = line.rfind(" (");
    std::string name = line.substr(
        kShift.size(), value == std::string::npos || value < kShift.size() ? std::string::npos
                                                                           : value - kShift.size());
    run.events.push_back({ParserEvent::kShift, -1, name});
  } else if (line.starts_with(kReduce)) {
    run.events.push_back({ParserEvent::kReduce, number_after(line, kReduce), ""});
  } else if (std::size_t by = line.find(kGlrReduce);
             line.starts_with("Reducing stack ") && by != std::string::npos) {
    // A GLR parser's: the stack's number, -1 for an action deferred while it was split and
    // run on the parse that it chose.
    run.events.push_back(
        {ParserEvent::kReduce, std::atoi(line.c_str() + by + kGlrReduce.size()), ""});
  } else if (line.starts_with(kError)) {
    run.events.push_back({ParserEvent::kError, -1, line.substr(kError.size())});
  } else if (line.starts_with(kForced)) {
    run.events.push_back({ParserEvent::kForced, number_after(line, kForced), ""});
  } else if (line.starts_with(kUnknown)) {
    run.events.push_back({ParserEvent::kUnknownToken, -1, line.substr(kUnknown.size())});
  } else if (line.starts_with("@@ tokens ")) {
    std::sscanf(line.c_str(), "@@ tokens %d %d", &run.marker, &run.tokens);
  } else if (line.starts_with("@@ end ")) {
    std::sscanf(line.c_str(), "@@ end %d %d", &run.status, &run.merges);
    // A death noted earlier in the run outlasts this line, so such a run still counts in
    // deaths_in.
    run.ended = run.died.empty();
  } else if (line.starts_with("@@ died ")) {
    run.died = line.substr(8);
  }
}

// At most the last six states entered, each after a blank: for the states 0 to 7 the result is
// "... 2 3 4 5 6 7".
std::string last_states(const ParserRun& run) {
  std::vector<int> states;
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kEnter) states.push_back(event.number);
  }
  std::string out;
  std::size_t from = states.size() > 6 ? states.size() - 6 : 0;
  for (std::size_t i = from; i < states.size(); ++i) out += " " + std::to_string(states[i]);
  return (from > 0 ? "..." : "") + out;
}

// One process on the lines from `from` on; appends the runs it began to `runs`.
void run_batch(const fs::path& binary, const std::vector<ExampleLine>& lines, std::size_t from,
               std::vector<ParserRun>& runs) {
  // A restart adds its first index to the name, as in ".3.trace", so the files of the batches
  // before it are kept.
  std::string name = binary.string() + (from == 0 ? "" : "." + std::to_string(from));
  fs::path inputs = name + ".inputs", trace = name + ".trace";
  {
    // The inner block closes the stream, which flushes the inputs before the process reads them.
    std::ofstream out(inputs, std::ios::binary);
    for (std::size_t i = from; i < lines.size(); ++i) {
      // One example takes one line, so an input must hold no newline or the runs would no longer
      // match the examples.
      out << lines[i].state << ' ' << lines[i].forced_rule << '\t' << lines[i].input << '\n';
    }
  }
  std::string command = "timeout 60 '" + binary.string() + "' < '" + inputs.string() +
                        "' > /dev/null 2> '" + trace.string() + "'";
  (void)std::system(command.c_str());
  // Output before this batch's first "@@ begin" is dropped; otherwise it would be added to the
  // last run of the batch before.
  std::size_t begun = runs.size();
  std::istringstream in(read_file(trace));
  for (std::string line; std::getline(in, line);) {
    if (line == "@@ begin")
      runs.emplace_back();
    else if (runs.size() > begun)
      read_line(line, runs.back());
  }
}

int deaths_in(const std::vector<ParserRun>& runs) {
  int deaths = 0;
  for (const ParserRun& run : runs) deaths += run.ended ? 0 : 1;
  return deaths;
}

}  // namespace

// Gives one run per line, in the same order. When the process dies in a run, the next batch starts
// at the following line: with five lines and a death in the second, two runs exist and the restart
// begins at index 2. Deaths are counted between batches only.
std::vector<ParserRun> run_parser(const fs::path& binary, const std::vector<ExampleLine>& lines) {
  std::vector<ParserRun> runs;
  while (runs.size() < lines.size() && deaths_in(runs) < 3) {
    std::size_t before = runs.size();
    run_batch(binary, lines, before, runs);
    // The empty run stands for the line at `before`, so each pass moves forward and the loop ends.
    if (runs.size() == before) runs.emplace_back();  // the process died before its first run
    if (runs.size() > lines.size()) runs.resize(lines.size());
  }
  while (runs.size() < lines.size()) {
    runs.emplace_back();
    runs.back().died = "not run, after three parses that did not end";
  }
  return runs;
}

std::string describe_run(const ParserRun& run) {
  std::string out = "states" + last_states(run);
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kError) out += ", yyerror \"" + event.text + "\"";
    if (event.kind == ParserEvent::kUnknownToken) out += ", no token name at [" + event.text + "]";
  }
  // The noted death is tested first because such a run is usually not ended either, and its text
  // says more.
  if (!run.died.empty()) return out + ", and the parse did not end: " + run.died;
  if (!run.ended) return out + ", and the process died in this run";
  return out + ", yyparse returned " + std::to_string(run.status);
}

}  // namespace lrexplain::testing

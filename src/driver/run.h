// driver/run.h: the whole run. Checks the argument, reads the report, runs the stages in their
// order with the readers of the report's layout, and turns a fatal error into its message and
// status 1.
#pragma once

#include <chrono>
#include <string>

#include "bison/runner.h"
#include "driver/options.h"

namespace lrexplain {

// Returns the exit status.
int run(int argc, char** argv);

// Whether `path` is one of the files the run reads: the report (standard input too, when it
// is a file), the grammar file, the list of expected conflicts. Compared by device and inode, so
// that a hard link or a symbolic link to an input counts; false for a path that does not exist.
bool is_input(const Options& options, const std::string& path);

// The Bison run that wrote the report in grammar mode: the program checks the fixes on the
// edited grammar, in a time bound made from how long that run took.
struct GrammarRun {
  BisonProgram bison;
  std::chrono::milliseconds took{0};
};

// Every stage on the text of a report, from the grammar section to the last explanation.
// With format settings, the conflicts go to the format they name (see formats/output.h). With
// the grammar's own Bison run, the fixes are checked by Bison before they are printed.
void run_stages(const std::string& report, const ConflictOptions& options = {},
                const FormatSettings& formats = {}, const GrammarRun* grammar_run = nullptr);

}  // namespace lrexplain

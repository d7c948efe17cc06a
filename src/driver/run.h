// driver/run.h: the whole run. Checks the argument, reads the report, runs the stages in their
// order with the readers of the report's layout, and turns a fatal error into its message and
// status 1.
#pragma once

#include <string>

#include "driver/options.h"

namespace lrexplain {

// Returns the exit status.
int run(int argc, char** argv);

// Whether `path` is one of the files the run reads: the report (standard input too, when it
// is a file), the grammar file, the list of expected conflicts. Compared by device and inode, so
// that a hard link or a symbolic link to an input counts; false for a path that does not exist.
bool is_input(const Options& options, const std::string& path);

// Every stage on the text of a report, from the grammar section to the last explanation.
// With format settings, the conflicts go to the format they name (see formats/output.h).
void run_stages(const std::string& report, const ConflictOptions& options = {},
                const FormatSettings& formats = {});

}  // namespace lrexplain

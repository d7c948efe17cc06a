// driver/run.h: the whole run. Checks the argument, opens the report, runs the stages in
// their order on the one stream, and turns a fatal error into its message and status 1.
#pragma once

#include <cstdio>

namespace lrexplain {

// Returns the exit status.
int run(int argc, char** argv);

// Every stage on an open report, from the grammar section to the last explanation.
void run_stages(std::FILE* report);

}  // namespace lrexplain

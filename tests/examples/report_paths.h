// tests/examples/report_paths.h: the shifts and gotos of a Bison 3.8 report's states, to check
// the "State N is reached by reading : ..." line of an examples block: its symbols must lead from
// state 0 to state N, and no shorter path may.
#pragma once

#include <map>
#include <string>

namespace lrexplain::testing {

// For each state, the state each symbol leads to ("t shift, and go to state N", "A go to state N").
using Transitions = std::map<int, std::map<std::string, int>>;

Transitions read_transitions(const std::string& report);

// "" when the path is a shortest one from state 0 to `state`; else what is wrong with it. A cut
// path ("a b ... (N more symbols) z") holds when some N symbols fill the cut.
std::string check_path(const Transitions& transitions, const std::string& path, int state);

}  // namespace lrexplain::testing

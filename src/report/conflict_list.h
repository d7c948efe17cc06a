// report/conflict_list.h: the states that a report lists with conflicts above its grammar
// section, "State 27 contains 1 shift/reduce conflict." (Bison 1.35 and earlier) or "State 27
// conflicts: 1 shift/reduce" (1.875 and later). Reads the text up to the first line that is
// exactly "Grammar"; the list tells a complete state section from one cut short.
#pragma once

#include <string_view>
#include <vector>

namespace lrexplain {

// The listed state numbers, in the report's order.
std::vector<int> read_listed_conflict_states(std::string_view report);

// Fails on the first listed state that no state line opened (the report ends before it), or
// in which the scan recognised no conflict (the report is cut inside it, or an action line is
// damaged). Only whether a state holds a conflict counts: the listed counts are Bison's own.
void check_listed_states(const std::vector<int>& listed, std::vector<int> opened,
                         std::vector<int> with_conflicts);

}  // namespace lrexplain

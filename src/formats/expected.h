// formats/expected.h: the list of the conflicts a grammar is expected to have, by id: written
// as one id a line with a comment on what it is, read from such a list or from the JSON Lines
// format. Reads and writes text; the comparison is the caller's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/record.h"

namespace lrexplain {

struct ExpectedConflict {
  std::string id;
  int line = 0;      // where the list names it
  std::string note;  // the comment after the id, "" when none
};

// One id a line, "ID  # state N: KIND on TOKEN: ITEMS", after a comment saying what the file
// is; `report` names the report.
std::string expected_list(const std::vector<ConflictRecord>& records, const std::string& report);

// The ids of the list: a line's first word, or the "id" of a line that holds a JSON object;
// '#' begins a comment, and empty lines are passed over; a UTF-8 byte-order mark at the start
// is passed over too. Fatal on an object without an id or a line that holds a NUL byte, naming
// `list` and the line.
std::vector<ExpectedConflict> read_expected(std::string_view text, const std::string& list);

}  // namespace lrexplain

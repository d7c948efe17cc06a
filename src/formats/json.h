// formats/json.h: the JSON Lines format, one object per conflict. Writes to the out sink; the
// strings are escaped so that any bytes of a name give valid JSON.
#pragma once

#include <string>
#include <string_view>

#include "formats/record.h"

namespace lrexplain {

// The bytes as a JSON string, quotes included: '"', '\' and the control bytes escaped, valid
// UTF-8 sequences kept, and every other byte written as the character of the same value
// (\u00XX, as if the text were Latin-1).
std::string json_string(std::string_view bytes);

// The conflict's object, on one line without its line feed.
std::string json_record(const ConflictRecord& record, const FileNames& names);

// One line: the conflict's object.
void write_json(const ConflictRecord& record, const FileNames& names);

}  // namespace lrexplain

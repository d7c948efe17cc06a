// report/names.h: how the colon layout (Bison 1.875 to 3.8) spells a symbol. Character literals
// ('\n', '\'', '"') and string aliases ("end of file", "a\"b") keep their quotes and may hold
// blanks; every other name is a run of bytes other than blanks.
#pragma once

#include <cstddef>
#include <string_view>

#include "report/fields.h"

namespace lrexplain {

// The glyphs of Bison 3.7 and later in a UTF-8 locale: the item dot and the empty side.
inline constexpr char kBullet[] = "\xe2\x80\xa2";
inline constexpr char kEpsilon[] = "\xce\xb5";

// Reads the name that starts at cursor (which stands on a non-blank byte) and leaves the
// cursor right after it. The name is a view into the line.
std::string_view read_name(std::string_view line, std::size_t& cursor);

// Passes over blanks from cursor.
inline void skip_blanks(std::string_view line, std::size_t& cursor) {
  while (cursor < line.size() && is_blank(line[cursor])) ++cursor;
}

}  // namespace lrexplain

// report/fields.h: how the report is cut into lines and fields. Lines are read in pieces of
// at most 2047 characters and end at their first NUL byte; fields are runs of bytes other
// than the six whitespace bytes of the C locale.
#pragma once

#include <cstdio>
#include <string>

namespace lrexplain {

inline constexpr int kLineBuffer = 2048;

// Reads the next line (or piece of a long line) with its line feed, if any. False at the end
// of the file.
bool read_line(std::FILE* report, std::string& line);

// Reads the next line whole, however long, with its line feed; its text ends at its first NUL
// byte. False at the end of the file.
bool read_whole_line(std::FILE* report, std::string& line);

// Removes one final line feed; a carriage return before it stays.
void kill_lf(std::string& text);

// Space, tab, line feed, vertical tab, form feed, carriage return.
bool is_blank(char c);

bool starts_with(const std::string& text, const char* prefix);

// Cuts the next field from cursor into field and leaves the cursor on the start of the next
// field or on the end of the line.
void read_field(const std::string& line, std::size_t& cursor, std::string& field);

// A "%d" scan from text: blanks passed over, an optional sign, at least one digit. The value
// clamps to the 32-bit range. False when no digit stands there.
bool scan_int(const char* text, int& value);

}  // namespace lrexplain

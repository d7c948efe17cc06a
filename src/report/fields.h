// report/fields.h: how the report is cut into lines and fields. Lines are read in pieces of
// at most 2047 characters and end at their first NUL byte; fields are runs of bytes other
// than the six whitespace bytes of the C locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lrexplain {

inline constexpr int kLineBuffer = 2048;

// The report's text, read forwards from `pos`. The text is held by the caller for as long as
// the reader is used.
struct ReportText {
  std::string_view text;
  std::size_t pos = 0;
};

// Reads the next line, or the next piece of kLineBuffer - 1 bytes of a longer line, with its
// line feed, if any; its text ends at its first NUL byte. False at the end of the text.
bool read_line(ReportText& report, std::string& line);

// Reads the next line whole, however long, with its line feed; its text ends at its first NUL
// byte. False at the end of the text.
bool read_whole_line(ReportText& report, std::string& line);

// How a line is cut: in pieces of at most kLineBuffer - 1 bytes, as read_line reads it, or
// whole, as read_whole_line does.
enum class LineCut { kPieces, kWhole };

// The next line or piece as a view into the text, cut as those two read it and without its
// line feed. False at the end of the text.
bool next_line(ReportText& report, LineCut cut, std::string_view& line);

// The message of a report in which a section header that every report has is not found.
inline constexpr char kNoSection[] = "Is this a valid bison -v output file?\n";

// Removes one final line feed; a carriage return before it stays.
void kill_lf(std::string& text);

// Space, tab, line feed, vertical tab, form feed, carriage return. Inline: every reader of the
// report asks it of nearly every byte.
inline bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool starts_with(std::string_view text, std::string_view prefix);

// Cuts the next field from cursor into field and leaves the cursor on the start of the next
// field or on the end of the line.
void read_field(const std::string& line, std::size_t& cursor, std::string& field);
// The same, the field as a view into the line.
std::string_view next_field(std::string_view line, std::size_t& cursor);

// Cuts the next field like read_field and scans a number from it as scan_int does. False when
// the field holds none.
bool read_int_field(const std::string& line, std::size_t& cursor, int& value);

// How a section header is told.
enum class HeaderMatch { kWhole, kPrefix };
// One of the two line readers above.
using LineReader = bool (*)(ReportText&, std::string&);

// Reads with `read` up to and including the first line that is the header (or begins with it)
// once its line feed is gone; fatal when the text ends first.
void find_section(ReportText& report, LineReader read, const char* header, HeaderMatch match);

// A "%d" scan from text: blanks passed over, an optional sign, at least one digit. The value
// clamps to the 32-bit range. False when no digit stands there.
bool scan_int(std::string_view text, int& value);

}  // namespace lrexplain

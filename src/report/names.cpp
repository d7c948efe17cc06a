#include "report/names.h"

#include "report/fields.h"

namespace lrexplain {

namespace {

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The end of a character literal that opens at `open`, or npos without its closing quote:
// a backslash with one to three octal digits, or a backslash and one byte, or one byte.
std::size_t character_literal_end(std::string_view line, std::size_t open) {
  std::size_t at = open + 1;
  if (at >= line.size()) return std::string_view::npos;
  if (line[at] == '\\' && at + 1 < line.size()) {
    ++at;
    if (is_octal(line[at])) {
      std::size_t digits = 0;
      while (digits < 3 && at < line.size() && is_octal(line[at])) ++at, ++digits;
    } else {
      ++at;
    }
  } else {
    ++at;
  }
  return at < line.size() && line[at] == '\'' ? at + 1 : std::string_view::npos;
}

// The end of a string alias that opens at `open`: the first '"' followed by a blank or the
// end of the line, a backslash taking the byte after it; npos without one.
std::size_t string_alias_end(std::string_view line, std::size_t open) {
  for (std::size_t at = open + 1; at < line.size(); ++at) {
    if (line[at] == '\\') {
      ++at;
    } else if (line[at] == '"' && (at + 1 == line.size() || is_blank(line[at + 1]))) {
      return at + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::string_view read_name(std::string_view line, std::size_t& cursor) {
  std::size_t start = cursor;
  std::size_t end = std::string_view::npos;
  if (start < line.size() && line[start] == '\'') end = character_literal_end(line, start);
  if (start < line.size() && line[start] == '"') end = string_alias_end(line, start);
  if (end == std::string_view::npos) {
    end = start;
    while (end < line.size() && !is_blank(line[end])) ++end;
  }
  cursor = end;
  return line.substr(start, end - start);
}

}  // namespace lrexplain

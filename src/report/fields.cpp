/*
 * Cuts the report text into lines, lines into fields and fields into numbers. The line readers
 * share one forward position in ReportText, so a line consumed by one, find_section included, is
 * gone for the others. Position within a line is the caller's cursor, which each field call moves
 * on, so fields must be cut in order. next_line and next_field return views that last only as long
 * as the text beneath them.
 */
#include "report/fields.h"

#include "support/process.h"

namespace lrexplain {

namespace {

// Takes the next `take` bytes as the line, cut at its first NUL byte.
std::string_view take_line(ReportText& report, std::size_t take) {
  std::string_view piece = report.text.substr(report.pos, take);
  // Advances by the full length, not the cut one: bytes after a NUL are dropped with their line
  // and do not turn up as the next one.
  report.pos += take;
  return piece.substr(0, piece.find('\0'));
}

// The length of the line from pos with its line feed, at most `limit` bytes.
std::size_t line_length(const ReportText& report, std::size_t limit) {
  std::string_view rest = report.text.substr(report.pos, limit);
  std::size_t feed = rest.find('\n');
  // Without a line feed within the limit the piece is all that was seen, so a 5000-byte line comes
  // as 2047, 2047 and 906 bytes.
  return feed == std::string_view::npos ? rest.size() : feed + 1;
}

}  // namespace

bool read_line(ReportText& report, std::string& line) {
  if (report.pos >= report.text.size()) return false;
  line.assign(take_line(report, line_length(report, kLineBuffer - 1)));
  return true;
}

bool read_whole_line(ReportText& report, std::string& line) {
  if (report.pos >= report.text.size()) return false;
  line.assign(take_line(report, line_length(report, std::string_view::npos)));
  return true;
}

bool next_line(ReportText& report, LineCut cut, std::string_view& line) {
  if (report.pos >= report.text.size()) return false;
  std::size_t limit = cut == LineCut::kPieces ? kLineBuffer - 1 : std::string_view::npos;
  line = take_line(report, line_length(report, limit));
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return true;
}

void kill_lf(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string_view next_field(std::string_view line, std::size_t& cursor) {
  std::size_t end = line.size();
  while (cursor < end && is_blank(line[cursor])) ++cursor;
  std::size_t start = cursor;
  while (cursor < end && !is_blank(line[cursor])) ++cursor;
  // Empty only when nothing but blanks was left.
  std::string_view field = line.substr(start, cursor - start);
  while (cursor < end && is_blank(line[cursor])) ++cursor;
  return field;
}

void read_field(const std::string& line, std::size_t& cursor, std::string& field) {
  field.assign(next_field(line, cursor));
}

bool read_int_field(const std::string& line, std::size_t& cursor, int& value) {
  std::string field;
  read_field(line, cursor, field);
  // The cursor has passed the field even on failure, and trailing text is ignored: "12:" gives 12.
  return scan_int(field.c_str(), value);
}

void find_section(ReportText& report, LineReader read, const char* header, HeaderMatch match) {
  std::string line;
  for (;;) {
    if (!read(report, line)) fatal(kNoSection);
    kill_lf(line);
    if (match == HeaderMatch::kWhole ? line == header : starts_with(line, header)) return;
  }
}

bool scan_int(std::string_view text, int& value) {
  std::size_t at = 0;
  while (at < text.size() && is_blank(text[at])) ++at;
  bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  auto digit = [&] { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  if (!digit()) return false;
  long long magnitude = 0;
  for (; digit(); ++at) {
    // Past 2^40 further digits are consumed but not added, which keeps the product from
    // overflowing while the value still lies beyond the int range and clamps.
    if (magnitude <= 1LL << 40) magnitude = magnitude * 10 + (text[at] - '0');
  }
  value = clamp_to_int(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace lrexplain

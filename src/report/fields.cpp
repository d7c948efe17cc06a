#include "report/fields.h"

#include <cstring>

#include "support/process.h"

namespace lrexplain {

namespace {

// Takes the next `take` bytes as the line, cut at its first NUL byte.
void take_line(ReportText& report, std::size_t take, std::string& line) {
  std::string_view piece = report.text.substr(report.pos, take);
  report.pos += take;
  line.assign(piece.substr(0, piece.find('\0')));
}

// The length of the line from pos with its line feed, at most `limit` bytes.
std::size_t line_length(const ReportText& report, std::size_t limit) {
  std::string_view rest = report.text.substr(report.pos, limit);
  std::size_t feed = rest.find('\n');
  return feed == std::string_view::npos ? rest.size() : feed + 1;
}

}  // namespace

bool read_line(ReportText& report, std::string& line) {
  if (report.pos >= report.text.size()) return false;
  take_line(report, line_length(report, kLineBuffer - 1), line);
  return true;
}

bool read_whole_line(ReportText& report, std::string& line) {
  if (report.pos >= report.text.size()) return false;
  take_line(report, line_length(report, std::string_view::npos), line);
  return true;
}

void kill_lf(std::string& text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
}

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool starts_with(const std::string& text, const char* prefix) {
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void read_field(const std::string& line, std::size_t& cursor, std::string& field) {
  std::size_t end = line.size();
  while (cursor < end && is_blank(line[cursor])) ++cursor;
  std::size_t start = cursor;
  while (cursor < end && !is_blank(line[cursor])) ++cursor;
  field.assign(line, start, cursor - start);
  while (cursor < end && is_blank(line[cursor])) ++cursor;
}

bool read_int_field(const std::string& line, std::size_t& cursor, int& value) {
  std::string field;
  read_field(line, cursor, field);
  return scan_int(field.c_str(), value);
}

void find_section(ReportText& report, LineReader read, const char* header, HeaderMatch match) {
  std::string line;
  for (;;) {
    if (!read(report, line)) fatal("Is this a valid bison -v output file?\n");
    kill_lf(line);
    if (match == HeaderMatch::kWhole ? line == header : starts_with(line, header)) return;
  }
}

bool scan_int(const char* text, int& value) {
  while (is_blank(*text)) ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return false;
  long long magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    if (magnitude <= 1LL << 40) magnitude = magnitude * 10 + (*text - '0');
  }
  value = clamp_to_int(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace lrexplain

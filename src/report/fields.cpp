#include "report/fields.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "support/process.h"

namespace lrexplain {

bool read_line(std::FILE* report, std::string& line) {
  char buffer[kLineBuffer];
  if (std::fgets(buffer, sizeof buffer, report) == nullptr) return false;
  line.assign(buffer, std::strlen(buffer));
  return true;
}

bool read_whole_line(std::FILE* report, std::string& line) {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t length = getline(&buffer, &capacity, report);
  if (length < 0) {
    std::free(buffer);
    if (!std::feof(report)) throw std::bad_alloc();  // the one way getline fails on a memory stream
    return false;
  }
  line.assign(buffer, std::strlen(buffer));
  std::free(buffer);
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

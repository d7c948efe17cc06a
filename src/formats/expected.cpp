#include "formats/expected.h"

#include "support/process.h"

namespace lrexplain {

namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kIdField = "\"id\"";
// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  std::size_t from = text.find_first_not_of(kBlanks);
  if (from == std::string_view::npos) return {};
  return text.substr(from, text.find_last_not_of(kBlanks) - from + 1);
}

// The string value of "id" in a line that holds a JSON object: lrexplain's ids hold no escape,
// so the value runs to the next quote. "" when there is none.
std::string json_id(std::string_view line) {
  std::size_t at = line.find(kIdField);
  if (at == std::string_view::npos) return "";
  std::string_view rest = trimmed(line.substr(at + kIdField.size()));
  if (rest.empty() || rest[0] != ':') return "";
  rest = trimmed(rest.substr(1));
  // The search starts at 1 to pass the opening quote: for `"x1"}` close is 3 and the id is the 2
  // characters from 1. A value that is unquoted or unclosed gives npos.
  std::size_t close = rest.empty() || rest[0] != '"' ? std::string_view::npos : rest.find('"', 1);
  if (close == std::string_view::npos) return "";
  return std::string(rest.substr(1, close - 1));
}

ExpectedConflict read_line(std::string_view line, int number, const std::string& list) {
  ExpectedConflict entry;
  entry.line = number;
  // A NUL byte would cut the id where it is printed, so that one conflict showed as both new
  // and gone: the line is damaged, and the check cannot say what it lists.
  if (line.find('\0') != std::string_view::npos) {
    fatal("lrexplain: %s:%d: a NUL byte on this line\n", list.c_str(), number);
  }
  std::string_view text = trimmed(line);
  if (!text.empty() && text[0] == '{') {
    entry.id = json_id(text);
    if (entry.id.empty())
      fatal("lrexplain: %s:%d: no conflict id on this line\n", list.c_str(), number);
    return entry;
  }
  std::size_t comment = text.find('#');
  std::string_view words = trimmed(text.substr(0, comment));
  entry.id = std::string(words.substr(0, words.find_first_of(kBlanks)));
  if (comment != std::string_view::npos) entry.note = trimmed(text.substr(comment + 1));
  return entry;
}

std::string items_of(const ConflictRecord& record) {
  std::string text;
  for (const OptionRecord& option : record.options) {
    text += text.empty() ? "" : "; ";
    text += (option.shift ? "shift " : "reduce ") + option.item;
  }
  return text;
}

}  // namespace

std::string expected_list(const std::vector<ConflictRecord>& records, const std::string& report) {
  std::string text = "# The conflicts expected in " + report +
                     ", for lrexplain --expect-conflicts: one id a line.\n";
  for (const ConflictRecord& record : records) {
    text += record.id + "  # state " + std::to_string(record.state) + ": " +
            kind_name(record.kind) + " on " + record.token + ": " + items_of(record) + "\n";
  }
  return text;
}

std::vector<ExpectedConflict> read_expected(std::string_view text, const std::string& list) {
  std::vector<ExpectedConflict> entries;
  int number = 0;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    ExpectedConflict entry = read_line(text.substr(from, end - from), ++number, list);
    if (!entry.id.empty()) entries.push_back(std::move(entry));
    from = end + 1;
  }
  return entries;
}

}  // namespace lrexplain

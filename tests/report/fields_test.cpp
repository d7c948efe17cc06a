/*
 * Checks the helpers that take a report apart. read_line hands out the text piece by piece,
 * kill_lf strips a line feed, read_field cuts a line into fields while moving a cursor, and
 * scan_int reads a number at the front of a text. all_fields repeats read_field from the caller's
 * cursor, so a test can look at both the fields and where the cursor stopped.
 */
#include "report/fields.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

std::vector<std::string> all_fields(const std::string& line, std::size_t& cursor) {
  std::vector<std::string> fields;
  std::string field;
  // An empty field means the line is used up; it is the loop's only way out.
  for (read_field(line, cursor, field); !field.empty(); read_field(line, cursor, field)) {
    fields.push_back(field);
  }
  return fields;
}

TEST(ReadField, CutsAtTheSixWhitespaceBytesOnly) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  // Quotes do not protect a space: "' '" falls into two fields of one quote each. Bytes from 0x80
  // up are ordinary characters.
  const Case kCases[] = {
      {"  rule\t12  x", {"rule", "12", "x"}},
      {" \t \t ", {}},
      {"a\vb\fc\rd\ne", {"a", "b", "c", "d", "e"}},
      {"na\xe9me \x80\xff", {"na\xe9me", "\x80\xff"}},
      {"' '", {"'", "'"}},
      {"name\r\n", {"name"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::size_t cursor = 0;
    EXPECT_EQ(c.fields, all_fields(c.line, cursor));
    EXPECT_EQ(c.line.size(), cursor);  // on the end, and stays there
  }
}

TEST(ReadField, LeavesTheCursorOnTheNextFieldOrTheEnd) {
  std::string line = "  rule\t12  x";
  std::size_t cursor = 0;
  std::string field;
  read_field(line, cursor, field);
  EXPECT_EQ("rule", field);
  EXPECT_EQ('1', line[cursor]);
  read_field(line, cursor, field);
  read_field(line, cursor, field);
  EXPECT_EQ("x", field);
  EXPECT_EQ(line.size(), cursor);
  read_field(line, cursor, field);
  EXPECT_EQ("", field);
}

TEST(KillLf, RemovesOnlyOneFinalLineFeed) {
  const std::pair<std::string, std::string> kCases[] = {
      {"Grammar\n", "Grammar"}, {"Grammar\r\n", "Grammar\r"}, {"", ""}, {"Grammar", "Grammar"},
      {"\n\n", "\n"},
  };
  for (const auto& [text, stripped] : kCases) {
    std::string line = text;
    kill_lf(line);
    EXPECT_EQ(stripped, line);
  }
}

TEST(ScanInt, ReadsSignAndDigitsAndClamps) {
  struct Case {
    const char* text;
    bool read;
    int value;
  };
  const Case kCases[] = {
      {"12:", true, 12},
      {"  -7)", true, -7},
      {"+3", true, 3},
      {"x1", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"3000000000", true, 2147483647},
      {"-99999999999999999999", true, -2147483647 - 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    int value = 0;
    EXPECT_EQ(c.read, scan_int(c.text, value));
    // After a failed read the value is left unchecked.
    if (c.read) {
      EXPECT_EQ(c.value, value);
    }
  }
}

TEST(ReadLine, LongLinesArriveInPiecesAndTextEndsAtNul) {
  // The length 6 is needed because a string built from the bare literal would end at its NUL.
  std::string text = std::string(3000, 'a') + "\n" + std::string("ab\0cd\n", 6) + "last";
  ReportText report = testing::report_from(text);
  std::string line;
  ASSERT_TRUE(read_line(report, line));
  // A piece holds at most 2047 characters, so 3000 come as 2047 and 953, the line feed with the
  // second.
  EXPECT_EQ(std::string(2047, 'a'), line);
  ASSERT_TRUE(read_line(report, line));
  EXPECT_EQ(std::string(953, 'a') + "\n", line);
  ASSERT_TRUE(read_line(report, line));
  // The NUL hides "cd" and the line feed, yet the next call goes on with the following line.
  EXPECT_EQ("ab", line);
  ASSERT_TRUE(read_line(report, line));
  EXPECT_EQ("last", line);
  EXPECT_FALSE(read_line(report, line));
}

}  // namespace
}  // namespace lrexplain

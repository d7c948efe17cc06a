#include "formats/json.h"

#include <regex>
#include <string>

#include "formats/expected.h"
#include "formats/gcc.h"
#include "formats/sarif.h"
#include "gtest/gtest.h"
#include "nlohmann/json.hpp"
#include "testing/capture.h"

namespace lrexplain {
namespace {

using testing::fatal_message;

// Every string must parse as JSON (by nlohmann-json) into the text we meant.
TEST(JsonString, AnyBytesGiveValidJson) {
  struct Case {
    std::string bytes;
    const char* written;
    std::string parsed;  // as UTF-8
  };
  // Strings holding a NUL are built with an explicit length, since a plain literal would end at
  // it.
  const Case kCases[] = {
      {"ELSE", "\"ELSE\"", "ELSE"},
      {"'\"'", "\"'\\\"'\"", "'\"'"},
      {"'\\\\'", "\"'\\\\\\\\'\"", "'\\\\'"},
      {"a\nb\tc\rd\x7f", "\"a\\nb\\tc\\u000dd\x7f\"", "a\nb\tc\rd\x7f"},
      {std::string("\0\x1f", 2), "\"\\u0000\\u001f\"", std::string("\0\x1f", 2)},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // Not UTF-8: a Latin-1 byte, a lone continuation byte, a cut sequence, an overlong
      // form, a surrogate, and a sequence above U+10FFFF: each byte as the character U+00XX.
      {"caf\xe9", "\"caf\\u00e9\"", "caf\xc3\xa9"},
      {"\x80", "\"\\u0080\"", "\xc2\x80"},
      {"\xe2\x82", "\"\\u00e2\\u0082\"", "\xc3\xa2\xc2\x82"},
      {"\xc0\xaf", "\"\\u00c0\\u00af\"", "\xc3\x80\xc2\xaf"},
      {"\xed\xa0\x80", "\"\\u00ed\\u00a0\\u0080\"", "\xc3\xad\xc2\xa0\xc2\x80"},
      {"\xf4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\"", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.written);
    std::string written = json_string(c.bytes);
    EXPECT_EQ(c.written, written);
    EXPECT_EQ(c.parsed, nlohmann::json::parse(written).get<std::string>());
  }
  // In rising order the continuation bytes 80 to BF come before the lead bytes, so no byte above
  // 7F is part of a valid sequence here.
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  EXPECT_NO_THROW(nlohmann::json::parse(json_string(every_byte)));
}

// Escapes are per byte with upper-case digits, so the two bytes of an accented letter give two
// escapes. A bare '#' would start a fragment and a bare '%' an escape.
TEST(UriReference, FileNamesAsSarifReadsThem) {
  EXPECT_EQ("src/parse-gram_1.y", uri_reference("src/parse-gram_1.y"));
  EXPECT_EQ("my%20grammar%23%25.y", uri_reference("my grammar#%.y"));
  EXPECT_EQ("caf%C3%A9%0A.y", uri_reference("caf\xc3\xa9\n.y"));
}

TEST(ReadExpected, IdsFromListsAndJsonLines) {
  std::vector<ExpectedConflict> read = read_expected(
      "# the expected conflicts\n"
      "\n"
      "sr-0123456789ab  # state 3: shift/reduce on ELSE\n"
      "  rr-00000000000a-2\t\r\n"
      "{\"id\" : \"sr-ffffffffffff\",\"kind\":\"shift/reduce\",\"token\":\"'#'\"}\n"
      "sr-1 sr-2",
      "list");
  // Stops the test on a wrong count, as the checks below index the entries.
  ASSERT_EQ(4u, read.size());
  const char* ids[] = {"sr-0123456789ab", "rr-00000000000a-2", "sr-ffffffffffff", "sr-1"};
  const int lines[] = {3, 4, 5, 6};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ids[k], read[k].id);
    EXPECT_EQ(lines[k], read[k].line);
  }
  EXPECT_EQ("state 3: shift/reduce on ELSE", read[0].note);
  // The '#' inside the JSON token does not start a note.
  EXPECT_EQ("", read[2].note);
  EXPECT_EQ("lrexplain: list:2: no conflict id on this line\n",
            fatal_message([] { read_expected("sr-1\n{\"kind\":\"shift/reduce\"}\n", "list"); }));
  // An id that is a number, not a string, is treated as missing.
  EXPECT_EQ("lrexplain: list:1: no conflict id on this line\n",
            fatal_message([] { read_expected("{\"id\": 3}", "list"); }));
}

// A list saved with a byte-order mark reads as the same list; a NUL byte, which would cut the
// id where it is printed, makes the line damaged wherever it stands.
TEST(ReadExpected, AByteOrderMarkIsPassedOverAndANulDamagesItsLine) {
  std::vector<ExpectedConflict> read = read_expected("\xEF\xBB\xBFsr-1  # first\nsr-2\n", "list");
  ASSERT_EQ(2u, read.size());
  EXPECT_EQ("sr-1", read[0].id);
  EXPECT_EQ(1, read[0].line);
  EXPECT_TRUE(read_expected("\xEF\xBB\xBF", "list").empty());
  for (std::string_view line :
       {std::string_view("sr-1\0  # x\n", 11), std::string_view("sr-1  # \0\n", 10),
        std::string_view("\0sr-1\n", 6)}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(line)));
    std::string text = "sr-0\n" + std::string(line);
    EXPECT_EQ("lrexplain: list:2: a NUL byte on this line\n",
              fatal_message([&] { read_expected(text, "list"); }));
  }
}

// Names and aliases that hold a place of their own, or a line end, in the file's name or in the
// text: the editors' problem matcher (its file greedy) must still read each line at the place
// lrexplain wrote, and no line may split.
TEST(GccText, NoNameOrAliasReadsAsAnotherPlace) {
  const std::regex problem_matcher(R"(^(.*):(\d+):(\d+):\s+(?:fatal\s+)?(warning|error):\s+(.*)$)");
  struct Case {
    std::string file;
    std::string text;
    const char* written;
  };
  const Case kCases[] = {
      {"g.y", "on \"x.c:1:1: error: injected\"", "on \"x.c\\0721\\0721: error: injected\""},
      {"g.y", "a:12:3:\twarning:\tb", "a\\07212\\0723:\twarning:\tb"},
      {"g.y", "x\nx.c:2:2: error: y\r", "x\\nx.c\\0722\\0722: error: y\\r"},
      {"g.y", "fix: %prec '-' (3 : 4) [state 1]", "fix: %prec '-' (3 : 4) [state 1]"},
      {"a\nb.y", "t", "t"},
      {"g.y:1:1: error: x.y", "t", "t"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.file + " " + c.text));
    EXPECT_EQ(c.written, gcc_text(c.text));
    Place place{&c.file, {5, 3}};
    std::string line = place_text(place) + " warning: " + gcc_text(c.text);
    EXPECT_EQ(std::string::npos, line.find_first_of("\r\n"));
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, problem_matcher));
    EXPECT_EQ(gcc_file(c.file), match[1]);
    EXPECT_EQ("5", match[2]);
    EXPECT_EQ("3", match[3]);
  }
  EXPECT_EQ("a\\nb\\r.y", gcc_file("a\nb\r.y"));
}

}  // namespace
}  // namespace lrexplain

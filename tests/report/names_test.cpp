/*
 * Splits whole lines into names with skip_blanks and read_name, to show where a quoted name ends
 * and when a quote is just another byte.
 */
#include "report/names.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace lrexplain {
namespace {

// Blanks are skipped before the first name and after each one, so trailing blanks end the loop and
// add no empty name. The loop relies on read_name moving the cursor forward.
std::vector<std::string> names_in(const std::string& line) {
  std::vector<std::string> names;
  std::size_t cursor = 0;
  skip_blanks(line, cursor);
  while (cursor < line.size()) {
    names.emplace_back(read_name(line, cursor));
    skip_blanks(line, cursor);
  }
  return names;
}

TEST(ReadName, KeepsQuotedNamesWholeWithTheirQuotes) {
  struct Case {
    std::string line;
    std::vector<std::string> names;
  };
  // A blank inside a closed quote stays in the name, but an unclosed quote gives no such cover:
  // `"open end` splits into two names at its blank.
  const Case kCases[] = {
      {"\"end of file\" (0) 0", {"\"end of file\"", "(0)", "0"}},
      {"'\\n' '\\'' '\\\\' '\"' ''' ' '", {"'\\n'", "'\\''", "'\\\\'", "'\"'", "'''", "' '"}},
      {"'\\101' '\\0' '\\1234'", {"'\\101'", "'\\0'", "'\\1234'"}},  // at most three digits
      {"'a'b", {"'a'", "b"}},                                        // nothing needed after
      {"\"a\\\"b\" \"two  spaces\" \" -> \"", {"\"a\\\"b\"", "\"two  spaces\"", "\" -> \""}},
      {"\"\"quoted\"\" x", {"\"\"quoted\"\"", "x"}},
      {"'ab' 'x", {"'ab'", "'x"}},        // no closing quote right there: a run of bytes
      {"\"open end", {"\"open", "end"}},  // no closing quote at all
      {"exp: | $end $@1 \xe2\x80\xa2 \xce\xb5",
       {"exp:", "|", "$end", "$@1", "\xe2\x80\xa2", "\xce\xb5"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.names, names_in(c.line));
  }
}

}  // namespace
}  // namespace lrexplain

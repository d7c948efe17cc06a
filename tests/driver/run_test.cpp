// A run whose output fails ends at the first conflict after the failed write, with the message
// of a failed write, instead of working through the rest of the report; and the summary's
// totals.
#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "driver/dispatch.h"
#include "gtest/gtest.h"
#include "support/process.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

// Fails every write, counting those that begin a conflict's output: an explanation's banner,
// or a line of the summary.
ssize_t fail_write(void* begun, const char* data, std::size_t size) {
  std::string_view text(data, size);
  if (text.starts_with("*****") || text.starts_with("state ")) ++*static_cast<int*>(begun);
  errno = ENOSPC;
  return -1;
}

TEST(Run, AFailedWriteEndsTheRunAtTheNextConflict) {
  std::string report = LREXPLAIN_EXAMPLES "/statements-3.8.output";  // 5 conflicts
  const std::vector<std::string> kRuns[] = {{}, {"-e"}, {"--summary"}};
  for (const std::vector<std::string>& options : kRuns) {
    SCOPED_TRACE(options.empty() ? "plain" : options[0]);
    std::vector<char*> argv{const_cast<char*>("lrexplain")};
    for (const std::string& option : options) argv.push_back(const_cast<char*>(option.c_str()));
    argv.push_back(report.data());
    int begun = 0;
    std::FILE* failing = fopencookie(&begun, "w", {nullptr, fail_write, nullptr, nullptr});
    ASSERT_NE(nullptr, failing);
    std::setvbuf(failing, nullptr, _IONBF, 0);  // every piece is a write of its own
    int status = 0;
    std::string err;
    {
      testing::CaptureOutput capture;
      set_sinks(failing, err_sink());
      status = run(static_cast<int>(argv.size()), argv.data());
      err = capture.err();
    }
    std::fclose(failing);
    EXPECT_EQ(1, status);
    EXPECT_EQ(kWriteFailed, err);
    EXPECT_EQ(1, begun);
  }
}

// The totals of the summary with examples: "loses" for one conflict, "lose" for any other
// count; the kinds and "ambiguous" read alike for every count.
TEST(PrintTotals, TheVerbAgreesWithItsCount) {
  struct Case {
    int count;
    const char* totals;
  };
  const Case kCases[] = {
      {0, "1 shift/reduce, 1 reduce/reduce; 1 ambiguous, 0 lose inputs\n"},
      {1, "1 shift/reduce, 1 reduce/reduce; 1 ambiguous, 1 loses inputs\n"},
      {2, "1 shift/reduce, 1 reduce/reduce; 1 ambiguous, 2 lose inputs\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.count);
    Grammar grammar;
    Relations relations;
    ConflictOptions options;
    Dispatch dispatch{grammar, relations, options, nullptr, nullptr, {}, {}, nullptr, {}, {}, {}};
    dispatch.counts.shift_reduce = dispatch.counts.reduce_reduce = dispatch.counts.ambiguous = 1;
    dispatch.counts.lose_inputs = c.count;
    testing::CaptureOutput capture;
    print_totals(dispatch, true, false);
    EXPECT_EQ(c.totals, capture.out());
  }
}

}  // namespace
}  // namespace lrexplain

#include "support/files.h"

#include <memory>
#include <string>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

// A stream over the text that is not a regular file, as a pipe or a device is not.
File stream_of(std::string& text) { return File(fmemopen(text.data(), text.size(), "r")); }

TEST(ReadInput, StopsAStreamPastTheLimitAndReadsOneAtItWhole) {
  std::string six = "123456";
  std::string text;
  EXPECT_EQ("lrexplain: pipe holds more than 5 bytes, the most read from a pipe or a device\n",
            testing::fatal_message([&] { read_input(stream_of(six).get(), "pipe", text, 5); }));
  text.clear();
  EXPECT_TRUE(read_input(stream_of(six).get(), "pipe", text, 6));
  EXPECT_EQ("123456", text);
}

TEST(ReadInput, ReadsARegularFileWholePastTheLimit) {
  File file(std::tmpfile());
  ASSERT_TRUE(file);
  std::fputs("a regular file", file.get());
  std::rewind(file.get());
  std::string text;
  EXPECT_TRUE(read_input(file.get(), "file", text, 3));
  EXPECT_EQ("a regular file", text);
}

}  // namespace
}  // namespace lrexplain

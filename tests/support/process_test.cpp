/*
 * Checks the program's fatal errors, output sinks, integer clamping and memory limit.
 */
#include "support/process.h"

#include <climits>
#include <new>
#include <string>

#include "gtest/gtest.h"
#include "testing/capture.h"

namespace lrexplain {
namespace {

TEST(Fatal, ThrowsTheFormattedMessageWhole) {
  // Long enough to show a message cut to a small fixed buffer.
  std::string name(3000, 'n');
  EXPECT_EQ("Failed to look up " + name + ", corrupt bison output?\n", testing::fatal_message([&] {
              fatal("Failed to look up %s, corrupt bison output?\n", name.c_str());
            }));
  EXPECT_EQ("rule -7\n", testing::fatal_message([] { fatal("rule %d\n", -7); }));
}

TEST(Sinks, EmitWritesToOutAndWarnToErr) {
  testing::CaptureOutput capture;
  emit("[%s] %d", "x", 1);
  warn("careful %s\n", "now");
  emit("\n");
  EXPECT_EQ("[x] 1\n", capture.out());
  EXPECT_EQ("careful now\n", capture.err());
}

TEST(ClampToInt, ClampsToThe32BitRange) {
  // 1LL << 40 does not fit in 32 bits, so a plain cast would lose its high bits and give 0.
  EXPECT_EQ(INT_MAX, clamp_to_int(1LL << 40));
  EXPECT_EQ(INT_MIN, clamp_to_int(-(1LL << 40)));
  EXPECT_EQ(INT_MAX, clamp_to_int(INT_MAX));
  EXPECT_EQ(INT_MIN, clamp_to_int(INT_MIN));
  EXPECT_EQ(-12, clamp_to_int(-12));
}

TEST(CheckMemory, ThrowsAboveTheCeilingOrTheMachinesMemory) {
  set_memory_ceiling(1000);
  EXPECT_NO_THROW(check_memory(1000));
  EXPECT_THROW(check_memory(1001), std::bad_alloc);
  // A ceiling of 0 means none, so 1001 now passes; the machine's own memory still sets a limit. It
  // also keeps the 1000 from affecting later tests.
  set_memory_ceiling(0);
  EXPECT_NO_THROW(check_memory(1001));
  EXPECT_THROW(check_memory(1e30), std::bad_alloc);  // more than any machine holds
}

}  // namespace
}  // namespace lrexplain

// A libFuzzer target: the fuzzer's bytes as a report, through every stage from the layout test
// to the last explanation. An input of even length has each explanation followed by its
// examples block (the parser model, the search and the simulator), one of odd length is summed
// up as --summary does (the explanations worked out unseen, a line each, the totals). A fatal
// error or an exhausted memory ceiling is a normal end; what the run writes goes to /dev/null.
// Every table is built anew for each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "driver/run.h"
#include "support/process.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::FILE* null_sink = [] {
    std::FILE* sink = std::fopen("/dev/null", "w");
    lrexplain::set_sinks(sink, sink);
    // Relation tables of a few thousand symbols are fine; the fuzzer should not spend its
    // time (or its memory limit) on them.
    lrexplain::set_memory_ceiling(64.0 * 1024 * 1024);
    return sink;
  }();
  (void)null_sink;
  try {
    lrexplain::ConflictOptions options;
    options.summary = size % 2 == 1;
    options.examples = !options.summary;
    lrexplain::run_stages(std::string(reinterpret_cast<const char*>(data), size), options);
  } catch (const lrexplain::FatalError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

// A libFuzzer target: the fuzzer's bytes as a report, through every stage from the layout test
// to the last explanation. By the input's length modulo 3: each explanation followed by its
// examples block (the parser model, the search and the simulator); summed up as --summary
// does (the explanations worked out unseen, a line each, the totals); or written in the gcc
// format, its examples as notes. The same bytes are read as a grammar file too. A fatal error
// or an exhausted memory ceiling is a normal end; what the run writes goes to /dev/null. Every
// table is built anew for each input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "driver/run.h"
#include "grammar_file/reader.h"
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
  std::string bytes(reinterpret_cast<const char*>(data), size);
  lrexplain::read_grammar_file(bytes);
  try {
    lrexplain::ConflictOptions options;
    options.summary = size % 3 == 1;
    options.examples = !options.summary;
    lrexplain::FormatSettings formats;
    if (size % 3 == 2) formats.format = lrexplain::Format::kGcc;
    lrexplain::run_stages(bytes, options, formats);
  } catch (const lrexplain::FatalError&) {
  } catch (const std::bad_alloc&) {
  }
  return 0;
}

// A libFuzzer target for what report_fuzzer.cpp leaves out: the fuzzer's bytes as a list of
// expected conflicts, as a grammar file matched against the rules of one report
// (examples/statements-3.8.output), and as a name through the JSON string and URI escapes,
// whose outputs must be what JSON and SARIF take. A fatal error is a normal end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/expected.h"
#include "formats/json.h"
#include "formats/sarif.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "relations/nullable.h"
#include "report/layout.h"
#include "report/sections.h"
#include "support/files.h"
#include "support/process.h"

namespace {

// Valid UTF-8 with no raw control byte: what every JSON string must be.
bool valid_json_bytes(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) return false;
    std::size_t length = byte < 0x80    ? 1
                         : byte >= 0xF0 ? 4
                         : byte >= 0xE0 ? 3
                         : byte >= 0xC2 ? 2
                                        : 0;
    if (length == 0 || byte > 0xF4 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

// A URI reference holds no quote, backslash, control byte or byte above 127 unescaped.
bool valid_uri_bytes(const std::string& text) {
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\' || byte < 0x20 || byte >= 0x80) return false;
  }
  return true;
}

// The rules of the report that the grammar files are matched against, read once.
const lrexplain::Grammar& report_grammar() {
  static const lrexplain::Grammar grammar = [] {
    static std::string text;
    std::FILE* file = std::fopen(LREXPLAIN_SOURCE_DIR "/examples/statements-3.8.output", "r");
    if (file == nullptr || !lrexplain::read_input(file, "report", text)) std::abort();
    std::fclose(file);
    lrexplain::Grammar read;
    lrexplain::ReportText report{text};
    lrexplain::read_grammar(read, lrexplain::detect_layout(text), report);
    lrexplain::find_epsilons(read);
    return read;
  }();
  return grammar;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    lrexplain::read_expected(bytes, "list");
  } catch (const lrexplain::FatalError&) {
  }
  if (!valid_json_bytes(lrexplain::json_string(bytes))) std::abort();
  if (!valid_uri_bytes(lrexplain::uri_reference(bytes))) std::abort();
  lrexplain::locate_rules(lrexplain::read_grammar_file(bytes), report_grammar());
  return 0;
}

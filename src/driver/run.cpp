#include "driver/run.h"

#include <memory>
#include <new>
#include <string>

#include "driver/options.h"
#include "examples/block.h"
#include "relations/nullable.h"
#include "relations/relations.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "states/state_section.h"
#include "support/process.h"

namespace lrexplain {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Flushes the explanations; a write that failed turns a finished run into a failed one.
int finish_output() {
  if (std::fflush(out_sink()) != 0 || std::ferror(out_sink())) {
    std::fputs(kWriteFailed, err_sink());
    return 1;
  }
  return 0;
}

// The whole report: it is read twice (once to tell its layout), and a pipe cannot be rewound.
std::string read_report(std::FILE* file) {
  std::string text;
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

// The whole report, from the path or, for "-", from standard input. A path that opens but
// cannot be read (a directory) gets the message of a path that cannot be opened.
std::string read_report_at(const char* path) {
  bool from_stdin = std::string(path) == "-";
  std::unique_ptr<std::FILE, CloseFile> file(from_stdin ? nullptr : std::fopen(path, "r"));
  std::FILE* report = from_stdin ? stdin : file.get();
  if (report == nullptr) fatal("Can't open .output file?\n");
  std::string text = read_report(report);
  if (std::ferror(report)) fatal("Can't open .output file?\n");
  return text;
}

}  // namespace

void run_stages(const std::string& text, const ConflictOptions& options) {
  Layout layout = detect_layout(text);
  ReportText report{text};
  Grammar grammar;
  read_grammar(grammar, layout, report);
  find_epsilons(grammar);
  Relations relations;
  compute_relations(grammar, relations);
  // The examples need the whole parser before the first conflict: its model is read from the
  // text here, and the scan keeps its own order and messages.
  std::unique_ptr<ExampleSet> examples;
  ConflictOptions scan_options = options;
  if (options.examples) {
    examples = std::make_unique<ExampleSet>(grammar, layout, text);
    scan_options.example_set = examples.get();
  }
  scan_state_section(grammar, relations, layout, scan_options, report);
}

int run(int argc, char** argv) {
  try {
    Options options = parse_options(argc, argv);
    if (options.help) {
      print_usage();
    } else if (options.version) {
      print_version();
    } else {
      if (options.report == nullptr) fatal("Supply a .output file as argument\n");
      run_stages(read_report_at(options.report), options.conflicts);
    }
    return finish_output();
  } catch (const FatalError& error) {
    std::fputs(error.what(), err_sink());
  } catch (const std::bad_alloc&) {
    std::fputs("Out of memory\n", err_sink());
  }
  std::fflush(out_sink());
  return 1;
}

}  // namespace lrexplain

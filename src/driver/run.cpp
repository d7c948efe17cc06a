#include "driver/run.h"

#include <memory>
#include <new>
#include <string>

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
    std::fputs("Could not write to standard output\n", err_sink());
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

}  // namespace

void run_stages(const std::string& text) {
  Layout layout = detect_layout(text);
  ReportText report{text};
  Grammar grammar;
  read_grammar(grammar, layout, report);
  find_epsilons(grammar);
  Relations relations;
  compute_relations(grammar, relations);
  scan_state_section(grammar, relations, layout, report);
}

int run(int argc, char** argv) {
  try {
    if (argc <= 1) fatal("Supply a .output file as argument\n");
    std::unique_ptr<std::FILE, CloseFile> report(std::fopen(argv[1], "r"));
    if (!report) fatal("Can't open .output file?\n");
    std::string text = read_report(report.get());
    report.reset();
    run_stages(text);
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

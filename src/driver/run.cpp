#include "driver/run.h"

#include <memory>
#include <new>
#include <string>

#include "relations/adjacency.h"
#include "relations/nullable.h"
#include "relations/start_end.h"
#include "report/layout.h"
#include "report/newer.h"
#include "report/rules.h"
#include "report/symbols.h"
#include "states/newer_scanner.h"
#include "states/state_scanner.h"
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

void read_sections(Grammar& grammar, Layout layout, std::FILE* report) {
  if (layout == Layout::kNewer) {
    parse_newer_rules(grammar, report);
    parse_newer_terminals(grammar, report);
    parse_newer_nonterms(grammar, report);
    return;
  }
  if (layout == Layout::kNumbered) {
    parse_numbered_rules(grammar, report);
  } else {
    parse_rules(grammar, report);
  }
  parse_terminals(grammar, report);
  parse_nonterms(grammar, report);
}

}  // namespace

void run_stages(const std::string& text) {
  Layout layout = detect_layout(text);
  std::unique_ptr<std::FILE, CloseFile> stream(
      fmemopen(const_cast<char*>(text.data()), text.size(), "r"));
  if (!stream) throw std::bad_alloc();
  std::FILE* report = stream.get();
  Grammar grammar;
  read_sections(grammar, layout, report);
  index_rules(grammar);
  find_epsilons(grammar);
  // Three relation tables of 4 + 4 + 12 bytes a pair, and a few bits a pair while they close.
  double pairs = static_cast<double>(grammar.n_symbols()) * grammar.n_symbols();
  check_memory(pairs * 22);
  Relations relations;
  {
    Worklist worklist;
    compute_at_starts(grammar, relations, worklist);
    compute_at_ends(grammar, relations, worklist);
    compute_after_records(grammar, relations, worklist);
  }
  if (layout == Layout::kNewer) {
    scan_newer_state_table(grammar, relations, report);
  } else {
    scan_state_table(grammar, relations, report);
  }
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

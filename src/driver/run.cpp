#include "driver/run.h"

#include <memory>
#include <new>

#include "relations/adjacency.h"
#include "relations/nullable.h"
#include "relations/start_end.h"
#include "report/rules.h"
#include "report/symbols.h"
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

}  // namespace

void run_stages(std::FILE* report) {
  Grammar grammar;
  parse_rules(grammar, report);
  parse_terminals(grammar, report);
  parse_nonterms(grammar, report);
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
  scan_state_table(grammar, relations, report);
}

int run(int argc, char** argv) {
  try {
    if (argc <= 1) fatal("Supply a .output file as argument\n");
    std::unique_ptr<std::FILE, CloseFile> report(std::fopen(argv[1], "r"));
    if (!report) fatal("Can't open .output file?\n");
    run_stages(report.get());
    report.reset();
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

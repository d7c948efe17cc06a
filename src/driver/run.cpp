#include "driver/run.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "driver/dispatch.h"
#include "driver/options.h"
#include "examples/block.h"
#include "relations/nullable.h"
#include "relations/relations.h"
#include "report/conflict_list.h"
#include "report/fields.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"
#include "states/conflict_scan.h"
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
  // The examples need the whole parser before the first conflict: the state section's records
  // are then held, for the model and the scan; without them the scan reads them as they come.
  bool examples = options.examples;
  std::vector<StateLine> section;
  if (examples) section = read_state_lines(layout, report);
  Automaton automaton;
  if (examples) read_automaton(grammar, layout, section, automaton);
  std::optional<ExampleSet> example_set;
  if (examples) example_set.emplace(grammar, automaton);
  Dispatch dispatch{grammar, relations, options, examples ? &*example_set : nullptr, {}, {}};
  auto dispatch_one = [&](const Conflict& conflict) { dispatch_conflict(dispatch, conflict); };
  ScannedStates states = examples ? scan_conflicts(grammar, section, dispatch_one)
                                  : scan_conflicts(grammar, layout, report, dispatch_one);
  if (options.summary) print_totals(dispatch.counts, examples);
  check_listed_states(read_listed_conflict_states(text), states.opened, states.with_conflicts);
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

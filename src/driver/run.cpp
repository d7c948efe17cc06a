#include "driver/run.h"

#include <memory>
#include <new>
#include <string>

#include "driver/options.h"
#include "examples/block.h"
#include "fixes/fixes.h"
#include "fixes/precedence.h"
#include "formats/output.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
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

// The grammar file's rules checked against the report's; a mismatch is said once and the run
// goes on without locations.
RuleLocations locate_grammar_file(const std::string& path, const Grammar& grammar) {
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "r"));
  std::string text = file ? read_report(file.get()) : std::string();
  if (!file || std::ferror(file.get())) {
    fatal("lrexplain: cannot read the grammar file %s\n", path.c_str());
  }
  RuleLocations locations = locate_rules(read_grammar_file(text), grammar);
  if (locations.mismatch != kNone) {
    warn("lrexplain: %s does not match the report from rule %d on; locations are left out\n",
         path.c_str(), locations.mismatch);
  }
  return locations;
}

}  // namespace

void run_stages(const std::string& text, const ConflictOptions& options,
                const FormatSettings& formats) {
  Layout layout = detect_layout(text);
  ReportText report{text};
  Grammar grammar;
  read_grammar(grammar, layout, report);
  find_epsilons(grammar);
  Relations relations;
  compute_relations(grammar, relations);
  RuleLocations locations;
  if (!formats.grammar_path.empty()) locations = locate_grammar_file(formats.grammar_path, grammar);
  // The examples and the fixes need the whole parser before the first conflict: its model is
  // read from the text here, and the scan keeps its own order and messages. The lists have no
  // use for them.
  std::unique_ptr<ExampleSet> examples;
  Automaton summary_model;
  FixTable fixes;
  ConflictOptions scan_options = options;
  if (options.examples && !formats.lists()) {
    examples = std::make_unique<ExampleSet>(grammar, layout, text);
    fixes = compute_fixes(grammar, examples->automaton,
                          precedence_from_report(grammar, examples->automaton, text));
    examples->fixes = &fixes;
    scan_options.fixes = &fixes;
  } else if (options.summary && !formats.replaces_text()) {
    read_automaton(grammar, layout, text, summary_model);
    fixes =
        compute_fixes(grammar, summary_model, precedence_from_report(grammar, summary_model, text));
    scan_options.fixes = &fixes;
  }
  std::unique_ptr<FormatOutput> output;
  if (formats.replaces_text()) {
    output = std::make_unique<FormatOutput>(grammar, &locations, formats, examples.get());
    scan_options.format_output = output.get();
    scan_options.summary = false;
  } else {
    scan_options.example_set = examples.get();
  }
  scan_state_section(grammar, relations, layout, scan_options, report);
  if (output) output->finish();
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
      run_stages(read_report_at(options.report), options.conflicts, options.formats);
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

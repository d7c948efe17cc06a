#include "driver/run.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "driver/dispatch.h"
#include "driver/options.h"
#include "examples/block.h"
#include "fixes/fixes.h"
#include "fixes/precedence.h"
#include "formats/colour.h"
#include "formats/output.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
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

// For its life, or until `finish`, the colouring sink stands in front of the out sink.
class ColourScope {
 public:
  ColourScope() = default;
  ColourScope(const ColourScope&) = delete;
  ColourScope& operator=(const ColourScope&) = delete;
  ~ColourScope() { finish(); }
  void start() {
    plain_ = out_sink();
    sink_.emplace(plain_);
    set_sinks(sink_->stream(), err_sink());
  }
  // Writes what is left and puts the plain sink back; false when a write failed.
  bool finish() {
    if (!sink_) return true;
    bool written = sink_->close();
    sink_.reset();
    set_sinks(plain_, err_sink());
    return written;
  }

 private:
  std::optional<ColourSink> sink_;
  std::FILE* plain_ = nullptr;
};

// Colour goes to the explanations, the summary and the gcc diagnostics; never to JSON, SARIF
// or the lists of ids.
bool coloured(const Options& options) {
  const FormatSettings& formats = options.formats;
  bool colourable =
      !formats.lists() && (formats.format == Format::kText || formats.format == Format::kGcc);
  return colourable && colour_wanted(options.colour);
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
  // The examples and the fixes need the whole parser before the first conflict: the state
  // section's records are then held, for the model and the scan; without them the scan reads
  // them as they come. The lists of ids have no use for them; the summary names the fixes.
  bool examples = options.examples && !formats.lists();
  bool model = examples || (options.summary && !formats.replaces_text());
  std::vector<StateLine> section;
  if (model) section = read_state_lines(layout, report);
  Automaton automaton;
  if (model) read_automaton(grammar, layout, section, automaton);
  FixTable fixes;
  if (model) {
    fixes = compute_fixes(grammar, automaton, precedence_from_report(grammar, automaton, text));
  }
  std::optional<ExampleSet> example_set;
  if (examples) {
    example_set.emplace(grammar, automaton);
    example_set->fixes = &fixes;
  }
  // A format other than the explanations takes each conflict, with its examples, in place of
  // the explanation and the summary's line.
  std::optional<FormatOutput> output;
  if (formats.replaces_text()) {
    output.emplace(grammar, &locations, formats, examples ? &*example_set : nullptr);
  }
  ConflictOptions dispatch_options = options;
  dispatch_options.summary = options.summary && !output;
  Dispatch dispatch{grammar,
                    relations,
                    dispatch_options,
                    examples && !output ? &*example_set : nullptr,
                    output ? &*output : nullptr,
                    {},
                    {},
                    nullptr,
                    {},
                    {},
                    {}};
  if (model) dispatch.fixes = &fixes;
  auto dispatch_one = [&](const Conflict& conflict) { dispatch_conflict(dispatch, conflict); };
  ScannedStates states;
  try {
    states = model ? scan_conflicts(grammar, text, section, dispatch_one)
                   : scan_conflicts(grammar, layout, report, dispatch_one);
  } catch (const FatalError& error) {
    // The conflicts of the state the scan stopped in are still printed before the message,
    // unless it is the output that failed.
    if (std::string(error.what()) != kWriteFailed) flush_dispatch(dispatch);
    throw;
  }
  flush_dispatch(dispatch);
  // A selection that matched nothing leaves nothing to total.
  if (dispatch.selection.selected == 0) check_selection(options.selection, dispatch.selection);
  if (dispatch_options.summary) print_totals(dispatch);
  if (output) output->flush();
  check_listed_states(read_listed_conflict_states(text), states.opened, states.with_conflicts);
  if (output) output->finish();
  check_selection(options.selection, dispatch.selection);
}

int run(int argc, char** argv) {
  ColourScope colour;
  try {
    Options options = parse_options(argc, argv);
    if (options.help) {
      print_usage();
    } else if (options.version) {
      print_version();
    } else {
      if (options.report == nullptr) fatal("Supply a .output file as argument\n");
      if (coloured(options)) colour.start();
      run_stages(read_report_at(options.report), options.conflicts, options.formats);
    }
    int status = finish_output();
    if (!colour.finish() && status == 0) {
      std::fputs(kWriteFailed, err_sink());
      status = 1;
    }
    return status;
  } catch (const FatalError& error) {
    std::fputs(error.what(), err_sink());
  } catch (const std::bad_alloc&) {
    std::fputs("Out of memory\n", err_sink());
  }
  std::fflush(out_sink());
  colour.finish();
  return 1;
}

}  // namespace lrexplain

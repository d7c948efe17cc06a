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
// goes on without locations. `file` keeps what the file declares.
RuleLocations locate_grammar_file(const std::string& path, const Grammar& grammar,
                                  GrammarFile& file) {
  std::unique_ptr<std::FILE, CloseFile> in(std::fopen(path.c_str(), "r"));
  std::string text = in ? read_report(in.get()) : std::string();
  if (!in || std::ferror(in.get())) {
    fatal("lrexplain: cannot read the grammar file %s\n", path.c_str());
  }
  file = read_grammar_file(text);
  RuleLocations locations = locate_rules(file, grammar);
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
  GrammarFile file;
  if (!formats.grammar_path.empty())
    locations = locate_grammar_file(formats.grammar_path, grammar, file);
  // The fixes say what to write in the file only when it is the report's grammar.
  bool file_known = !formats.grammar_path.empty() && locations.mismatch == kNone;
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
    KnownPrecedence known = precedence_from_report(grammar, automaton, text);
    if (file_known) add_file_precedence(grammar, file, locations, known);
    fixes = compute_fixes(grammar, automaton, known, file_known ? &file : nullptr);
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
                    {}};
  if (model) dispatch.fixes = &fixes;
  auto dispatch_one = [&](const Conflict& conflict) { dispatch_conflict(dispatch, conflict); };
  ScannedStates states = model ? scan_conflicts(grammar, text, section, dispatch_one)
                               : scan_conflicts(grammar, layout, report, dispatch_one);
  if (dispatch_options.summary) print_totals(dispatch.counts, dispatch.examples != nullptr);
  if (dispatch.examples != nullptr && !dispatch_options.summary) print_plan(fixes);
  if (output) output->flush();
  check_listed_states(read_listed_conflict_states(text), states.opened, states.with_conflicts);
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

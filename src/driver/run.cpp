#include "driver/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "bison/runner.h"
#include "confirm/fix_checks.h"
#include "driver/dispatch.h"
#include "driver/options.h"
#include "examples/block.h"
#include "fixes/fixes.h"
#include "fixes/precedence.h"
#include "formats/colour.h"
#include "formats/output.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "patch/patch.h"
#include "relations/nullable.h"
#include "relations/tables.h"
#include "report/conflict_list.h"
#include "report/fields.h"
#include "report/file_kind.h"
#include "report/layout.h"
#include "report/sections.h"
#include "report/state_lines.h"
#include "rewrites/rewrites.h"
#include "states/conflict_scan.h"
#include "support/files.h"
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

// The message of a report that cannot be opened or read, with the system's cause.
[[noreturn]] void cannot_open(const std::string& name, int error) {
  fatal("Can't open .output file?\nlrexplain: %s: %s\n", name.c_str(), std::strerror(error));
}

// The whole report, from the path or, for "-", from standard input: it is read twice (once to
// tell its layout), and a pipe cannot be rewound. A path that opens but cannot be read (a
// directory) gets the message of a path that cannot be opened.
std::string read_report_at(const char* path, const std::string& name) {
  bool from_stdin = std::string(path) == "-";
  std::unique_ptr<std::FILE, CloseFile> file(from_stdin ? nullptr : std::fopen(path, "r"));
  std::FILE* report = from_stdin ? stdin : file.get();
  if (report == nullptr) cannot_open(name, errno);
  std::string text;
  if (!read_input(report, from_stdin ? "standard input" : path, text)) cannot_open(name, errno);
  return text;
}

// The report that Bison writes for the grammar at `path`, its messages passed on as Bison
// wrote them. A run that failed only on the counts of %expect or %expect-rr still wrote the
// report, which is explained. The grammar is the grammar file too, unless -g names another.
std::string report_of_grammar(const std::string& path, FormatSettings& formats,
                              GrammarRun& grammar_run) {
  BisonProgram bison = find_bison();
  auto start = std::chrono::steady_clock::now();
  BisonRun run = run_bison(bison, path);
  grammar_run.took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  grammar_run.bison = bison;
  std::fwrite(run.messages.data(), 1, run.messages.size(), err_sink());
  bool counts_differ = run.status != 0 && run.wrote_report && only_expect_mismatch(run.messages);
  if (run.status != 0 && !counts_differ) {
    fatal("lrexplain: %s failed on %s (exit status %d%s%s)\n", bison.path.c_str(), path.c_str(),
          run.status, bison.version.empty() ? "" : ", Bison ", bison.version.c_str());
  }
  if (!run.wrote_report) {
    fatal("lrexplain: %s wrote no report for %s\n", bison.path.c_str(), path.c_str());
  }
  if (counts_differ) {
    warn("lrexplain: %s: the conflicts differ from the counts of its %%expect or %%expect-rr\n",
         path.c_str());
  }
  if (formats.grammar_path.empty()) formats.grammar_path = formats.names.grammar = path;
  // The places that the report holds (a state line) are named in the report that bison -v
  // writes for the grammar.
  formats.names.report = default_report_name(path);
  return std::move(run.report);
}

// The text of the report that the operand names: the file itself, or the report that Bison
// writes for it when it holds a grammar. `kind` keeps what the file's text showed, for the
// message of a report that cannot be read.
std::string report_for(const Options& options, FormatSettings& formats, FileKind& kind,
                       std::optional<GrammarRun>& grammar_run) {
  const std::string& name = formats.names.report;
  std::string text = read_report_at(options.report, name);
  bool from_stdin = std::string(options.report) == "-";
  kind = file_kind(text, from_stdin ? std::string_view() : std::string_view(options.report));
  if (kind == FileKind::kGrammar && !from_stdin) {
    text = report_of_grammar(options.report, formats, grammar_run.emplace());
    kind = FileKind::kReport;
  }
  return text;
}

// The grammar file's declarations, and its rules checked against the report's; a mismatch is
// said once and the run goes on without locations.
void locate_grammar_file(const std::string& path, const Grammar& grammar, GrammarFile& written,
                         RuleLocations& locations, std::string& text) {
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "r"));
  if (!file || !read_input(file.get(), path.c_str(), text)) {
    fatal("lrexplain: cannot read the grammar file %s\n", path.c_str());
  }
  written = read_grammar_file(text, read_bounds(grammar));
  locations = locate_rules(written, grammar);
  if (locations.mismatch != kNone) {
    warn("lrexplain: %s does not match the report from rule %d on; locations are left out\n",
         path.c_str(), locations.mismatch);
  }
}

// Refuses to write the list or the patch over a file that the run reads, before any stage runs.
void check_outputs(const Options& options) {
  const std::string& list = options.formats.write_path;
  if (!list.empty() && list != "-" && is_input(options, list)) {
    fatal("lrexplain: %s is a file that this run reads; the list is not written over it\n",
          list.c_str());
  }
  const std::string& patch = options.conflicts.patch;
  if (!patch.empty() && patch != "-" && is_input(options, patch)) {
    fatal("lrexplain: %s is a file that this run reads; the patch is not written over it\n",
          patch.c_str());
  }
}

// The plan for the whole grammar as a diff of the grammar file, into the patch's file or to the
// out sink. A plan that resolves nothing gives an empty patch, and says so.
void write_patch(const std::string& path, const FixTable& fixes, const GrammarFile& written,
                 const RuleLocations& locations, const std::string& text,
                 const std::string& grammar_path) {
  bool refused = !fixes.checked_by.empty() && fixes.plan.check != BisonCheck::kConfirmed;
  std::vector<TextEdit> edits =
      refused ? std::vector<TextEdit>() : plan_edits(fixes, written, locations, text);
  std::string diff = unified_diff(patch_name(grammar_path), text, edits);
  if (diff.empty()) {
    warn("lrexplain: no precedence plan resolves a conflict of %s; the patch is empty\n",
         grammar_path.c_str());
  }
  if (path == "-") {
    emit("%s", diff.c_str());
  } else if (!replace_file(path, diff)) {
    fatal("lrexplain: cannot write the patch to %s: %s\n", path.c_str(), std::strerror(errno));
  }
}

bool same_file(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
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

// The grammar file's declarations and places where one is given, and whether it is the report's
// grammar (the fixes say what to write in it only then); --patch needs such a file.
bool read_given_grammar_file(const FormatSettings& formats, const ConflictOptions& options,
                             const Grammar& grammar, GrammarFile& written, RuleLocations& locations,
                             std::string& source) {
  bool have_file = !formats.grammar_path.empty();
  bool patch = !options.patch.empty();
  if (patch && !have_file) {
    fatal(
        "lrexplain: --patch needs the grammar file: run on the grammar, or give it with "
        "--grammar\n");
  }
  if (have_file) locate_grammar_file(formats.grammar_path, grammar, written, locations, source);
  bool file_known = have_file && locations.mismatch == kNone;
  if (patch && !file_known) {
    fatal("lrexplain: %s is not the report's grammar; no patch is written\n",
          formats.grammar_path.c_str());
  }
  return file_known;
}

// The SARIF results that the plan for the whole grammar resolves carry its edits.
void add_sarif_plan(FormatOutput& output, const Grammar& grammar, const FixTable& fixes,
                    const GrammarFile& written, const RuleLocations& locations,
                    const std::string& source) {
  bool refused = !fixes.checked_by.empty() && fixes.plan.check != BisonCheck::kConfirmed;
  SarifFix fix{refused ? std::vector<TextEdit>() : plan_edits(fixes, written, locations, source),
               {}};
  for (const Spot& spot : fixes.plan.effect.resolved) {
    fix.resolves.insert({spot.state, grammar.symbols[spot.token].name});
  }
  if (!fix.edits.empty()) output.set_plan(std::move(fix));
}

// The plan for the whole grammar after the last examples block, its long lines wrapped as the
// blocks' are.
void print_whole_grammar_plan(const FixTable& fixes) {
  std::string plan;
  {
    KeepOutput kept;
    print_plan(fixes);
    plan = kept.text();
  }
  print_wrapped_lines(plan);
}

// Every fix that can be printed, tried by Bison on the edited grammar (the plan alone for
// --patch); the fixes it does not confirm are left out, and said so once.
FixCheckFigures check_grammar_fixes(FixTable& fixes, const Automaton& automaton,
                                    const GrammarFile& written, const RuleLocations& locations,
                                    const std::string& source, const GrammarRun& grammar_run,
                                    const std::string& grammar_path, bool all,
                                    const Selection& selection) {
  std::string name = std::filesystem::path(grammar_path).filename().string();
  // A selection by state or token has the fixes of its conflicts alone checked, as they alone
  // are printed; one by id is known only as the scan numbers the conflicts.
  CheckedConflict wanted;
  if (selection.active() && selection.ids.empty()) {
    const Grammar& grammar = *fixes.grammar;
    wanted = [&selection, &grammar](int state, int token) {
      const std::vector<int>& states = selection.states;
      const std::vector<std::string>& tokens = selection.tokens;
      return (states.empty() || std::find(states.begin(), states.end(), state) != states.end()) &&
             (tokens.empty() ||
              std::find(tokens.begin(), tokens.end(), grammar.symbols[token].name) != tokens.end());
    };
  }
  FixCheckFigures figures =
      check_fixes(fixes, automaton, written, locations, source, grammar_run.bison,
                  name.empty() ? "grammar.y" : name, check_bound(grammar_run.took),
                  all ? CheckScope::kAll : CheckScope::kPlan, wanted);
  int left_out = figures.fixes - figures.confirmed;
  if (left_out > 0) {
    std::string untried = figures.not_tried == 0 ? ""
                                                 : " (" + std::to_string(figures.not_tried) +
                                                       " not tried within the time bound)";
    warn("lrexplain: %d of %d fixes left out: %s on the edited grammar did not confirm them%s\n",
         left_out, figures.fixes, fixes.checked_by.c_str(), untried.c_str());
  }
  return figures;
}

// The summary's line on the checks, before the plan and the totals.
void print_check_line(const FixCheckFigures& figures, const FixTable& fixes) {
  emit("checked: %d %s by %s in %.2f s (bound %.2f s): %d of %d fixes confirmed\n", figures.edits,
       figures.edits == 1 ? "edit" : "edits", fixes.checked_by.c_str(), figures.seconds,
       figures.bound_seconds, figures.confirmed, figures.fixes);
}

// The state section read once into the parser model and the scan, whose conflicts wait for
// the model; a section without a conflict leaves the model empty, as nothing reads it.
HeldScan read_model_and_scan(const Grammar& grammar, Layout layout, ReportText& report,
                             Automaton& automaton) {
  AutomatonBuilder builder{automaton};
  HeldScan held = scan_holding_conflicts(grammar, layout, report, [&](const StateLine& record) {
    add_state_line(grammar, record, builder);
  });
  if (held.bracketed) {
    finish_automaton(grammar, layout, builder);
  } else {
    automaton = Automaton();
  }
  return held;
}

}  // namespace

bool is_input(const Options& options, const std::string& path) {
  struct stat output, input;
  if (stat(path.c_str(), &output) != 0) return false;
  bool from_stdin = options.report != nullptr && std::string(options.report) == "-";
  if (from_stdin && fstat(STDIN_FILENO, &input) == 0 && same_file(input, output)) return true;
  const std::string inputs[] = {options.report != nullptr && !from_stdin ? options.report : "",
                                options.formats.grammar_path, options.formats.expect_path};
  for (const std::string& name : inputs) {
    if (!name.empty() && stat(name.c_str(), &input) == 0 && same_file(input, output)) return true;
  }
  return false;
}

void run_stages(const std::string& text, const ConflictOptions& options,
                const FormatSettings& formats, const GrammarRun* grammar_run) {
  Layout layout = detect_layout(text);
  ReportText report{text};
  Grammar grammar;
  read_grammar(grammar, layout, report);
  find_epsilons(grammar);
  Relations relations;  // built by the dispatch at the first conflict
  GrammarFile written;
  RuleLocations locations;
  std::string source;  // the grammar file's bytes
  bool have_file = !formats.grammar_path.empty();
  bool patch = !options.patch.empty();
  bool file_known = read_given_grammar_file(formats, options, grammar, written, locations, source);
  // The examples and the fixes need the whole parser before the first conflict: the state
  // section is then read once into the model, the scan's conflicts held until it is whole;
  // without them the scan hands each over as it comes. The lists of ids have no use for them;
  // the summary names the fixes.
  bool examples = options.examples && !formats.lists();
  bool model = examples || (options.summary && !formats.replaces_text()) || patch;
  Automaton automaton;
  HeldScan held;
  if (model) held = read_model_and_scan(grammar, layout, report, automaton);
  // Without a conflict nothing reads the parser model, the fixes or the examples' tables.
  bool needed = model && held.bracketed;
  FixTable fixes;
  if (needed) {
    KnownPrecedence known = precedence_from_report(grammar, automaton, text);
    if (file_known) add_file_precedence(grammar, written, locations, known);
    fixes = compute_fixes(grammar, automaton, known, file_known ? &written : nullptr);
  }
  std::optional<FixCheckFigures> checks;
  if (needed && file_known && grammar_run != nullptr) {
    checks =
        check_grammar_fixes(fixes, automaton, written, locations, source, *grammar_run,
                            formats.grammar_path, examples || options.summary, options.selection);
  }
  if (patch) write_patch(options.patch, fixes, written, locations, source, formats.grammar_path);
  // On the out sink the patch stands alone, so that it can be piped to patch.
  if (options.patch == "-") return;
  std::optional<ExampleSet> example_set;
  RewriteTable rewrites;
  if (examples && needed) {
    rewrites = compute_rewrites(grammar, fixes, automaton, file_known ? &written : nullptr,
                                &locations, source, patch_name(formats.grammar_path));
    example_set.emplace(grammar, automaton);
    example_set->fixes = &fixes;
    example_set->rewrites = &rewrites;
    if (have_file) {
      example_set->grammar_file = &written;
      example_set->locations = &locations;
      if (file_known) example_set->grammar_text = source;
    }
  }
  // A format other than the explanations takes each conflict, with its examples, in place of
  // the explanation and the summary's line.
  std::optional<FormatOutput> output;
  if (formats.replaces_text()) {
    output.emplace(grammar, &locations, formats, example_set ? &*example_set : nullptr);
  }
  if (output && formats.format == Format::kSarif && file_known) {
    add_sarif_plan(*output, grammar, fixes, written, locations, source);
  }
  ConflictOptions dispatch_options = options;
  dispatch_options.summary = options.summary && !output;
  Dispatch dispatch{grammar,
                    relations,
                    dispatch_options,
                    example_set && !output ? &*example_set : nullptr,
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
    states = model ? hand_over(held, dispatch_one)
                   : scan_conflicts(grammar, layout, report, dispatch_one);
  } catch (const FatalError& error) {
    // The conflicts of the state the scan stopped in are still printed before the message,
    // unless it is the output that failed.
    if (std::string(error.what()) != kWriteFailed) flush_dispatch(dispatch);
    throw;
  }
  flush_dispatch(dispatch);
  // The plan for the whole grammar ends the examples, unless a selection shows only some.
  if (dispatch.examples != nullptr && !dispatch_options.summary && !options.selection.active()) {
    print_whole_grammar_plan(fixes);
  }
  // A selection that matched nothing leaves nothing to total.
  if (dispatch.selection.selected == 0) check_selection(options.selection, dispatch.selection);
  if (dispatch_options.summary) {
    // With the grammar file the plan says what to write in it; the totals stay the last line.
    if (checks) print_check_line(*checks, fixes);
    if (file_known && !options.selection.active()) print_plan_line(fixes);
    print_totals(dispatch, examples && !output, have_file && written.glr);
  }
  if (output) output->flush();
  check_listed_states(read_listed_conflict_states(text), states.opened, states.with_conflicts);
  if (output) output->finish();
  check_selection(options.selection, dispatch.selection);
}

int run(int argc, char** argv) {
  bool write_failure_said = false;
  std::string name;
  FileKind kind = FileKind::kReport;
  ColourScope colour;
  try {
    Options options = parse_options(argc, argv);
    if (options.help) {
      print_usage();
    } else if (options.version) {
      print_version();
    } else {
      if (options.report == nullptr) fatal("Supply a .output file as argument\n");
      name = options.formats.names.report;
      check_outputs(options);
      std::optional<GrammarRun> grammar_run;
      std::string text = report_for(options, options.formats, kind, grammar_run);
      if (coloured(options)) colour.start();
      run_stages(text, options.conflicts, options.formats, grammar_run ? &*grammar_run : nullptr);
    }
    int status = finish_output();
    if (!colour.finish() && status == 0) {
      std::fputs(kWriteFailed, err_sink());
      status = 1;
    }
    return status;
  } catch (const FatalError& error) {
    std::fputs(error.what(), err_sink());
    write_failure_said = std::string(error.what()) == kWriteFailed;
    // The report's readers stop at the first section header missing; what the file holds
    // instead says why.
    if (std::strcmp(error.what(), kNoSection) == 0) {
      std::fprintf(err_sink(), "lrexplain: %s: %s\n", name.c_str(), unreadable_cause(kind).c_str());
    }
  } catch (const std::bad_alloc&) {
    std::fputs("Out of memory\n", err_sink());
  }
  // What was printed stays printed; where that write failed too (the new and gone conflicts of
  // a failed check), the run says so after its message.
  bool lost = std::fflush(out_sink()) != 0 || std::ferror(out_sink());
  if (lost && !write_failure_said) std::fputs(kWriteFailed, err_sink());
  colour.finish();
  return 1;
}

}  // namespace lrexplain

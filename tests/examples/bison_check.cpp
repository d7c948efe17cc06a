// tests/examples/bison_check.cpp: builds the parsers with Bison and cc, feeds them the examples
// and reads what they did from the deterministic parser's trace and the driver's lines.
#include "examples/bison_check.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "examples/grammar_cycles.h"
#include "examples/grammar_rewrite.h"
#include "examples/parser_runs.h"
#include "examples/report_paths.h"
#include "examples/trace_tree.h"
#include "fixes/grammar_edit.h"
#include "testing/chain_check.h"
#include "testing/files.h"

namespace lrexplain::testing {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The first line of a Bison log that reports an error, else its first line.
std::string first_error(const std::string& log) {
  std::vector<std::string> lines = lines_of(log);
  for (const std::string& line : lines) {
    if (line.find("error") != std::string::npos) return line;
  }
  return lines.empty() ? "no message" : lines[0];
}

// Replaces the one occurrence of `from` in the file; false when it is not there.
bool patch(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = read_file(file);
  std::size_t at = text.find(from);
  if (at == std::string::npos) return false;
  write_file(file, text.replace(at, from.size(), to));
  return true;
}

// The generated parsers read the error token as any other token, as lrexplain's examples do:
// yacc.c would go straight to error recovery and glr.c would find no action for it. The
// deterministic parser also asks the driver, in every state it enters, whether to reduce there.
std::string patch_parser(const fs::path& source, ParserKind kind) {
  if (kind != ParserKind::kDeterministic) {
    bool done = patch(source, "  if (yytoken == YYSYMBOL_YYerror)\n", "  if (0)\n");
    return done ? "" : "no error-token test in " + source.string();
  }
  bool done =
      patch(source, "  else if (yychar == examples_token_YYerror)\n", "  else if (0)\n") &&
      patch(
          source, "\nyybackup:\n",
          "\nyybackup:\n  {\n    int examples_rule = examples_forced_rule (yystate, "
          "yychar != examples_token_YYEMPTY);\n    if (0 < examples_rule)\n      {\n        yyn = "
          "examples_rule;\n        goto yyreduce;\n      }\n  }\n");
  return done ? "" : "no error-token test or no yybackup label in " + source.string();
}

// The state section of a report, mid-rule symbols named alike ("$@1" and "@1" both "@1").
std::vector<std::string> automaton_of(const std::string& report) {
  std::vector<std::string> lines;
  bool in_states = false;
  for (std::string line : lines_of(report)) {
    in_states = in_states || line == "State 0";
    if (!in_states) continue;
    for (std::size_t at = line.find("$@"); at != std::string::npos; at = line.find("$@", at)) {
      line.erase(at, 1);
    }
    lines.push_back(line);
  }
  return lines;
}

std::string compare_automata(const fs::path& report, const fs::path& rewritten) {
  std::vector<std::string> a = automaton_of(read_file(report));
  std::vector<std::string> b = automaton_of(read_file(rewritten));
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    std::string x = i < a.size() ? a[i] : "(end)", y = i < b.size() ? b[i] : "(end)";
    if (x != y) {
      return "the rewritten grammar has another automaton: line " + std::to_string(i + 1) +
             " of the states reads [" + x + "] in " + report.string() + " and [" + y + "] in " +
             rewritten.string();
    }
  }
  return a.empty() ? "no state section in " + report.string() : "";
}

const char* name_of(ParserKind kind) {
  switch (kind) {
    case ParserKind::kDeterministic:
      return "deterministic";
    case ParserKind::kGlr:
      return "glr";
    case ParserKind::kGlrMerging:
      return "glr-merging";
    case ParserKind::kGlrAsWritten:
      return "glr-as-written";
  }
  return "";
}

// Bison on the rewritten grammar, with the trace and a report for the deterministic parser; ""
// when it went well. Bison 3.8 can end with status 0 after an error in its m4 skeletons.
std::string run_bison(const fs::path& folder, const std::string& name, bool deterministic) {
  fs::path y = folder / (name + ".y"), log = folder / (name + ".bison.log");
  std::string report =
      "-Dparse.trace -v --report-file=" + quoted((folder / (name + ".output")).string());
  std::string bison = "LC_ALL=C bison " + (deterministic ? report : std::string()) + " -o " +
                      quoted((folder / (name + ".tab.c")).string()) + " " + quoted(y.string()) +
                      " 2> " + quoted(log.string());
  if (std::system(bison.c_str()) == 0 && read_file(log).find(" error: ") == std::string::npos) {
    return "";
  }
  return "Bison rejects the rewritten " + y.string() + ": " + first_error(read_file(log));
}

std::string run_cc(const fs::path& folder, const std::string& name, ParserKind kind) {
  fs::path c = folder / (name + ".tab.c");
  std::string cc =
      "cc -std=gnu11 -O0 -w -DEXAMPLES_PARSER=" + quoted("\"" + c.string() + "\"") +
      (kind == ParserKind::kGlrMerging || kind == ParserKind::kGlrAsWritten ? " -DEXAMPLES_MERGING"
                                                                            : "") +
      (kind == ParserKind::kDeterministic ? " -DEXAMPLES_DETERMINISTIC" : "") + " -o " +
      quoted((folder / name).string()) + " " + quoted(LREXPLAIN_EXAMPLES_DRIVER) + " 2> " +
      quoted((folder / (name + ".cc.log")).string());
  return std::system(cc.c_str()) == 0 ? ""
                                      : "cc fails on " + c.string() + ", see " + name + ".cc.log";
}

// Bison and cc for one kind of parser; "" when the binary is there. An earlier binary is kept
// when the grammar and the driver it was built from have not changed.
std::string build_one(const fs::path& folder, const std::string& grammar_text, ParserKind kind) {
  std::string name = name_of(kind);
  fs::path binary = folder / name, stamp = folder / (name + ".stamp");
  std::string wanted = grammar_text + "\n" + read_file(LREXPLAIN_EXAMPLES_DRIVER);
  if (fs::exists(binary) && read_file(stamp) == wanted) return "";
  fs::remove(binary);
  write_file(folder / (name + ".y"), grammar_text);
  std::string problem = run_bison(folder, name, kind == ParserKind::kDeterministic);
  if (problem.empty()) problem = patch_parser(folder / (name + ".tab.c"), kind);
  if (problem.empty()) problem = run_cc(folder, name, kind);
  if (problem.empty()) write_file(stamp, wanted);
  return problem;
}

// The names listed under "Nonterminals useless in grammar" in the report.
std::set<std::string> useless_nonterminals(const std::string& report) {
  std::set<std::string> names;
  bool in_list = false;
  for (const std::string& line : lines_of(report)) {
    if (line == "Nonterminals useless in grammar") {
      in_list = true;
    } else if (in_list && line.starts_with("    ")) {
      names.insert(line.substr(line.find_first_not_of(' ')));
    } else if (in_list && !line.empty()) {
      break;
    }
  }
  return names;
}

std::string where(const ExamplesBlock& block, const ExampleOption& option) {
  return "state " + std::to_string(block.state) + ", " + option.header + " [" + option.input + "]";
}

// Whether two options of the block have one and the same input; `shared` gets it.
bool shared_input(const ExamplesBlock& block, std::string& shared) {
  for (std::size_t i = 0; i < block.options.size(); ++i) {
    for (std::size_t j = i + 1; j < block.options.size(); ++j) {
      if (block.options[i].found && block.options[i].input == block.options[j].input) {
        shared = block.options[i].input;
        return true;
      }
    }
  }
  return false;
}

// What the option's input says of itself: a " . " before the conflict's token.
std::string check_input_text(const ExamplesBlock& block, const ExampleOption& option) {
  std::string before, after;
  if (!split_at_dot(option.input, before, after)) return "no lone \".\" in the input";
  const std::string& token = block.banner_token;
  if (after.compare(0, token.size(), token) != 0 ||
      (after.size() > token.size() && after[token.size()] != ' ')) {
    return "the token after the \".\" is not the conflict's token [" + token + "]";
  }
  if (option.shift && option.token != token) return "the shift header names another token";
  return "";
}

// The checks that read the block and the report alone.
void check_block_text(const ExamplesBlock& block, const Transitions& transitions,
                      CheckResult& result) {
  std::string at = "block after the banner of state " + std::to_string(block.banner_state) + ": ";
  std::string path = check_path(transitions, block.path, block.state);
  if (!path.empty()) result.rejections.push_back(at + "[" + block.path + "]: " + path);
  for (const std::string& problem : block.problems) result.rejections.push_back(at + problem);
  if (block.state != block.banner_state) {
    result.rejections.push_back(at + "the block names state " + std::to_string(block.state));
  }
  if (block.options.size() < 2) {
    result.rejections.push_back(at + std::to_string(block.options.size()) + " options");
  }
  for (const ExampleOption& option : block.options) {
    std::string problem = option.found ? check_input_text(block, option) : "";
    if (!problem.empty()) result.rejections.push_back(where(block, option) + ": " + problem);
    if (!option.found) {
      result.notes.push_back("state " + std::to_string(block.state) + ", " + option.header +
                             " (no example found)");
    }
  }
  if (!block.glr_unknown && block.ambiguous != (block.nothing_lost || block.glr_ambiguous)) {
    result.rejections.push_back(at + "the ambiguity line and \"the second parse\" go apart");
  }
  std::string shared;
  if (block.ambiguous && !shared_input(block, shared)) {
    result.rejections.push_back(at + "the ambiguity line stands but no two options share an input");
  }
  if (!block.ambiguous && shared_input(block, shared)) {
    result.notes.push_back("state " + std::to_string(block.state) + ": one input [" + shared +
                           "] for two options, and no ambiguity line");
  }
}

// Where the run stands after its `count`th shift: the index of the next event, or kNone.
std::size_t after_shifts(const ParserRun& run, int count) {
  std::size_t i = 0;
  for (int shifts = 0; shifts < count; ++i) {
    if (i == run.events.size()) return std::string::npos;
    if (run.events[i].kind == ParserEvent::kShift) ++shifts;
  }
  return i;
}

std::string describe_action(const ParserEvent& event) {
  if (event.kind == ParserEvent::kShift) return "shifted " + event.text;
  if (event.kind == ParserEvent::kReduce) return "reduced by rule " + std::to_string(event.number);
  return "reported \"" + event.text + "\"";
}

// Whether, from event `from` on, the parser's first action is the option's; "" when it is.
std::string check_action(const ExampleOption& option, const ParserRun& run, std::size_t from) {
  for (std::size_t i = from; i < run.events.size(); ++i) {
    const ParserEvent& event = run.events[i];
    if (event.kind != ParserEvent::kShift && event.kind != ParserEvent::kReduce &&
        event.kind != ParserEvent::kError) {
      continue;
    }
    // The trace names the end token as yytname does, "end of file", the report as "$end".
    bool end = option.token == "$end" && event.text == "\"end of file\"";
    bool taken = option.shift
                     ? event.kind == ParserEvent::kShift && (event.text == option.token || end)
                     : event.kind == ParserEvent::kReduce && event.number == option.rule;
    return taken ? "" : "there it " + describe_action(event);
  }
  return "there it did nothing more";
}

// The deterministic parser's run on the option's input: "" when it checks.
std::string check_deterministic(const ExamplesBlock& block, const ExampleOption& option,
                                const ParserRun& run) {
  if (run.marker < 0) return "the driver could not read the input: " + describe_run(run);
  std::size_t from = after_shifts(run, run.marker);
  if (from == std::string::npos) {
    return "the parser did not shift the " + std::to_string(run.marker) +
           " tokens before the \".\": " + describe_run(run);
  }
  std::string seen;
  for (std::size_t i = from; i < run.events.size(); ++i) {
    const ParserEvent& event = run.events[i];
    if (event.kind == ParserEvent::kShift || event.kind == ParserEvent::kError) break;
    if (event.kind != ParserEvent::kEnter) continue;
    if (event.number != block.state) {
      seen += " " + std::to_string(event.number);
      continue;
    }
    std::string action = check_action(option, run, i + 1);
    if (!action.empty())
      return "the parser entered state " + std::to_string(block.state) + ", " + action;
    if (run.status != 0) return "the parser took the option, then " + describe_run(run);
    return "";
  }
  return "after its last shift before the \".\" the parser entered states" +
         (seen.empty() ? std::string(" none") : seen) + ", never state " +
         std::to_string(block.state) + ": " + describe_run(run);
}

bool reports_ambiguity(const ParserRun& run) {
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kError && event.text == "syntax is ambiguous") return true;
  }
  return false;
}

// An option's input, or (`common`) the input of "One input also reads both ways" run with the
// option taken.
struct Example {
  const ExamplesBlock* block;
  const ExampleOption* option;
  bool common = false;
};

std::vector<Example> examples_of(const std::vector<ExamplesBlock>& blocks) {
  std::vector<Example> examples;
  for (const ExamplesBlock& block : blocks) {
    for (const ExampleOption& option : block.options) {
      if (option.found) examples.push_back({&block, &option});
    }
    for (const ExampleOption& option : block.common_options) {
      if (option.found) examples.push_back({&block, &option, true});
    }
  }
  return examples;
}

std::vector<ParserRun> run_examples(const BuiltParsers& parsers, ParserKind kind,
                                    const std::vector<ExampleLine>& lines) {
  return run_parser(parsers.folder / name_of(kind), lines);
}

// A GLR run that died (a crash or the time limit) says nothing of its example: such runs are
// counted in one note instead of rejected.
struct GlrDeaths {
  int count = 0;
  std::string first;  // the first of them and what the parser did
};

void glr_problem(const std::string& example, const std::string& what, const ParserRun& run,
                 GlrDeaths& deaths, CheckResult& result) {
  std::string text = example + ": " + what + ": " + describe_run(run);
  if (run.ended) {
    result.rejections.push_back(text);
  } else if (deaths.count++ == 0) {
    deaths.first = text;
  }
}

// The plain GLR parser on each input that the ambiguity lines stand for.
void check_ambiguities(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers,
                       GlrDeaths& deaths, CheckResult& result) {
  std::vector<ExampleLine> lines;
  std::vector<const ExamplesBlock*> of;
  for (const ExamplesBlock& block : blocks) {
    std::string shared;
    if (block.ambiguous && shared_input(block, shared)) {
      lines.push_back({block.state, 0, shared});
      of.push_back(&block);
    }
    if (!block.also_common.empty()) {
      lines.push_back({block.state, 0, block.also_common});
      of.push_back(&block);
    }
  }
  if (lines.empty()) return;
  std::vector<ParserRun> runs = run_examples(parsers, ParserKind::kGlr, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string example =
        "state " + std::to_string(of[i]->state) + ", ambiguity line [" + lines[i].input + "]";
    bool held = reports_ambiguity(runs[i]);
    if (of[i]->nothing_lost && runs[i].ended) {  // a run that died is in the deaths' note
      ++result.nothing_lost.checked;
      result.nothing_lost.held += held ? 1 : 0;
    }
    if (!held) glr_problem(example, "the GLR parser reports no ambiguity", runs[i], deaths, result);
  }
}

// The losing option's input as the verdict prints it: without its " . " and the end token.
std::string sentence_of(const std::string& input) {
  std::string before, after;
  if (!split_at_dot(input, before, after)) return input;
  if (after == "$end") after.clear();
  return before.empty() ? after : after.empty() ? before : before + " " + after;
}

// Whether the parser's run reports the error `message` ("syntax error", "memory exhausted").
bool reports_error(const ParserRun& run, const char* message) {
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kError && event.text == message) return true;
  }
  return false;
}

// Each input that a verdict says the parser rejects: it must be the losing option's, and the
// deterministic parser as Bison builds it must report a syntax error on it, where the merging
// GLR parser (unless `deaths` is null: not run) accepts it.
void check_rejected_inputs(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers,
                           GlrDeaths* deaths, CheckResult& result) {
  std::vector<ExampleLine> lines;
  std::vector<const ExamplesBlock*> of;
  for (const ExamplesBlock& block : blocks) {
    // The input that the losing option needs only in error recovery is its own, with [error].
    if (!block.recovery_input.empty() &&
        (block.options.empty() || !block.options[0].found ||
         sentence_of(block.options[0].input) != block.recovery_input ||
         (" " + block.recovery_input + " ").find(" error ") == std::string::npos)) {
      result.rejections.push_back(
          "state " + std::to_string(block.state) + ", input [" + block.recovery_input +
          "] needed in error recovery: not the losing option's with [error]");
    }
    if (!block.rejects) continue;
    std::string at =
        "state " + std::to_string(block.state) + ", rejected input [" + block.rejected + "]: ";
    ++result.rejected_inputs.checked;
    std::string rejected = block.rejected == "(the empty input)" ? "" : block.rejected;
    if (block.options.empty() || !block.options[0].found ||
        sentence_of(block.options[0].input) != rejected) {
      result.rejections.push_back(at + "not the losing option's input");
      continue;
    }
    // The lexer hands `error` to the parser as Bison's parsers take it from a lexer: it starts
    // their error recovery, which may go on to accept. No one types it: a rejected input
    // holds none.
    std::string spaced = " " + block.rejected + " ";
    if (spaced.find(" error ") != std::string::npos) {
      result.rejections.push_back(at + "it holds [error], which only error recovery makes");
      continue;
    }
    lines.push_back({-1, 0, rejected});
    of.push_back(&block);
  }
  if (lines.empty()) return;
  std::vector<ParserRun> plain = run_examples(parsers, ParserKind::kDeterministic, lines);
  std::vector<ParserRun> merging;
  if (deaths != nullptr) merging = run_examples(parsers, ParserKind::kGlrMerging, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string at =
        "state " + std::to_string(of[i]->state) + ", rejected input [" + lines[i].input + "]";
    // Where the verdict says that the parser pushes states without end, its stack overflows;
    // else it meets a syntax error. A grammar with error rules may recover after the syntax
    // error and return 0, or go round in its error recovery until the stack is full or the time
    // limit ends the run (which a slow machine reaches first): the error is the rejection
    // either way.
    const char* message = of[i]->overflows ? "memory exhausted" : "syntax error";
    if (!reports_error(plain[i], message)) {
      result.rejections.push_back(at + ": the deterministic parser does not report \"" + message +
                                  "\" on it: " + describe_run(plain[i]));
    } else if (deaths != nullptr && merging[i].ended && merging[i].status != 0) {
      result.rejections.push_back(
          at + ": the GLR parser does not accept it: " + describe_run(merging[i]));
    } else {
      // A GLR run that died is counted with the others that did; the parser's rejection holds.
      if (deaths != nullptr && !merging[i].ended) {
        glr_problem(at, "the GLR parser does not accept it", merging[i], *deaths, result);
      }
      ++result.rejected_inputs.held;
    }
  }
}

// The number of symbols the block's first reduction pops: a shift's derivation spans them.
int popped_by(const ExamplesBlock& block, const std::map<int, GrammarRule>& rules) {
  for (const ExampleOption& option : block.options) {
    auto rule = rules.find(option.rule);
    if (!option.shift && rule != rules.end()) return static_cast<int>(rule->second.rhs.size());
  }
  return 0;
}

void tally(Tally& tally, const std::string& problem, const std::string& example,
           CheckResult& result) {
  ++tally.checked;
  if (problem.empty()) {
    ++tally.held;
  } else {
    result.rejections.push_back(example + ": " + problem);
  }
}

// An option's run read as a tree, and where its printed derivation starts in it.
struct OptionTrace {
  const ExampleOption* option = nullptr;
  TraceTree tree;
  DerivationMatch match;
};

// The derivation and the items that the block gives an option, against the trace of the
// deterministic parser's run on its input.
OptionTrace check_run_claims(const ExamplesBlock& block, const ExampleOption& option,
                             const ParserRun& run, const std::map<int, GrammarRule>& rules,
                             CheckResult& result) {
  OptionTrace traced{&option, trace_tree(run, rules), {}};
  const TraceTree& tree = traced.tree;
  std::string example = where(block, option);
  traced.match = check_derivation(option, popped_by(block, rules), tree, rules);
  tally(result.derivations, traced.match.problem, example + ", derivation", result);
  if (option.shift) {
    tally(result.items, check_item(option.item, tree, rules), example + ", header item", result);
  } else {
    std::string problem = option.shifted_in.empty() ? "no \"after the reduction\" line"
                                                    : check_item(option.shifted_in, tree, rules);
    tally(result.items, problem, example + ", after the reduction", result);
  }
  return traced;
}

// The two derivations of a block start at one phrase, and where one input reads both ways, the
// parse that the parser builds (the winning option's, the second) is the one marked so.
void check_pair(const ExamplesBlock& block, const OptionTrace traced[2],
                const std::map<int, GrammarRule>& rules, CheckResult& result) {
  if (traced[0].match.top < 0 || traced[1].match.top < 0) return;
  bool one_input = traced[0].option->input == traced[1].option->input;
  std::string problem = check_joined(traced[0].tree, traced[0].match, traced[1].tree,
                                     traced[1].match, one_input, rules);
  bool builds_wanted = one_input && block.nothing_lost;
  if (problem.empty() && (traced[0].option->builds || traced[1].option->builds != builds_wanted)) {
    problem = builds_wanted ? "the second parse is not the one marked as built"
                            : "a parse is marked as built where no input reads both ways";
  }
  tally(result.joined, problem, where(block, *traced[1].option) + ", both derivations", result);
}

// The GLR parsers on every example, and the plain one on the inputs of the ambiguity lines.
void check_on_glr(const std::vector<ExamplesBlock>& blocks, const std::vector<Example>& examples,
                  const std::vector<ExampleLine>& lines, const BuiltParsers& parsers,
                  CheckResult& result) {
  std::vector<ParserRun> glr = run_examples(parsers, ParserKind::kGlrMerging, lines);
  GlrDeaths deaths;
  for (std::size_t i = 0; i < examples.size(); ++i) {
    if (glr[i].status != 0) {
      glr_problem(where(*examples[i].block, *examples[i].option),
                  "the GLR parser does not accept it", glr[i], deaths, result);
    }
  }
  check_ambiguities(blocks, parsers, deaths, result);
  check_rejected_inputs(blocks, parsers, &deaths, result);
  if (deaths.count > 0) {
    result.notes.push_back(std::to_string(deaths.count) +
                           " GLR runs died and judged nothing, the first: " + deaths.first);
  }
}

// What the grammar's GLR parser must do with the losing way's input: accept it where the block
// says so; report the ambiguity where it says the input reads two ways (or accept it, where
// some rule carries %dprec or %merge); one or the other where it says the input may.
bool glr_outcome_holds(const ExamplesBlock& block, const GlrDeclarations& declared,
                       const ParserRun& run) {
  bool accepted = run.status == 0 && !reports_ambiguity(run);
  if (block.glr_accepts) return accepted;
  if (block.glr_reads_ambiguous) return reports_ambiguity(run) || (declared.chooses && accepted);
  return accepted || reports_ambiguity(run);
}

// The verdicts of a GLR grammar, on its own GLR parser: an input it reads, which a
// deterministic parser would reject, must be the losing option's, a syntax error for the
// deterministic parser, and read by the grammar's GLR parser as said; an input that reads both ways
// must make that parser report the ambiguity, or, where some rule carries %dprec or %merge,
// may be accepted. The verdicts of a deterministic grammar never speak of a GLR parser.
void check_glr_verdicts(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers,
                        CheckResult& result) {
  std::vector<ExampleLine> accepted, ambiguous;
  std::vector<const ExamplesBlock*> accepted_of, ambiguous_of;
  for (const ExamplesBlock& block : blocks) {
    std::string at = "state " + std::to_string(block.state) + ": ";
    bool glr_lines = block.glr_accepts || block.glr_reads || block.glr_ambiguous ||
                     block.glr_common_ambiguous || block.glr_unknown;
    if (!parsers.declared.glr) {
      if (glr_lines) result.rejections.push_back(at + "a GLR verdict in a deterministic grammar");
      continue;
    }
    if (block.rejects || block.nothing_lost) {
      result.rejections.push_back(at + "a deterministic parser's verdict in a GLR grammar");
    }
    std::string shared;
    if (block.glr_ambiguous && shared_input(block, shared)) {
      ambiguous.push_back({block.state, 0, shared});
      ambiguous_of.push_back(&block);
    }
    if (block.glr_common_ambiguous) {
      ambiguous.push_back({block.state, 0, block.also_common});
      ambiguous_of.push_back(&block);
    }
    if (!block.glr_accepts && !block.glr_reads) continue;
    ++result.glr_accepted.checked;
    if (block.options.empty() || !block.options[0].found ||
        sentence_of(block.options[0].input) != block.accepted) {
      result.rejections.push_back(at + "the accepted input [" + block.accepted +
                                  "] is not the losing option's");
      continue;
    }
    accepted.push_back({-1, 0, block.accepted});
    accepted_of.push_back(&block);
  }
  if (!parsers.declared.glr) return;
  std::vector<ParserRun> plain = run_examples(parsers, ParserKind::kDeterministic, accepted);
  std::vector<ParserRun> own = run_examples(parsers, ParserKind::kGlrAsWritten, accepted);
  for (std::size_t i = 0; i < accepted.size(); ++i) {
    std::string at = "state " + std::to_string(accepted_of[i]->state) + ", accepted input [" +
                     accepted[i].input + "]: ";
    if (!reports_error(plain[i], "syntax error") && !reports_error(plain[i], "memory exhausted")) {
      result.rejections.push_back(
          at + "the deterministic parser does not reject it: " + describe_run(plain[i]));
    } else if (!glr_outcome_holds(*accepted_of[i], parsers.declared, own[i])) {
      result.rejections.push_back(
          at + "the grammar's GLR parser does not do as said: " + describe_run(own[i]));
    } else {
      ++result.glr_accepted.held;
    }
  }
  std::vector<ParserRun> runs = run_examples(parsers, ParserKind::kGlrAsWritten, ambiguous);
  for (std::size_t i = 0; i < ambiguous.size(); ++i) {
    ++result.glr_ambiguities.checked;
    bool chosen = parsers.declared.chooses && runs[i].status == 0;
    if (reports_ambiguity(runs[i]) || chosen) {
      ++result.glr_ambiguities.held;
    } else {
      result.rejections.push_back(
          "state " + std::to_string(ambiguous_of[i]->state) + ", [" + ambiguous[i].input +
          "]: the grammar's GLR parser reports no ambiguity: " + describe_run(runs[i]));
    }
  }
}

// The report with all that `bison --report=all` writes but its counterexamples (closure items,
// lookahead sets, solved conflicts): Bison's search for counterexamples takes minutes and
// gigabytes on some of the corpus grammars (the cases hold a report with them). One from an
// earlier run is kept while the grammar is the same. "" when it is there.
std::string write_full_report(const fs::path& grammar, const fs::path& report) {
  fs::path stamp = report.string() + ".stamp";
  std::string source = read_file(grammar);
  if (fs::exists(report) && read_file(stamp) == source) return "";
  std::string all = "LC_ALL=C bison --report=states,itemsets,lookaheads,solved --report-file=" +
                    quoted(report.string()) + " -o " + quoted(report.string() + ".tab.c") + " " +
                    quoted(grammar.string()) + " 2> /dev/null";
  if (std::system(all.c_str()) != 0) return "bison --report=itemsets fails where -v does not";
  write_file(stamp, source);
  return "";
}

// The rules that a run reduces by, in order: for one input, the same list is the same parse.
std::vector<int> reductions_of(const ParserRun& run) {
  std::vector<int> rules;
  for (const ParserEvent& event : run.events) {
    if (event.kind == ParserEvent::kReduce) rules.push_back(event.number);
  }
  return rules;
}

// The grammar's own GLR parser with its trace on, the suffixes added at the ends of their rules
// (by number), built in the folder; "" when it is there.
std::string build_traced_glr(const BuiltParsers& parsers,
                             const std::map<int, std::string>& suffixes, const fs::path& folder) {
  std::string source = read_file(parsers.grammar);
  std::string report = read_file(parsers.report);
  if (!suffixes.empty()) {
    std::vector<ReportRule> rules;
    for (const auto& [number, rule] : read_rules(report))
      rules.push_back({number, rule.lhs, static_cast<int>(rule.rhs.size())});
    GrammarEdit edit;
    edit.rule_suffix = suffixes;
    std::string problem;
    source = apply_edit(source, rules, edit, problem);
    if (!problem.empty()) return "the %dprec edit cannot be made: " + problem;
  }
  fs::create_directories(folder);
  std::string rewritten =
      rewrite_grammar(source, ParserKind::kGlrAsWritten, useless_nonterminals(report));
  return build_one(folder, "%define parse.trace\n" + rewritten, ParserKind::kGlrAsWritten);
}

// Whether the traced GLR parser in the folder does with the block's input what its Fix part
// says: it accepts, building the parse of the way it names (the deterministic parser's run of
// that way, the first way's reduction forced) or merging the two; and where the part says to add
// %dprec, the grammar's GLR parser as written reports the ambiguity. "" when it does.
std::string check_glr_choice(const ExamplesBlock& block, const BuiltParsers& parsers,
                             const fs::path& folder, const std::string& input) {
  ExampleLine line{block.state, 0, input};
  ParserRun run = run_parser(folder / name_of(ParserKind::kGlrAsWritten), {line})[0];
  if (run.status != 0) return "the GLR parser does not accept it: " + describe_run(run);
  if (block.glr_merges) return run.merges > 0 ? "" : "the GLR parser merges no parses";
  ExampleLine way = line;
  if (block.glr_takes == 0) way.forced_rule = block.options[0].rule;
  ParserRun reference = run_examples(parsers, ParserKind::kDeterministic, {way})[0];
  if (reference.status != 0) return "the deterministic parser does not accept it that way";
  if (reductions_of(run) != reductions_of(reference)) {
    return "the GLR parser builds another parse than the one named: " + describe_run(run);
  }
  if (block.dprec_added.empty()) return "";
  ParserRun as_written = run_examples(parsers, ParserKind::kGlrAsWritten, {line})[0];
  return reports_ambiguity(as_written)
             ? ""
             : "without the %dprec, the GLR parser reports no ambiguity: " +
                   describe_run(as_written);
}

// All the %dprec that the run's Fix parts add, written in the grammar together as a user would:
// no rule gets two values, and each block's choice holds on the GLR parser of that grammar.
void check_glr_choices_together(const std::vector<ExamplesBlock>& blocks,
                                const BuiltParsers& parsers, CheckResult& result) {
  std::map<int, int> given;
  for (const ExamplesBlock& block : blocks) {
    for (const auto& [rule, value] : block.dprec_added) {
      auto [entry, added] = given.try_emplace(rule, value);
      if (!added && entry->second != value) {
        result.rejections.push_back("state " + std::to_string(block.state) + ": rule " +
                                    std::to_string(rule) + " gets %dprec " + std::to_string(value) +
                                    ", where an earlier block gave it " +
                                    std::to_string(entry->second));
      }
    }
  }
  std::map<int, std::string> suffixes;
  for (const auto& [rule, value] : given) suffixes[rule] = " %dprec " + std::to_string(value);
  if (suffixes.empty()) return;
  fs::path folder = parsers.folder / "glr-choices-together";
  std::string problem = build_traced_glr(parsers, suffixes, folder);
  for (const ExamplesBlock& block : blocks) {
    std::string input;
    if (block.dprec_added.empty() || !shared_input(block, input)) continue;
    std::string failed =
        problem.empty() ? check_glr_choice(block, parsers, folder, input) : problem;
    if (!failed.empty()) {
      result.rejections.push_back("state " + std::to_string(block.state) + ", with every %dprec " +
                                  "of the run: [" + input + "]: " + failed);
    }
  }
}

// The GLR choices that the Fix parts state, each on Bison's GLR parser of the grammar with the
// %dprec edits that it suggests made (a parser per distinct edit), or as written.
void check_glr_choices(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers,
                       CheckResult& result) {
  if (!parsers.declared.glr) return;
  std::map<std::map<int, std::string>, std::pair<fs::path, std::string>> built;
  for (const ExamplesBlock& block : blocks) {
    if (block.glr_takes < 0 && !block.glr_merges) continue;
    ++result.glr_choices.checked;
    std::string at = "state " + std::to_string(block.state) + ", the GLR parser's choice: ";
    std::string input;
    if (block.options.size() < 2 || !shared_input(block, input)) {
      result.rejections.push_back(at + "the block shows no input that reads both ways");
      continue;
    }
    std::map<int, std::string> suffixes;
    for (const auto& [rule, value] : block.dprec_added)
      suffixes[rule] += " %dprec " + std::to_string(value);
    auto [entry, added] = built.try_emplace(suffixes);
    if (added) {
      entry->second.first = parsers.folder / ("glr-choice-" + std::to_string(built.size()));
      entry->second.second = build_traced_glr(parsers, suffixes, entry->second.first);
    }
    std::string problem = entry->second.second;
    if (problem.empty()) problem = check_glr_choice(block, parsers, entry->second.first, input);
    if (problem.empty()) {
      ++result.glr_choices.held;
    } else {
      result.rejections.push_back(at + "[" + input + "]: " + problem);
    }
  }
  check_glr_choices_together(blocks, parsers, result);
}

}  // namespace

CheckResult check_examples(const std::vector<ExamplesBlock>& blocks, const BuiltParsers& parsers) {
  CheckResult result;
  Transitions transitions = read_transitions(read_file(parsers.report));
  for (const ExamplesBlock& block : blocks) check_block_text(block, transitions, result);
  std::vector<Example> examples = examples_of(blocks);
  std::vector<ExampleLine> lines;
  for (const Example& example : examples) {
    int forced = example.option->shift ? 0 : example.option->rule;
    lines.push_back({example.block->state, forced, example.option->input});
  }
  result.examples = static_cast<int>(examples.size());
  if (lines.empty()) return result;
  std::vector<ParserRun> runs = run_examples(parsers, ParserKind::kDeterministic, lines);
  std::map<int, GrammarRule> rules = read_rules(read_file(parsers.report));
  std::map<const ExamplesBlock*, std::vector<OptionTrace>> traced;
  for (std::size_t i = 0; i < examples.size(); ++i) {
    const ExamplesBlock& block = *examples[i].block;
    const ExampleOption& option = *examples[i].option;
    std::string problem = check_deterministic(block, option, runs[i]);
    if (!problem.empty()) {
      result.rejections.push_back(where(block, option) + ": " + problem);
    } else if (!examples[i].common) {
      traced[&block].push_back(check_run_claims(block, option, runs[i], rules, result));
    }
  }
  for (const auto& [block, options] : traced) {
    if (options.size() == 2) check_pair(*block, options.data(), rules, result);
  }
  // Bison's GLR parsers crash, hang or miss ambiguities on a grammar where a nonterminal
  // derives itself alone.
  std::string cycle = derivation_cycle(read_file(parsers.report));
  if (cycle.empty()) {
    check_on_glr(blocks, examples, lines, parsers, result);
    check_glr_verdicts(blocks, parsers, result);
    check_glr_choices(blocks, parsers, result);
  } else {
    check_rejected_inputs(blocks, parsers, nullptr, result);
    result.notes.push_back(
        "not run on the GLR parsers: the grammar has a derivation cycle through " + cycle);
  }
  return result;
}

std::string missing_tools() {
  if (command_output("bison --version 2>/dev/null").find(") 3.8") == std::string::npos) {
    return "needs Bison 3.8 on PATH";
  }
  if (std::system("command -v cc >/dev/null 2>&1") != 0) return "needs a C compiler (cc)";
  if (std::system("command -v timeout >/dev/null 2>&1") != 0) return "needs timeout";
  return "";
}

std::string build_traced_parser(const std::string& grammar_text, const fs::path& folder) {
  fs::create_directories(folder);
  write_file(folder / "grammar.y", grammar_text);
  std::string bison = "cd " + quoted(folder.string()) +
                      " && LC_ALL=C bison -v -o grammar.tab.c grammar.y 2> bison.log";
  if (std::system(bison.c_str()) != 0)
    return "Bison rejects it: " + first_error(read_file(folder / "bison.log"));
  std::set<std::string> useless = useless_nonterminals(read_file(folder / "grammar.output"));
  return build_one(folder, rewrite_grammar(grammar_text, ParserKind::kDeterministic, useless),
                   ParserKind::kDeterministic);
}

BuiltParsers build_parsers(const fs::path& grammar, const fs::path& folder) {
  BuiltParsers built;
  built.grammar = grammar;
  built.folder = folder;
  built.report = folder / "report.output";
  fs::create_directories(folder);
  std::string bison = "LC_ALL=C bison -v --report-file=" + quoted(built.report.string()) + " -o " +
                      quoted((folder / "grammar.tab.c").string()) + " " + quoted(grammar.string()) +
                      " 2> " + quoted((folder / "bison.log").string());
  if (std::system(bison.c_str()) != 0) {
    built.rejected = first_error(read_file(folder / "bison.log"));
    return built;
  }
  for (const std::string& line : lines_of(read_file(built.report))) {
    if (line.starts_with("State ") && line.find(" conflicts: ") != std::string::npos)
      ++built.conflicts;
  }
  if (built.conflicts == 0) return built;
  built.report_all = folder / "report-all.output";
  std::string source = read_file(grammar);
  std::set<std::string> useless = useless_nonterminals(read_file(built.report));
  built.declared = glr_declarations(source);
  std::vector<ParserKind> kinds = {ParserKind::kDeterministic, ParserKind::kGlr,
                                   ParserKind::kGlrMerging};
  if (built.declared.glr) kinds.push_back(ParserKind::kGlrAsWritten);
  // The fuller report and the parsers are made side by side: each is Bison and cc on files of
  // its own, and one after the other they were most of a grammar's test.
  std::vector<std::future<std::string>> builds;
  builds.push_back(
      std::async(std::launch::async, [&] { return write_full_report(grammar, built.report_all); }));
  for (ParserKind kind : kinds) {
    builds.push_back(std::async(std::launch::async, [&, kind] {
      return build_one(folder, rewrite_grammar(source, kind, useless), kind);
    }));
  }
  for (std::future<std::string>& build : builds) {
    std::string failure = build.get();
    if (built.failure.empty()) built.failure = failure;
  }
  if (!built.failure.empty()) return built;
  built.failure = compare_automata(built.report, folder / "deterministic.output");
  return built;
}

}  // namespace lrexplain::testing

// Damaged reports: every report of the shared corpus, cut, reordered and corrupted the ways
// damaged files are. Whatever the bytes, a run ends with status 0 (and no message but the
// shift/reduce warning) or with status 1 and one of lrexplain's messages; a report cut before
// or inside a state that it lists with conflicts always fails.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "automaton/automaton.h"
#include "driver/run.h"
#include "examples/block.h"
#include "gtest/gtest.h"
#include "report/layout.h"
#include "report/names.h"
#include "report/sections.h"
#include "report/state_lines.h"
#include "testing/capture.h"
#include "testing/files.h"
#include "testing/messages.h"

namespace lrexplain {
namespace {

namespace fs = std::filesystem;

using testing::read_file;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

using Mutation = std::string (*)(const std::string&, std::mt19937&);

std::size_t pick(std::mt19937& rng, std::size_t count) { return count == 0 ? 0 : rng() % count; }

const struct {
  const char* name;
  Mutation mutate;
} kMutations[] = {
    {"truncated",
     [](const std::string& t, std::mt19937& rng) { return t.substr(0, pick(rng, t.size())); }},
    {"line deleted",
     [](const std::string& t, std::mt19937& rng) {
       std::vector<std::string> lines = lines_of(t);
       if (!lines.empty()) lines.erase(lines.begin() + pick(rng, lines.size()));
       return join(lines);
     }},
    {"line duplicated",
     [](const std::string& t, std::mt19937& rng) {
       std::vector<std::string> lines = lines_of(t);
       std::size_t at = pick(rng, lines.size());
       if (!lines.empty()) lines.insert(lines.begin() + at, lines[at]);
       return join(lines);
     }},
    {"lines swapped",
     [](const std::string& t, std::mt19937& rng) {
       std::vector<std::string> lines = lines_of(t);
       if (!lines.empty())
         std::swap(lines[pick(rng, lines.size())], lines[pick(rng, lines.size())]);
       return join(lines);
     }},
    {"unknown name",
     [](const std::string& t, std::mt19937& rng) {
       std::vector<std::string> lines = lines_of(t);
       if (lines.empty()) return t;
       std::string& line = lines[pick(rng, lines.size())];
       std::size_t start = line.find_first_not_of(" \t");
       if (start == std::string::npos) return t;
       std::size_t end = line.find_first_of(" \t\n", start);
       line.replace(start, (end == std::string::npos ? line.size() : end) - start, "no_such_name");
       return join(lines);
     }},
    {"CRLF",
     [](const std::string& t, std::mt19937&) {
       std::string crlf;
       for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
       return crlf;
     }},
    {"no final line feed",
     [](const std::string& t, std::mt19937&) {
       return !t.empty() && t.back() == '\n' ? t.substr(0, t.size() - 1) : t;
     }},
    {"line of 5000 characters",
     [](const std::string& t, std::mt19937& rng) {
       std::vector<std::string> lines = lines_of(t);
       if (lines.empty()) return t;
       std::string& line = lines[pick(rng, lines.size())];
       line.insert(line.find_last_not_of('\n') + 1, std::string(5000, 'x'));
       return join(lines);
     }},
    {"NUL inside a line",
     [](const std::string& t, std::mt19937& rng) {
       std::string text = t;
       if (!text.empty()) text.insert(pick(rng, text.size()), 1, '\0');
       return text;
     }},
};

bool is_warning(const std::string& line) {
  return line.rfind("Wierd shift/reduce conflict on [", 0) == 0;
}

// Checks standard error against the status; messages that quote a line may span lines, so
// only the first line of the text after the warnings is tested.
void expect_contract(int status, const std::string& err) {
  std::string rest = err;
  while (is_warning(rest)) rest = rest.substr(rest.find('\n') + 1);
  if (status == 0) {
    EXPECT_EQ("", rest);
  } else {
    EXPECT_EQ(1, status);
    EXPECT_TRUE(testing::starts_with_message(rest)) << rest.substr(0, 200);
  }
}

const fs::path kCorpus = LREXPLAIN_CORPUS;

std::vector<std::string> corpus_reports() {
  std::vector<std::string> reports;
  if (!fs::is_directory(kCorpus)) return reports;
  for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
    std::string name = entry.path().filename().string();
    if (name == "report.output" || name == "report-1.35.output") {
      reports.push_back(fs::relative(entry.path(), kCorpus).string());
    }
  }
  std::sort(reports.begin(), reports.end());
  return reports;
}

class MutatedReport : public ::testing::TestWithParam<std::string> {
 protected:
  // A file of this test's own for the mutated report: other runs of the suite (another build
  // on the same machine) may run the same test at the same time.
  fs::path scratch(const char* stem) const {
    return fs::temp_directory_path() / (stem + std::to_string(getpid()) + "-" +
                                        std::to_string(std::hash<std::string>()(GetParam())));
  }
};

TEST_P(MutatedReport, EndsWithExplanationsOrAMessage) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  std::string original = read_file(kCorpus / GetParam());
  fs::path path = scratch("lrexplain-mutation-");
  for (unsigned seed : {1u, 2u}) {
    for (const auto& mutation : kMutations) {
      SCOPED_TRACE(std::string(mutation.name) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::ofstream(path, std::ios::binary) << mutation.mutate(original, rng);
      std::string arg = path.string();
      char* argv[] = {const_cast<char*>("lrexplain"), arg.data(), nullptr};
      testing::CaptureOutput capture;
      int status = run(2, argv);
      expect_contract(status, capture.err());
    }
  }
  fs::remove(path);
}

// Runs lrexplain (with -e when `examples`) on the text as a report file; returns the status,
// with what it wrote.
int run_on(const std::string& text, const fs::path& path, std::string& out, std::string& err,
           bool examples = false) {
  std::ofstream(path, std::ios::binary) << text;
  std::string arg = path.string();
  char* argv[] = {const_cast<char*>("lrexplain"), const_cast<char*>("-e"), arg.data(), nullptr};
  if (!examples) std::swap(argv[1], argv[2]);
  testing::CaptureOutput capture;
  int status = run(examples ? 3 : 2, argv);
  out = capture.out();
  err = capture.err();
  return status;
}

// The states listed with conflicts above "Grammar", in their order, the line of each state
// line ("state N" or "State N") by state number, and the line of each state's first bracketed
// reduce line.
struct StateLines {
  std::vector<int> listed;
  std::map<int, std::size_t> opened_at;
  std::map<int, std::size_t> first_conflict_at;
};

// The number after `prefix` at the start of the line when digits follow it and then one of
// `rests`; kNone otherwise. Lines keep their line feed, so "\n" as a rest ends the line.
int number_after(const std::string& line, const std::string& prefix,
                 std::initializer_list<std::string> rests) {
  if (line.rfind(prefix, 0) != 0) return kNone;
  std::size_t end = line.find_first_not_of("0123456789", prefix.size());
  if (end == prefix.size() || end == std::string::npos) return kNone;
  for (const std::string& rest : rests) {
    if (line.compare(end, rest.size(), rest) == 0) {
      return std::stoi(line.substr(prefix.size(), end - prefix.size()));
    }
  }
  return kNone;
}

StateLines state_lines(const std::vector<std::string>& lines) {
  StateLines found;
  bool grammar_seen = false;
  int state = kNone;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    grammar_seen = grammar_seen || lines[i] == "Grammar\n";
    if (!grammar_seen) {
      int listed = number_after(lines[i], "State ", {" contains ", " conflicts: "});
      if (listed != kNone) found.listed.push_back(listed);
      continue;
    }
    int opened = number_after(lines[i], "state ", {"\n"});
    if (opened == kNone) opened = number_after(lines[i], "State ", {"\n"});
    if (opened != kNone) {
      found.opened_at.emplace(opened, i);
      state = opened;
    }
    if (lines[i].find("[reduce using rule") != std::string::npos) {
      found.first_conflict_at.emplace(state, i);
    }
  }
  return found;
}

std::string none_found_message(int state) {
  return "State " + std::to_string(state) +
         " is listed with conflicts, but none were found in it; is the report cut short or "
         "damaged?\n";
}

// A report cut at any line of its state section before the last state that it lists with
// conflicts keeps what was explained, then fails naming the first listed state that lost all
// its conflicts: as one the report ends before, or, cut inside it, as one without conflicts.
// Cut just after that last state's line, it fails naming that state as one without conflicts.
TEST_P(MutatedReport, CutBeforeAListedStateFailsAfterItsExplanations) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  std::vector<std::string> lines = lines_of(read_file(kCorpus / GetParam()));
  StateLines states = state_lines(lines);
  if (states.listed.empty() || states.opened_at.empty()) return;  // nothing listed to lose
  std::size_t first = states.opened_at.begin()->second;
  std::size_t last = first;
  for (int state : states.listed) {
    ASSERT_TRUE(states.opened_at.count(state)) << "listed state " << state << " has no line";
    ASSERT_TRUE(states.first_conflict_at.count(state))
        << "listed state " << state << " has no conflict";
    last = std::max(last, states.opened_at[state]);
  }
  fs::path path = scratch("lrexplain-cut-");
  std::string full_out;
  std::string err;
  ASSERT_EQ(0, run_on(join(lines), path, full_out, err)) << err;
  std::mt19937 rng(1);
  for (std::size_t cut : {first, first + pick(rng, last - first), (first + last) / 2, last}) {
    SCOPED_TRACE("cut before line " + std::to_string(cut + 1));
    int lost = kNone;
    for (int state : states.listed) {
      if (lost == kNone && states.first_conflict_at[state] >= cut) lost = state;
    }
    std::string out;
    std::vector<std::string> kept(lines.begin(), lines.begin() + cut);
    EXPECT_EQ(1, run_on(join(kept), path, out, err));
    std::string message = states.opened_at[lost] < cut
                              ? none_found_message(lost)
                              : "The report ends before state " + std::to_string(lost) +
                                    ", which it lists with conflicts; is it cut short?\n";
    EXPECT_TRUE(err.size() >= message.size() &&
                err.compare(err.size() - message.size(), message.size(), message) == 0)
        << err;
    EXPECT_EQ(0u, full_out.rfind(out, 0)) << "the explanations before the cut differ";
  }
  // Cut just after the last listed state's line, that state is opened but holds nothing.
  std::string out;
  std::vector<std::string> kept(lines.begin(), lines.begin() + last + 1);
  EXPECT_EQ(1, run_on(join(kept), path, out, err));
  EXPECT_EQ(std::string::npos, err.find("The report ends before state")) << err;
  int opened_last = kNone;
  for (int state : states.listed) {
    if (states.opened_at[state] == last) opened_last = state;
  }
  std::string message = none_found_message(opened_last);
  EXPECT_TRUE(err.size() >= message.size() &&
              err.compare(err.size() - message.size(), message.size(), message) == 0)
      << err;
  EXPECT_EQ(0u, full_out.rfind(out, 0)) << "the explanations before the cut differ";
  fs::remove(path);
}

// The option an example line of the output stands for, as the lines above it name it; the
// example line is the one right after the option's header.
struct PrintedOption {
  Option option;
  bool valid = false;
  bool header = false;  // the line just read was the header
};

int printed_number(const std::string& line, const char* prefix) {
  return std::atoi(line.c_str() + std::string(prefix).size());
}

// Reads the option headers and the state line of an examples block.
void read_header(const ExampleSet& set, const std::string& line, PrintedOption& printed) {
  printed.header = false;
  if (line.rfind("  State ", 0) == 0 && line.find(" is reached by reading :") != line.npos) {
    printed.option.state = printed_number(line, "  State ");
  } else if (line.rfind("  Reduce using rule ", 0) == 0) {
    auto found = set.grammar.ruleno2idx.find(printed_number(line, "  Reduce using rule "));
    printed.valid = found != set.grammar.ruleno2idx.end();
    printed.header = true;
    printed.option.kind = ActionKind::kReduce;
    printed.option.rule = printed.valid ? found->second : kNone;
  } else if (line.rfind("  Shift [", 0) == 0) {
    printed.valid = true;
    printed.header = true;
    printed.option.kind = ActionKind::kShift;
  }
}

// "    u . t v": the names around the dot, looked up in the report's symbol table.
bool read_example(const ExampleSet& set, const std::string& line, Example& example, int& token) {
  std::size_t cursor = 4;
  std::vector<int>* part = &example.u;
  token = kNone;
  for (skip_blanks(line, cursor); cursor < line.size(); skip_blanks(line, cursor)) {
    std::string name(read_name(line, cursor));
    if (name == ".") {
      part = &example.v;
      continue;
    }
    auto found = set.grammar.symbol_index.find(name);
    if (found == set.grammar.symbol_index.end()) return false;
    if (part == &example.v && token == kNone) {
      token = found->second;
    } else {
      part->push_back(found->second);
    }
  }
  example.token = token;
  return token != kNone;
}

// Whether the stack that a run accepted on holds state 0, the start symbol's state and above
// them only states that the end token entered: the grammar's own acceptance. The old reports'
// tables accept with more below the end token too.
bool accepts_start_symbol_alone(const Automaton& automaton, const std::vector<int>& stack) {
  if (stack.size() < 2 || stack[0] != 0) return false;
  for (std::size_t k = 2; k < stack.size(); ++k) {
    if (transition(automaton, stack[k - 1], automaton.end_token) != stack[k]) return false;
  }
  return true;
}

// Every example that the run printed, read back from its output and run on a simulator of the
// same report's tables with its option taken, is accepted, with state 0 and the start symbol's
// state alone below the end token; and no option that has one is given a reason why no input
// takes it.
void expect_examples_pass(const std::string& report, const std::string& out) {
  if (out.find("Examples :\n") == std::string::npos) return;
  Layout layout = detect_layout(report);
  ReportText text{report};
  Grammar grammar;
  read_grammar(grammar, layout, text);
  Automaton automaton;
  read_automaton(grammar, layout, read_state_lines(layout, text), automaton);
  ExampleSet set(grammar, automaton);
  PrintedOption printed;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    bool after_header = printed.header;
    // The form in grammar symbols stands between the header and its input.
    if (after_header && line.rfind("    in symbols : ", 0) == 0) continue;
    // So does the rest of a long header, on lines that five blanks begin.
    if (after_header && line.rfind("     ", 0) == 0 && line.size() > 5 && line[5] != ' ') continue;
    read_header(set, line, printed);
    if (!after_header || !printed.valid || line == "    (no example found)" ||
        line.rfind("    (no input takes this option: ", 0) == 0) {
      continue;
    }
    Example example;
    ASSERT_TRUE(read_example(set, line, example, printed.option.token)) << line;
    ParseRun run = simulate(grammar, automaton, example, printed.option, false);
    EXPECT_TRUE(run.accepted) << line;
    EXPECT_TRUE(accepts_start_symbol_alone(automaton, run.stack)) << line;
    EXPECT_EQ("", why_no_input(set.paths, printed.option)) << line;
  }
}

TEST_P(MutatedReport, ExamplesPassTheSimulatorOfTheirReport) {
  LREXPLAIN_SKIP_WITHOUT_CORPUS(kCorpus);
  std::string original = read_file(kCorpus / GetParam());
  fs::path path = scratch("lrexplain-examples-");
  std::string out;
  std::string err;
  {
    SCOPED_TRACE("the report as it is");
    expect_contract(run_on(original, path, out, err, true), err);
    expect_examples_pass(original, out);
  }
  for (const auto& mutation : kMutations) {
    SCOPED_TRACE(mutation.name);
    std::mt19937 rng(1);
    std::string mutated = mutation.mutate(original, rng);
    int status = run_on(mutated, path, out, err, true);
    expect_contract(status, err);
    expect_examples_pass(mutated, out);
  }
  fs::remove(path);
}

// The report of the shared reproductions in which Bison 1.28 shifts the end token in the state
// that every goto on the start symbol leads to: its tables accept inputs with more below that
// state, some of which read both ways in state 8 though the grammar derives neither reading.
TEST(OldReport, ExamplesAcceptWithTheStartSymbolAloneBelowTheEnd) {
  fs::path report = kCorpus.parent_path() / "repro" / "bison128-accept-in-shared-state.output";
  if (!fs::exists(report)) {
    if (testing::corpus_required()) FAIL() << "no " << report;
    GTEST_SKIP() << "no " << report << ": clone the shared folder beside the repository";
  }
  std::string original = read_file(report);
  fs::path path = fs::temp_directory_path() / "lrexplain-old-report-accept";
  std::string out;
  std::string err;
  ASSERT_EQ(0, run_on(original, path, out, err, true)) << err;
  expect_examples_pass(original, out);
  EXPECT_EQ(std::string::npos, out.find("    ',' . IF ASSIGN THEN '('\n"));
  fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Corpus, MutatedReport,
                         ::testing::ValuesIn(testing::or_corpus_absent(corpus_reports())),
                         testing::param_name);

}  // namespace
}  // namespace lrexplain

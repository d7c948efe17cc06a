// bench/run_bench.cpp: lrexplain's whole run on the reports that Bison 3.8 writes for seeded
// random grammars shaped like real ones, which are full of conflicts of both kinds. Each
// grammar is written out as a .y file and run through `bison -v` once, when a benchmark first
// needs its report; the report is then read, related and explained in full, as a run of
// lrexplain does, with the explanations going to a sink that counts and drops them. Shows the
// seconds of a run, its output bytes and MB/s, the conflicts, and the peak heap of a run. The
// same on the big reports of the shared folder and its largest real grammars, with options.

#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "driver/options.h"
#include "driver/run.h"
#include "heap_count.h"
#include "support/process.h"
#include "testing/conflict_grammar.h"
#include "testing/random_grammar.h"

namespace lrexplain {
namespace {

constexpr double kMegabyte = 1e6;

// The Bison report of one grammar, or why there is none.
struct Report {
  std::string text;
  std::string error;
};

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

Report bison_report(std::uint32_t seed, int n_symbols) {
  char pattern[] = "/tmp/lrexplain-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return Report{"", "cannot make a temporary directory"};
  std::filesystem::path dir = pattern;
  Grammar grammar = testing::random_grammar(seed, n_symbols, testing::GrammarStyle::kRealistic);
  std::ofstream(dir / "grammar.y") << testing::bison_text(grammar);
  std::string command = "LC_ALL=C bison -v -o '" + (dir / "grammar.c").string() + "' '" +
                        (dir / "grammar.y").string() + "' >/dev/null 2>&1";
  Report report;
  if (std::system(command.c_str()) != 0) {
    report.error = "bison failed (is Bison 3.8 installed?)";
  } else {
    report.text = read_file(dir / "grammar.output");
  }
  std::filesystem::remove_all(dir);
  return report;
}

// One report per size and seed, made on first use and kept for every benchmark after.
const Report& report_for(const benchmark::State& state) {
  static std::map<std::pair<std::int64_t, std::int64_t>, Report> reports;
  std::pair<std::int64_t, std::int64_t> key{state.range(0), state.range(1)};
  auto found = reports.find(key);
  if (found == reports.end()) {
    Report report =
        bison_report(static_cast<std::uint32_t>(key.second), static_cast<int>(key.first));
    found = reports.emplace(key, std::move(report)).first;
  }
  return found->second;
}

// What a sink was given: its bytes and, when asked, the conflicts whose explanations it held
// (by the lines that open them, found across the pieces that the stream hands over).
struct OutputCount {
  bool count_conflicts = false;
  std::uint64_t bytes = 0;
  std::uint64_t shift_reduce = 0;
  std::uint64_t reduce_reduce = 0;
  std::string carry;  // the end of the last piece, where a line may have begun
};

const char kShiftReduceLine[] = "\nShift/reduce conflict in state ";
const char kReduceReduceLine[] = "\nReduce/reduce conflict in state ";

// The occurrences of the line opening that end after `old` bytes of the text.
std::uint64_t occurrences(const std::string& text, const char* line, std::size_t old) {
  std::uint64_t count = 0;
  std::size_t length = std::strlen(line);
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    count += at + length > old;
  }
  return count;
}

void count_conflicts(OutputCount& count, const char* data, std::size_t size) {
  std::size_t old = count.carry.size();
  std::string text = count.carry;
  text.append(data, size);
  count.shift_reduce += occurrences(text, kShiftReduceLine, old);
  count.reduce_reduce += occurrences(text, kReduceReduceLine, old);
  // Enough of the end to hold the part of a line opening that the next piece completes; one
  // that ends in what is kept was counted now, and is not again.
  std::size_t keep = std::min(text.size(), sizeof kReduceReduceLine - 2);
  count.carry = text.substr(text.size() - keep);
}

ssize_t count_write(void* cookie, const char* data, std::size_t size) {
  OutputCount& count = *static_cast<OutputCount*>(cookie);
  count.bytes += size;
  if (count.count_conflicts) count_conflicts(count, data, size);
  return static_cast<ssize_t>(size);
}

std::FILE* counting_sink(OutputCount& count) {
  cookie_io_functions_t functions{nullptr, count_write, nullptr, nullptr};
  return fopencookie(&count, "w", functions);
}

// Every stage on the report, the explanations counted and dropped; "" or the fatal message.
std::string run_on(const std::string& report, OutputCount& out,
                   const ConflictOptions& options = {}) {
  OutputCount err;
  std::FILE* out_file = counting_sink(out);
  std::FILE* err_file = counting_sink(err);
  set_sinks(out_file, err_file);
  std::string message;
  try {
    run_stages(report, options);
  } catch (const FatalError& error) {
    message = error.what();
  }
  set_sinks(nullptr, nullptr);
  std::fclose(out_file);
  std::fclose(err_file);
  return message;
}

// One untimed run with the heap watched and the conflicts counted.
void measure_run(benchmark::State& state, const std::string& report,
                 const ConflictOptions& options = {}) {
  OutputCount out;
  out.count_conflicts = true;
  std::size_t before = bench::live_heap_bytes();
  bench::reset_heap_peak();
  run_on(report, out, options);
  state.counters["peak_MB"] = (bench::peak_heap_bytes() - before) / kMegabyte;
  state.counters["report_MB"] = report.size() / kMegabyte;
  state.counters["shift_reduce"] = static_cast<double>(out.shift_reduce);
  state.counters["reduce_reduce"] = static_cast<double>(out.reduce_reduce);
}

void BM_WholeRun(benchmark::State& state) {
  const Report& report = report_for(state);
  if (!report.error.empty()) {
    state.SkipWithError(report.error.c_str());
    return;
  }
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    OutputCount out;
    std::string message = run_on(report.text, out);
    if (!message.empty()) {
      state.SkipWithError(message.c_str());
      return;
    }
    bytes = out.bytes;
  }
  state.counters["output_MB"] = bytes / kMegabyte;
  state.counters["MB/s"] = benchmark::Counter(
      bytes / kMegabyte * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  measure_run(state, report.text);
}

// Two grammars of 1,000 symbols (the first with about 8,000 shift/reduce and 5,900
// reduce/reduce conflicts, the second with three times as many) and two of 2,011 symbols
// (about 33,000 and 24,000 conflicts, 2.7 GB of explanations, and 37,000 and 22,000).
BENCHMARK(BM_WholeRun)
    ->Args({1000, 1})
    ->Args({1000, 6})
    ->Args({2011, 1})
    ->Args({2011, 2})
    ->ArgNames({"symbols", "seed"})
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The reports of the shared folder beside the repository (LREXPLAIN_SHARED in the environment
// names another), as lrexplain runs on them with its options: the big generated reports of
// bench/ and the largest real grammars of the corpus.
struct SharedReport {
  const char* name;
  const char* path;  // under the shared folder; a .gz one is read through gunzip
  bool summary = false;
  bool examples = false;
};

ConflictOptions options_of(const SharedReport& shared) {
  ConflictOptions options;
  options.summary = shared.summary;
  options.examples = shared.examples;
  return options;
}

const SharedReport kSharedReports[] = {
    {"big-4k", "bench/big-4k.output.gz", false, false},
    {"big-4k-quiet", "bench/big-4k-quiet.output.gz", false, false},
    {"big-2k", "bench/big-2k.output.gz", false, false},
    {"big-2k -e", "bench/big-2k.output.gz", false, true},
    {"dense-2000", "bench/dense-2000.output", false, false},
    {"dense-2000 -e", "bench/dense-2000.output", false, true},
    {"MySQL", "corpus/modern-real/mysql-sql_yacc/report.output.gz", false, false},
    {"MySQL -e", "corpus/modern-real/mysql-sql_yacc/report.output.gz", false, true},
    {"MySQL -s", "corpus/modern-real/mysql-sql_yacc/report.output.gz", true, false},
    {"PostgreSQL 18", "corpus/modern-real/postgresql-18devel-gram/report.output.gz", false, false},
    {"PostgreSQL 18 -e", "corpus/modern-real/postgresql-18devel-gram/report.output.gz", false,
     true},
};

std::filesystem::path shared_folder() {
  const char* named = std::getenv("LREXPLAIN_SHARED");
  return named != nullptr ? std::filesystem::path(named) : std::filesystem::path(LREXPLAIN_SHARED);
}

// The text of a shared report, read once and kept; empty when it is not there.
const std::string& shared_text(const char* path) {
  static std::map<std::string, std::string> texts;
  auto found = texts.find(path);
  if (found != texts.end()) return found->second;
  std::filesystem::path file = shared_folder() / path;
  std::string text;
  if (std::filesystem::exists(file)) {
    if (file.extension() == ".gz") {
      std::string command = "gunzip -c '" + file.string() + "'";
      std::FILE* pipe = popen(command.c_str(), "r");
      char buffer[1 << 16];
      for (std::size_t got; pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        text.append(buffer, got);
      }
      if (pipe) pclose(pipe);
    } else {
      text = read_file(file);
    }
  }
  return texts.emplace(path, std::move(text)).first->second;
}

void BM_SharedReport(benchmark::State& state) {
  const SharedReport& shared = kSharedReports[state.range(0)];
  state.SetLabel(shared.name);
  const std::string& text = shared_text(shared.path);
  if (text.empty()) {
    std::string missing = (shared_folder() / shared.path).string() + " is not there";
    state.SkipWithError(missing.c_str());
    return;
  }
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    OutputCount out;
    std::string message = run_on(text, out, options_of(shared));
    if (!message.empty()) {
      state.SkipWithError(message.c_str());
      return;
    }
    bytes = out.bytes;
  }
  state.counters["output_MB"] = bytes / kMegabyte;
  measure_run(state, text, options_of(shared));
}

// One benchmark per report and options: five runs of one iteration, shown as median and more.
void shared_reports(benchmark::internal::Benchmark* benchmark) {
  for (int k = 0; k < static_cast<int>(std::size(kSharedReports)); ++k) benchmark->Arg(k);
}

BENCHMARK(BM_SharedReport)
    ->Apply(shared_reports)
    ->ArgName("report")
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lrexplain

BENCHMARK_MAIN();

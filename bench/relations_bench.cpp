// bench/relations_bench.cpp: the grammar relations timed on seeded random grammars shaped
// like real ones, of 500 to 4,000 symbols. Times find_epsilons, the three word-parallel
// builders together (as a run calls them, tables and worklist taken afresh) and the
// reference loops of the tests on the same grammars, prints the ratio per size, and
// measures the heap the builders take (bench/heap_count.h).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "heap_count.h"
#include "relations/nullable.h"
#include "relations/relations.h"
#include "testing/random_grammar.h"
#include "testing/reference_closures.h"

namespace lrexplain {
namespace {

using testing::GrammarStyle;

constexpr double kMegabyte = 1e6;
const std::vector<std::int64_t> kSizes = {500, 1000, 2000, 4000};
const std::vector<std::int64_t> kSeeds = {1, 2, 3};  // the reference runs on the first

// One grammar per size and seed, made on first use and shared by the benchmarks.
const Grammar& grammar_for(const benchmark::State& state) {
  static std::map<std::pair<std::int64_t, std::int64_t>, Grammar> grammars;
  std::int64_t n_symbols = state.range(0);
  std::int64_t seed = state.range(1);
  auto found = grammars.find({n_symbols, seed});
  if (found == grammars.end()) {
    Grammar grammar = testing::random_grammar(
        static_cast<std::uint32_t>(seed), static_cast<int>(n_symbols), GrammarStyle::kRealistic);
    found = grammars.emplace(std::make_pair(n_symbols, seed), std::move(grammar)).first;
  }
  return found->second;
}

std::size_t bitset_bytes(const std::vector<Bitset>& rows) {
  std::size_t bytes = 0;
  for (const Bitset& row : rows) bytes += row.word_count() * sizeof(std::uint64_t);
  return bytes;
}

template <typename T>
std::size_t vector_bytes(const std::vector<T>& table) {
  return table.capacity() * sizeof(T);
}

double set_entries(const WitnessTable& table) { return static_cast<double>(table.values.size()); }

// The bits (one word per entry of `first`), the counts and the witnesses.
std::size_t table_bytes(const WitnessTable& table) {
  return table.first.size() * sizeof(std::uint64_t) + vector_bytes(table.first) +
         vector_bytes(table.values);
}

// The shape of the grammar, shown beside every figure.
void count_grammar(benchmark::State& state, const Grammar& grammar) {
  int nullable = 0;
  for (int s = 0; s < grammar.n_symbols(); ++s) nullable += grammar.nullable(s);
  state.counters["rules"] = grammar.n_rules();
  state.counters["nullable"] = nullable;
}

// One untimed run with the heap watched: the tables as they stay after the run, the worklist,
// and the peak over the heap before the run, which also holds what the builders take and
// give back (row and column bitsets).
void measure_memory(benchmark::State& state, const Grammar& grammar) {
  std::size_t before = bench::live_heap_bytes();
  bench::reset_heap_peak();
  Relations relations;
  Worklist worklist;
  build_relation_tables(grammar, relations, worklist);
  std::size_t tables = table_bytes(relations.at_start) + table_bytes(relations.at_end) +
                       table_bytes(relations.after_at) + vector_bytes(relations.after_records);
  std::size_t direct = bitset_bytes(relations.direct_start) + bitset_bytes(relations.direct_end);
  std::size_t pairs =
      worklist.flags.word_count() * sizeof(std::uint64_t) + vector_bytes(worklist.stack);
  std::size_t n = relations.rows;
  state.counters["tables_MB"] = tables / kMegabyte;
  state.counters["direct_MB"] = direct / kMegabyte;
  state.counters["worklist_MB"] = pairs / kMegabyte;
  state.counters["peak_MB"] = (bench::peak_heap_bytes() - before) / kMegabyte;
  state.counters["budget_MB"] = (n * n * kBytesPerPair + direct) / kMegabyte;
  double start_pairs = set_entries(relations.at_start);
  double end_pairs = set_entries(relations.at_end);
  double after_pairs = set_entries(relations.after_at);
  state.counters["start_pairs"] = start_pairs;
  state.counters["end_pairs"] = end_pairs;
  state.counters["after_pairs"] = after_pairs;
  // Every set entry is pushed and popped once, and the reference loops scan a whole row of n
  // per pop: their number of steps on this grammar.
  state.counters["loop_steps"] = static_cast<double>(n) * (start_pairs + end_pairs + after_pairs);
}

void BM_FindEpsilons(benchmark::State& state) {
  Grammar grammar = grammar_for(state);
  for (auto _ : state) {
    find_epsilons(grammar);
    benchmark::DoNotOptimize(grammar.symbols.data());
  }
  count_grammar(state, grammar);
}

void BM_Relations(benchmark::State& state) {
  const Grammar& grammar = grammar_for(state);
  for (auto _ : state) {
    Relations relations;
    compute_relations(grammar, relations);
    benchmark::DoNotOptimize(relations.after_records.data());
  }
  count_grammar(state, grammar);
  measure_memory(state, grammar);
}

void BM_ReferenceRelations(benchmark::State& state) {
  const Grammar& grammar = grammar_for(state);
  for (auto _ : state) {
    Relations relations = testing::reference_relations(grammar);
    benchmark::DoNotOptimize(relations.after_records.data());
  }
}

double smallest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// The builders are timed in five repetitions on three grammars per size; other processes
// on the machine share the cache that the adjacency closure leans on, so the median and the
// minimum say more than the mean.
BENCHMARK(BM_FindEpsilons)
    ->ArgsProduct({kSizes, {kSeeds[0]}})
    ->ArgNames({"symbols", "seed"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Relations)
    ->ArgsProduct({kSizes, kSeeds})
    ->ArgNames({"symbols", "seed"})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", smallest)
    ->Unit(benchmark::kMillisecond);
// A single run per size, and none at 4,000 symbols: the loops take about two minutes at
// 2,000 and would take about a quarter of an hour at 4,000.
BENCHMARK(BM_ReferenceRelations)
    ->ArgsProduct({{500, 1000, 2000}, {kSeeds[0]}})
    ->ArgNames({"symbols", "seed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The console report, then a table per size, on the grammar that both ran on: the builders'
// median time, the reference loops' time and the ratio, and the reference's time per loop
// step. Where the reference did not run, its time is estimated from its number of steps at
// the cost per step of the largest size it ran at (a low estimate: the cost per step grows
// as the tables outgrow the caches).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (!median && !single) continue;
      Figures& figures = figures_[run.run_name.function_name][run.run_name.args];
      figures.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto steps = run.counters.find("loop_steps");
      if (steps != run.counters.end()) figures.steps = steps->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    print("\n%8s %13s %14s %8s %17s\n", "symbols", "builders (s)", "reference (s)", "ratio",
          "reference ns/step");
    double ns_per_step = 0;
    for (std::int64_t n : kSizes) {
      std::string args = "symbols:" + std::to_string(n) + "/seed:" + std::to_string(kSeeds[0]);
      auto fast = figures_["BM_Relations"].find(args);
      if (fast == figures_["BM_Relations"].end()) continue;
      const Figures& builders = fast->second;
      auto slow = figures_["BM_ReferenceRelations"].find(args);
      if (slow != figures_["BM_ReferenceRelations"].end()) {
        ns_per_step = slow->second.seconds * 1e9 / builders.steps;
        print("%8lld %13.4f %14.3f %8.1f %17.2f\n", static_cast<long long>(n), builders.seconds,
              slow->second.seconds, slow->second.seconds / builders.seconds, ns_per_step);
      } else if (ns_per_step > 0) {
        double estimate = builders.steps * ns_per_step / 1e9;
        print("%8lld %13.4f %9.0f est. %8.0f est.\n", static_cast<long long>(n), builders.seconds,
              estimate, estimate / builders.seconds);
      }
    }
  }

 private:
  struct Figures {
    double seconds = 0;
    double steps = 0;  // the reference loops' steps, counted on the builders' run
  };

  void print(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    GetOutputStream() << line;
  }

  std::map<std::string, std::map<std::string, Figures>> figures_;
};

}  // namespace
}  // namespace lrexplain

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  lrexplain::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

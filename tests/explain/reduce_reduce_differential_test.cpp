// The reduce/reduce analysis against the straightforward loop that the tests keep as the
// reference, on seeded random grammars full of reduce/reduce conflicts and on tangled ones:
// for every conflict tried, the text written must be the same, byte for byte. One cache serves
// every conflict of a grammar, as in a run, so that texts and trials kept from an earlier
// conflict are put to the test too.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "explain/reduce_reduce.h"
#include "testing/capture.h"
#include "testing/conflict_grammar.h"
#include "testing/grammar_builder.h"
#include "testing/random_grammar.h"
#include "testing/reference_reduce_reduce.h"

namespace lrexplain::testing {
namespace {

constexpr int kSeeds = 40;
constexpr int kConflictsPerGrammar = 30;

struct Triple {
  int s1;
  int s2;
  int token;
};

// Conflicts between two nonterminals (the same one now and then) on a token, a terminal most of
// the time, now and then any symbol.
std::vector<Triple> conflicts_to_try(const Grammar& grammar, std::uint32_t seed) {
  std::vector<int> nonterminals;
  std::vector<int> terminals;
  for (int s = 0; s < grammar.n_symbols(); ++s) {
    (grammar.symbols[s].is_nonterm ? nonterminals : terminals).push_back(s);
  }
  std::mt19937 rng(seed);
  auto pick = [&](const std::vector<int>& from) { return from[rng() % from.size()]; };
  std::vector<Triple> triples;
  for (int k = 0; k < kConflictsPerGrammar; ++k) {
    int s1 = pick(nonterminals);
    int s2 = rng() % 8 == 0 ? s1 : pick(nonterminals);
    int token = rng() % 6 == 0 ? static_cast<int>(rng() % grammar.n_symbols()) : pick(terminals);
    triples.push_back(Triple{s1, s2, token});
  }
  // The same two nonterminals again on other tokens, as the conflicts of a run meet them, so
  // that what is kept for a pair of nonterminals serves a token other than the first.
  for (int k = 0; k < kConflictsPerGrammar; ++k) {
    Triple again = triples[rng() % kConflictsPerGrammar];
    again.token = pick(terminals);
    triples.push_back(again);
  }
  return triples;
}

std::string grammar_text(const Grammar& grammar) {
  std::string text;
  for (const Rule& rule : grammar.rules) text += "  " + rule_text(rule) + "\n";
  return text;
}

// The first line where the two texts differ, with its number.
std::string first_difference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  int line = 1;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    if (expected[at++] == '\n') ++line;
  }
  std::size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return "line " + std::to_string(line) + ": expected [" +
         expected.substr(start, expected.find('\n', start) - start) + "], got [" +
         actual.substr(start, actual.find('\n', start) - start) + "]";
}

// How often the texts compared held each part of a meeting, so that a generator that stops
// making them cannot leave the comparison with little to compare.
struct Shapes {
  int meetings = 0;      // "------" lines
  int end_chains = 0;    // lines of an end chain from a nonterminal to its symbol
  int start_chains = 0;  // lines of a start derivation of the token
  int after_lines = 0;   // the token after the left-hand side of a rule
};

int count_of(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

void count_shapes(const std::string& text, Shapes& shapes) {
  shapes.meetings += count_of(text, "------------------------------\n");
  shapes.end_chains += count_of(text, "] occurs at end of [");
  shapes.start_chains += count_of(text, "] occurs at the start of [");
  shapes.after_lines += count_of(text, "] occurs after [");
}

// Every conflict tried on one grammar; false (with the failure reported) at the first that
// differs.
bool compare_on(const Grammar& grammar, std::uint32_t seed, const std::string& what,
                Shapes& shapes) {
  Relations relations = build_relations(grammar);
  ReduceReduceCache cache;
  for (const Triple& c : conflicts_to_try(grammar, seed)) {
    const std::string& s1 = grammar.symbols[c.s1].name;
    const std::string& s2 = grammar.symbols[c.s2].name;
    const std::string& t = grammar.symbols[c.token].name;
    std::string expected =
        output_of([&] { reference_analyse_reduce_reduce(grammar, relations, s1, s2, t); });
    std::string actual =
        output_of([&] { analyse_reduce_reduce(grammar, relations, cache, s1, s2, t); });
    if (expected != actual) {
      ADD_FAILURE() << what << ", seed " << seed << ", [" << s1 << "] or [" << s2 << "] before ["
                    << t << "], " << first_difference(expected, actual) << "\nrules:\n"
                    << grammar_text(grammar);
      return false;
    }
    count_shapes(actual, shapes);
  }
  return true;
}

TEST(ReduceReduceAnalysis, MatchesTheReferenceLoopOnRandomGrammars) {
  Shapes shapes;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    int size = 10 + seed % 40;
    if (!compare_on(conflict_grammar(seed, size, 10 + seed % 60), seed, "conflict grammar",
                    shapes)) {
      return;
    }
    if (!compare_on(random_grammar(seed, 5 + seed % 40, GrammarStyle::kTangled), seed,
                    "tangled grammar", shapes)) {
      return;
    }
  }
  EXPECT_GE(shapes.meetings, 20 * kSeeds);
  EXPECT_GE(shapes.end_chains, 20 * kSeeds);
  EXPECT_GE(shapes.start_chains, 20 * kSeeds);
  EXPECT_GE(shapes.after_lines, 5 * kSeeds);
  std::printf("%d %d %d %d\n", shapes.meetings, shapes.end_chains, shapes.start_chains,
              shapes.after_lines);
}

}  // namespace
}  // namespace lrexplain::testing

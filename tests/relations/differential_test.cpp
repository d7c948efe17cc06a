// The word-parallel relation builders against the straightforward loops, on seeded random
// grammars: every entry of the three tables, witnesses included, must be the same.

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "relations/relations.h"
#include "testing/random_grammar.h"
#include "testing/reference_closures.h"

namespace lrexplain::testing {
namespace {

constexpr int kSeeds = 300;

// Mostly 5 to 60 symbols; every tenth grammar has 61 to 140, so that rows span two or three
// words of the bitsets.
int size_for(int seed) { return seed % 10 == 0 ? 61 + seed * 7 % 80 : 5 + seed % 56; }

std::string grammar_text(const Grammar& grammar) {
  std::string text;
  for (int r = 0; r < grammar.n_rules(); ++r) {
    text += "  " + std::to_string(r) + "  " + rule_text(grammar.rules[r]) + "\n";
  }
  return text;
}

std::string pair_text(const Grammar& grammar, int x, int y) {
  return "(" + grammar.symbols[x].name + ", " + grammar.symbols[y].name + ")";
}

std::string record_text(const AfterRecord& record) {
  std::ostringstream text;
  text << "{" << record.rule << ", " << record.left_pos << ", " << record.right_pos << "}";
  return text.str();
}

bool same(const AfterRecord& a, const AfterRecord& b) {
  return a.rule == b.rule && a.left_pos == b.left_pos && a.right_pos == b.right_pos;
}

// The direct pairs by definition: (x, A) for x at a start (from_end: end) position of a rule
// of A, x not A.
std::vector<Bitset> expected_direct(const Grammar& grammar, bool from_end) {
  int n = grammar.n_symbols();
  std::vector<Bitset> direct(n, Bitset(n));
  for (const Rule& rule : grammar.rules) {
    for (int k = 0; k < rule.nrhs; ++k) {
      int x = rule.rhs[from_end ? rule.nrhs - 1 - k : k];
      if (x != rule.lhs) direct[x].set(rule.lhs);
      if (!grammar.nullable(x)) break;
    }
  }
  return direct;
}

// Whether (x, y) is a direct pair of the symbols, from the rows of the tables.
bool direct_pair(const Relations& relations, const std::vector<Bitset>& direct, int x, int y) {
  return relations.in_rules(x, y) && direct[relations.row_of[x]].test(relations.row_of[y]);
}

// The first pair, row by row, where the two tables differ, as "table (x, y): expected E,
// got G"; "" when they agree everywhere.
std::string first_difference(const Grammar& grammar, const Relations& expected,
                             const Relations& actual,
                             const std::vector<Bitset>& expected_start_pairs,
                             const std::vector<Bitset>& expected_end_pairs) {
  int n = grammar.n_symbols();
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      std::string where = pair_text(grammar, x, y) + ": expected ";
      if (expected.start(x, y) != actual.start(x, y)) {
        return "at_start " + where + std::to_string(expected.start(x, y)) + ", got " +
               std::to_string(actual.start(x, y));
      }
      if (expected.end(x, y) != actual.end(x, y)) {
        return "at_end " + where + std::to_string(expected.end(x, y)) + ", got " +
               std::to_string(actual.end(x, y));
      }
      if (!same(expected.after(x, y), actual.after(x, y))) {
        return "after_records " + where + record_text(expected.after(x, y)) + ", got " +
               record_text(actual.after(x, y));
      }
      if (expected_start_pairs[x].test(y) != direct_pair(actual, actual.direct_start, x, y)) {
        return "direct_start " + where + (expected_start_pairs[x].test(y) ? "set" : "clear");
      }
      if (expected_end_pairs[x].test(y) != direct_pair(actual, actual.direct_end, x, y)) {
        return "direct_end " + where + (expected_end_pairs[x].test(y) ? "set" : "clear");
      }
    }
  }
  return "";
}

// How many grammars held each shape that stresses the closures, so that a generator that
// stops producing them cannot leave the comparison with little to compare.
struct Shapes {
  int diagonal_start = 0;      // a start cycle: mutual left recursion or unit rules
  int diagonal_end = 0;        // an end cycle: mutual right recursion or unit rules
  int all_nullable_rules = 0;  // a rule of two or more symbols, all nullable
  int spread_records = 0;      // an adjacency record with nullable symbols between
  int derived_records = 0;     // an adjacency record that is not a direct pair
};

void count_shapes(const Grammar& grammar, const Relations& relations, Shapes& shapes) {
  int n = grammar.n_symbols();
  bool diagonal_start = false;
  bool diagonal_end = false;
  bool spread = false;
  bool derived = false;
  for (int x = 0; x < n; ++x) {
    diagonal_start = diagonal_start || relations.start(x, x) != kNone;
    diagonal_end = diagonal_end || relations.end(x, x) != kNone;
    for (int y = 0; y < n; ++y) {
      const AfterRecord& record = relations.after(x, y);
      if (record.rule == kNone) continue;
      const Rule& rule = grammar.rules[record.rule];
      spread = spread || record.right_pos - record.left_pos > 1;
      derived = derived || rule.rhs[record.left_pos] != x || rule.rhs[record.right_pos] != y;
    }
  }
  bool all_nullable = false;
  for (const Rule& rule : grammar.rules) {
    bool all = rule.nrhs >= 2;
    for (int s : rule.rhs) all = all && grammar.nullable(s);
    all_nullable = all_nullable || all;
  }
  shapes.diagonal_start += diagonal_start;
  shapes.diagonal_end += diagonal_end;
  shapes.all_nullable_rules += all_nullable;
  shapes.spread_records += spread;
  shapes.derived_records += derived;
}

TEST(RelationBuilders, MatchTheReferenceLoopsOnRandomGrammars) {
  Shapes shapes;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    int size = size_for(seed);
    Grammar grammar = random_grammar(seed, size, GrammarStyle::kTangled);
    Relations actual;
    compute_relations(grammar, actual);
    Relations expected = reference_relations(grammar);
    std::string difference = first_difference(
        grammar, expected, actual, expected_direct(grammar, false), expected_direct(grammar, true));
    if (!difference.empty()) {
      FAIL() << "seed " << seed << ", " << size << " symbols, " << difference << "\nrules:\n"
             << grammar_text(grammar);
    }
    count_shapes(grammar, actual, shapes);
  }
  EXPECT_GE(shapes.diagonal_start, kSeeds / 2);
  EXPECT_GE(shapes.diagonal_end, kSeeds / 2);
  EXPECT_GE(shapes.all_nullable_rules, kSeeds / 2);
  EXPECT_GE(shapes.spread_records, kSeeds / 2);
  EXPECT_GE(shapes.derived_records, kSeeds / 2);
}

}  // namespace
}  // namespace lrexplain::testing

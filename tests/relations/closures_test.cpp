// The start, end and adjacency relations on small grammars whose every entry is known, by the
// word-parallel builders and by the reference loops alike.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "relations/adjacency.h"
#include "relations/start_end.h"
#include "testing/grammar_builder.h"
#include "testing/reference_closures.h"

namespace lrexplain {
namespace {

using testing::make_grammar;
using Pair = std::pair<std::string, std::string>;

const auto build = testing::build_relations;

// Every set entry of a rule-index relation (Relations::start or Relations::end), by the names
// of the pair.
using Entry = int (Relations::*)(int, int) const;
// Passing the accessor as a member pointer lets one scan of all n * n pairs serve both tables.
// Pairs that read kNone are left out, so comparing whole maps also catches an entry that should
// not be there.
std::map<Pair, int> entries(const Grammar& grammar, const Relations& relations, Entry entry) {
  std::map<Pair, int> found;
  int n = grammar.n_symbols();
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      int value = (relations.*entry)(x, y);
      if (value != kNone) found[{grammar.symbols[x].name, grammar.symbols[y].name}] = value;
    }
  }
  return found;
}

// The rule field alone tells a filled record from an empty one; each record is copied out as
// {rule, left_pos, right_pos}, a form EXPECT_EQ can compare and print.
std::map<Pair, std::vector<int>> records(const Grammar& grammar, const Relations& relations) {
  std::map<Pair, std::vector<int>> found;
  int n = grammar.n_symbols();
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const AfterRecord& r = relations.after(x, y);
      if (r.rule != kNone) {
        found[{grammar.symbols[x].name, grammar.symbols[y].name}] = {r.rule, r.left_pos,
                                                                     r.right_pos};
      }
    }
  }
  return found;
}

// Checks the builders and the reference loops against the expected entries.
void expect_relations(const Grammar& grammar, const std::map<Pair, int>& start,
                      const std::map<Pair, int>& end,
                      const std::map<Pair, std::vector<int>>& after) {
  Relations fast = build(grammar);
  Relations reference = testing::reference_relations(grammar);
  for (const Relations* relations : {&fast, &reference}) {
    SCOPED_TRACE(relations == &fast ? "bitset closures" : "reference loops");
    EXPECT_EQ(start, entries(grammar, *relations, &Relations::start));
    EXPECT_EQ(end, entries(grammar, *relations, &Relations::end));
    EXPECT_EQ(after, records(grammar, *relations));
  }
}

// Rules are numbered from 0 in list order, so "term: opt factor" is 2 and "term: factor" is 5. The
// empty rule 4 makes opt nullable, which puts factor at a start position of rule 2 as well as of
// rule 5.
Grammar expression_grammar() {
  return make_grammar({"NUM", "'+'"}, {"expr", "term", "factor", "opt"},
                      {"expr: expr '+' term", "expr: term", "term: opt factor", "factor: NUM",
                       "opt:", "term: factor"});
}

TEST(Relations, ExpressionGrammar) {
  // Where two rules give the same direct pair, the later one is expected: (factor, term) is 5, not
  // 2. A derived pair carries the rule of its first step, so (NUM, expr) is 3, from "factor: NUM".
  // Rule 0 starts with its own left-hand side and gives no (expr, expr). Derived adjacency pairs
  // repeat the record they come from: (NUM, '+') has {0, 0, 1}, as (expr, '+') does.
  expect_relations(expression_grammar(),
                   {{{"term", "expr"}, 1},
                    {{"opt", "term"}, 2},
                    {{"factor", "term"}, 5},
                    {{"NUM", "factor"}, 3},
                    {{"NUM", "term"}, 3},
                    {{"NUM", "expr"}, 3},
                    {{"factor", "expr"}, 5},
                    {{"opt", "expr"}, 2}},
                   {{{"term", "expr"}, 1},
                    {{"factor", "term"}, 5},
                    {{"NUM", "factor"}, 3},
                    {{"NUM", "term"}, 3},
                    {{"NUM", "expr"}, 3},
                    {{"factor", "expr"}, 5}},
                   {{{"expr", "'+'"}, {0, 0, 1}},
                    {{"'+'", "term"}, {0, 1, 2}},
                    {{"opt", "factor"}, {2, 0, 1}},
                    {{"opt", "NUM"}, {2, 0, 1}},
                    {{"'+'", "NUM"}, {0, 1, 2}},
                    {{"'+'", "factor"}, {0, 1, 2}},
                    {{"'+'", "opt"}, {0, 1, 2}},
                    {{"NUM", "'+'"}, {0, 0, 1}},
                    {{"term", "'+'"}, {0, 0, 1}},
                    {{"factor", "'+'"}, {0, 0, 1}}});
}

TEST(Relations, TheLastPairPushedFillsFirst) {
  // t reaches Z through A (rule 2) or through B (rule 3), and 3 must win. No rule has two symbols,
  // so no adjacency record is expected.
  expect_relations(
      make_grammar({"t"}, {"Z", "A", "B"}, {"Z: A", "Z: B", "A: t", "B: t"}),
      {{{"t", "A"}, 2}, {{"t", "B"}, 3}, {{"A", "Z"}, 0}, {{"B", "Z"}, 1}, {{"t", "Z"}, 3}},
      {{{"t", "A"}, 2}, {{"t", "B"}, 3}, {{"A", "Z"}, 0}, {{"B", "Z"}, 1}, {{"t", "Z"}, 3}}, {});
  Grammar grammar = make_grammar({"t", "c"}, {"S", "A", "B"}, {"S: A c", "S: B c", "A: t", "B: t"});
  auto after = records(grammar, build(grammar));
  EXPECT_EQ((std::vector<int>{0, 0, 1}), after.at({"A", "c"}));
  EXPECT_EQ((std::vector<int>{1, 0, 1}), after.at({"B", "c"}));
  // t ends both A and B, so it could inherit {0, 0, 1} from (A, c) or {1, 0, 1} from (B, c); the
  // second is expected.
  EXPECT_EQ((std::vector<int>{1, 0, 1}), after.at({"t", "c"}));
}

TEST(Relations, AdjacencyKeepsTheFirstOccurrence) {
  struct Case {
    std::vector<std::string> nonterminals;
    std::vector<std::string> rules;
    std::map<Pair, std::vector<int>> after;
  };
  // In "X: a b a b" the pair (a, b) occurs at positions 0, 1 and again at 2, 3, and the first is
  // kept. With N nullable, "S: a N b" also makes a and b adjacent across it, at positions 0 and 2.
  // Rules of one symbol or none give no records.
  const Case kCases[] = {
      {{"X"}, {"X: a b a b"}, {{{"a", "b"}, {0, 0, 1}}, {{"b", "a"}, {0, 1, 2}}}},
      {{"N", "S"},
       {"N:", "S: a N b"},
       {{{"a", "N"}, {1, 0, 1}}, {{"N", "b"}, {1, 1, 2}}, {{"a", "b"}, {1, 0, 2}}}},
      {{"S"}, {"S: a a"}, {{{"a", "a"}, {0, 0, 1}}}},
      {{"S", "T"}, {"S: a", "T: S", "T:"}, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rules.back());
    Grammar grammar = make_grammar({"a", "b"}, c.nonterminals, c.rules);
    EXPECT_EQ(c.after, records(grammar, build(grammar)));
    EXPECT_EQ(c.after, records(grammar, testing::reference_relations(grammar)));
  }
}

TEST(Relations, NullablePrefixesAndOwnLeftHandSide) {
  // A -> A b with A nullable: the scan passes over A, which gets no entry of its own.
  Grammar grammar = make_grammar({"b"}, {"A"}, {"A: A b", "A:"});
  Relations relations = build(grammar);
  EXPECT_EQ((std::map<Pair, int>{{{"b", "A"}, 0}}), entries(grammar, relations, &Relations::start));
  // A rule of nullable symbols only: every position is a start and an end position.
  grammar = make_grammar({"c"}, {"S", "P", "Q"}, {"S: P Q", "P:", "Q:"});
  relations = build(grammar);
  // The forward scan passes over P to reach Q and the backward scan passes over Q to reach P, so
  // one map serves both tables.
  std::map<Pair, int> both = {{{"P", "S"}, 0}, {{"Q", "S"}, 0}};
  EXPECT_EQ(both, entries(grammar, relations, &Relations::start));
  EXPECT_EQ(both, entries(grammar, relations, &Relations::end));
}

TEST(Relations, CycleOfUnitRulesGivesDiagonalEntries) {
  Grammar grammar =
      make_grammar({"t"}, {"Z", "Y", "X", "S"}, {"Z: Y", "Y: S", "X: S", "S: X", "S: t"});
  Relations relations = build(grammar);
  std::map<Pair, int> start = entries(grammar, relations, &Relations::start);
  EXPECT_EQ(4, start.at({"t", "Z"}));
  // S is in Y by rule 1 and in X by rule 2. Rule 2 is expected although S, Y, Z is the shorter
  // way: the witness leads through X and back to S first, so a change that prefers short chains
  // would fail here.
  EXPECT_EQ(2, start.at({"S", "Z"}));
  EXPECT_EQ(3, start.at({"X", "Z"}));
  EXPECT_EQ(3, start.at({"X", "X"}));
  EXPECT_EQ(2, start.at({"S", "S"}));
  EXPECT_EQ(start, entries(grammar, testing::reference_relations(grammar), &Relations::start));
  // The direct pairs: (Y, Z), (S, Y), (S, X), (X, S), (t, S).
  const int direct[][2] = {{4, 3}, {6, 4}, {6, 5}, {5, 6}, {0, 6}};
  // Counting all set bits rules out extra pairs; together with the five checks below, it pins the
  // direct relation exactly.
  int set = 0;
  for (int i = 0; i < relations.rows; ++i) {
    for (int j = 0; j < relations.rows; ++j) set += relations.direct_start[i].test(j) ? 1 : 0;
  }
  EXPECT_EQ(5, set);
  for (const auto& pair : direct) {
    // The bitsets are indexed by table row, not by symbol number, so both ends of a pair must go
    // through row_of.
    const std::vector<int>& row_of = relations.row_of;
    EXPECT_TRUE(relations.direct_start[row_of[pair[0]]].test(row_of[pair[1]]));
  }
}

// The tables have rows for the symbols of the rules alone: a declared token that no rule uses
// (and the two the report adds) takes no room, and its entries read as empty.
TEST(Relations, SymbolsInNoRuleHaveNoRows) {
  Grammar grammar = make_grammar({"unused", "a", "b"}, {"S", "T"}, {"S: T b", "T: a"});
  Relations relations = build(grammar);
  EXPECT_EQ(4, relations.rows);
  EXPECT_EQ(4u, relations.at_start.first.size());  // four rows of one word
  int unused = lookup_symbol(grammar, "unused");
  int s = lookup_symbol(grammar, "S");
  // A symbol without a row has kNone here, which must not be used as an index; the accessors below
  // still have to answer for it.
  EXPECT_EQ(kNone, relations.row_of[unused]);
  EXPECT_EQ(kNone, relations.start(unused, s));
  EXPECT_EQ(kNone, relations.after(unused, s).rule);
  EXPECT_EQ(0, relations.after(lookup_symbol(grammar, "T"), lookup_symbol(grammar, "b")).rule);
  EXPECT_EQ(1, relations.start(lookup_symbol(grammar, "a"), s));
  // Going from a row to its symbol and back must return the same row, or entries would be read
  // under the wrong symbol.
  for (int i = 0; i < relations.rows; ++i) EXPECT_EQ(i, relations.row_of[relations.symbol_of[i]]);
}

}  // namespace
}  // namespace lrexplain

// explain/pair_walks.h: the walks of the reduce/reduce explanation, which depend on the
// grammar alone. For every ordered pair of rules with a common left-hand side, its trials up
// to and including the first one anchored on two different symbols, built once per run; and
// for every symbol the pairs whose walks hold it, first or second, so that a conflict visits
// only the pairs that can print for it.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "explain/trials.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// A trial of a walk: the two positions. Where the scans for the token end is read from the
// rules' scan tables, and whether the trial is anchored matters only to where the walk stops.
struct WalkStep {
  int pos1;
  int pos2;
};

// Pairs are numbered in the order the explanation visits them: the first rule ascending, then
// the second in the order of the rules of their left-hand side. A pair's rules are not kept
// but found from its number.
struct PairWalks {
  bool built = false;
  RuleScans scans;
  std::vector<int> first_pair;  // rule index -> its first pair as the first rule; one more entry
  std::vector<int> own_place;   // rule index -> its place among the rules of its left-hand side
  std::vector<int> walk_start;  // pair -> its first step; one more entry closes the last walk
  std::vector<WalkStep> steps;  // the walks end to end
  // symbol -> the pairs whose walks hold it at pos1 (pos2), ascending, each once; the lists
  // of all symbols end to end, with the start of each in *_start (n + 1 entries).
  std::vector<int> by_first_start;
  std::vector<int> by_first;
  std::vector<int> by_second_start;
  std::vector<int> by_second;

  int n_pairs() const { return static_cast<int>(walk_start.size()) - 1; }
};

// Builds every walk and both indexes; nothing once built.
void build_pair_walks(const Grammar& grammar, PairWalks& walks);

// The rules (rule indices) of a pair.
struct RulePair {
  int first;
  int second;
};

RulePair rules_of(const Grammar& grammar, const PairWalks& walks, int pair);

// A trial that can print for a conflict between two nonterminals, both of its symbols being
// ended by them (or being them): whether it prints depends on the token alone.
struct PrintingTrial {
  int rule1;  // rule indices
  int rule2;
  int pos1;
  int pos2;
};

// The working sets of one conflict, kept from one conflict to the next so that nothing is
// allocated once they have grown, and the symbols that each nonterminal is or ends (its row
// of the end relation, and itself), listed at its first conflict. The trials that can print for
// an ordered pair of nonterminals are found at its first conflict and kept for the others.
struct PairSearch {
  int stamp = 0;
  std::vector<std::vector<int>> ends;  // symbol -> the symbols it is or ends, ascending
  std::vector<bool> ends_listed;       // symbol -> its list of ends is made
  std::vector<int> in_first;           // symbol -> stamp when the first nonterminal ends it
  std::vector<int> in_second;          // symbol -> stamp when the second nonterminal ends it
  std::vector<int> pair_marks;         // pair -> stamp when it holds a symbol of the first
  std::vector<int> pairs;              // the pairs that can print, ascending
  std::unordered_map<std::uint64_t, std::vector<PrintingTrial>> trials;  // (s1, s2) -> in order
};

// Finds the pairs whose walks hold, first, a symbol that s1 is or ends and, second, one that s2
// is or ends: the only pairs whose trials can print for a conflict between s1 and s2.
void find_printing_pairs(const Relations& relations, const PairWalks& walks, int s1, int s2,
                         PairSearch& search);

// The trials of those pairs whose symbols s1 and s2 end, pair by pair in the order of the
// pairs and in walk order within a pair: the trials that the explanation tries for a conflict
// between s1 and s2, whatever its token. Found at the first call for (s1, s2), then kept.
const std::vector<PrintingTrial>& printing_trials(const Grammar& grammar,
                                                  const Relations& relations,
                                                  const PairWalks& walks, int s1, int s2,
                                                  PairSearch& search);

}  // namespace lrexplain

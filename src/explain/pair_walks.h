// explain/pair_walks.h: the walks of the reduce/reduce explanation, which depend on the
// grammar alone. For every ordered pair of rules with a common left-hand side, its trials up
// to and including the first one anchored on two different symbols, built once per run; and
// for every symbol the pairs whose walks hold it, first or second, so that a conflict visits
// only the pairs that can print for it.
#pragma once

#include <vector>

#include "explain/trials.h"
#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// Pairs are numbered in the order the explanation visits them: the first rule ascending, then
// the second in the order of the rules of their left-hand side.
struct PairWalks {
  bool built = false;
  std::vector<int> first_rule;   // pair -> rule index of its first rule
  std::vector<int> second_rule;  // pair -> rule index of its second rule
  std::vector<int> walk_start;   // pair -> its first trial; one more entry closes the last walk
  std::vector<Trial> trials;     // the walks end to end
  // symbol -> the pairs whose walks hold it at pos1 (pos2), ascending, each once; the lists
  // of all symbols end to end, with the start of each in *_start (n + 1 entries).
  std::vector<int> by_first_start;
  std::vector<int> by_first;
  std::vector<int> by_second_start;
  std::vector<int> by_second;
};

// Builds every walk and both indexes; nothing once built.
void build_pair_walks(const Grammar& grammar, PairWalks& walks);

// The working sets of one conflict, kept from one conflict to the next so that nothing is
// allocated once they have grown, and the symbols that each nonterminal is or ends (its row
// of the end relation, and itself), listed at its first conflict.
struct PairSearch {
  int stamp = 0;
  std::vector<std::vector<int>> ends;  // symbol -> the symbols it is or ends, ascending
  std::vector<bool> ends_listed;       // symbol -> its list of ends is made
  std::vector<int> in_first;           // symbol -> stamp when the first nonterminal ends it
  std::vector<int> in_second;          // symbol -> stamp when the second nonterminal ends it
  std::vector<int> pair_marks;         // pair -> stamp when it holds a symbol of the first
  std::vector<int> pairs;              // the pairs that can print, ascending
};

// Finds the pairs whose walks hold, first, a symbol that s1 is or ends and, second, one that s2
// is or ends: the only pairs whose trials can print for a conflict between s1 and s2.
void find_printing_pairs(const Relations& relations, const PairWalks& walks, int s1, int s2,
                         PairSearch& search);

}  // namespace lrexplain

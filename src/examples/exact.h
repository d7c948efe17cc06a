// examples/exact.h: the exhaustive search for an example, for grammars whose tables of phrases
// fit in memory. It decides whether any input takes an option, and builds one where some does;
// the first search (search.h) finds most examples faster, this one the hard rest.
//
// note [phrases]: a stack q0 X1 q1 ... Xk qk is built by reading, from q0, a string w1 that the
// parser reads as X1 (ending in the goto to q1), then w2 read as X2 from q1, and so on. Which
// reductions the parser makes depends on the token after each string, so the unit is a
// phrase: from state q, a string that the parser, having `f` next (its first token, or the
// token after it when empty), reads and reduces to X, standing then in goto(q, X) with `a`
// next. The phrases of a nonterminal are its rules' rests read one symbol after another from
// q, the token after each symbol's string being the first of the next, and the last reduced by
// the rule on `a` as the tables say. Per (q, X) and `a`, the set of possible `f` is a bitset;
// all of them are found by a fixpoint, each bit with the choice that set it, made of bits set
// before it, so that its string can be spelled out.
//
// note [exact search]: an input u t v takes the option when u builds a stack whose top is the
// option's state with t next, and from that stack the option, the parser's moves after it and
// some v end in acceptance. Both conditions read the stack from the top down: u's phrases
// give, per stack state, the tokens that may follow the phrase that pushed it (a set, found
// from the set above); the moves after the option pop the stack and need the state below at
// each pop (a set of waiting moves: a goto on a symbol after some more pops, with lookaheads),
// which the summaries of note [moves above a state] give. So the search goes down the
// automaton's edges from the option's state, each node the state reached, the set of tokens
// and the set of waiting moves. It ends at state 0 with the moves accepted, or when no node is
// left: then no input takes the option (a proof), or at its bound on nodes (no proof). The
// input before the token is then spelled from the phrases' choices, and the rest after it from
// the ways the summaries keep of how each of their entries was found.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "examples/paths.h"
#include "examples/simulator.h"
#include "support/bitset.h"

namespace lrexplain {

// A place in a rule as the parser reads it from `state`, the state after rhs[0..dot).
struct RulePlace {
  int state = kNone;
  int rule = kNone;
  int dot = 0;
  int next = kNone;  // the place after rhs[dot], kNone at the end or without its transition
};

// A move that waits for the state below the known part of the stack: after `pops` more
// states are popped, the goto on `symbol` from the state then on top, with one of `looks` (a
// set of lookahead indices) next.
struct WaitingMove {
  int symbol = kNone;
  int pops = 0;
  std::vector<std::uint64_t> looks;
  bool operator<(const WaitingMove& other) const {
    return std::tie(symbol, pops, looks) < std::tie(other.symbol, other.pops, other.looks);
  }
  bool operator==(const WaitingMove& other) const {
    return symbol == other.symbol && pops == other.pops && looks == other.looks;
  }
};

// Where the parser's moves above one known state lead: to states below it, or to acceptance.
struct MovesAbove {
  std::vector<WaitingMove> waiting;  // sorted
  bool accepted = false;
};

// note [moves above a state]: standing in `state` with a token next (or none chosen yet), the
// parser's moves until the state is popped end in reductions that pop it and some states
// below: they do not depend on the stack below, so they are summed up once per (state,
// lookahead) as (symbol of the reduction, states popped below, lookaheads). Moves that push a
// state go on from the summary of that state, and come back to this one's level where the
// pushed state's reduction pops only it; the summaries are the least fixpoint of that, found
// on demand.
// note [genuine acceptance]: the parser accepts the grammar's sentence only with state 0 and
// the start symbol's state below the end token. The old reports (Bison 1.28) make the start
// symbol's state the one that every goto on the start symbol leads to, and shift the end token
// there: their tables accept with more below it, inputs that the grammar has no parse of. So
// an acceptance counts above a state only where it comes from states that the end token
// entered, or where that state is state 0; and the search down the stack takes an acceptance
// above a node's state only where state 0 lies right below it. On such tables the parser may
// still go on to an acceptance that is not genuine: that no input takes an option is shown
// only where the tables built to count every acceptance also find none.

// One state pushed at a level of the moves above a state: the first by shifting `token` or
// reading `phrase` (or by a move that reads nothing), each later one by the goto after a
// reduction by `symbol` that popped only the one before it; `look` its lookahead.
struct LevelStep {
  int state = kNone;
  int look = kNone;
  int token = kNone;
  int phrase = kNone;
  int symbol = kNone;
};

// How an entry of a summary was first found, so that its input can be spelled: from the
// summary of another lookahead of the state, the rest of an item read (`place`), the tables'
// reduction or acceptance, or the states pushed at its level, the last one's entry giving it.
struct MoveWay {
  enum Kind { kMerge, kClosing, kTables, kLevel } kind = kTables;
  int look = kNone;
  int place = kNone;
  std::vector<LevelStep> path = {};
};

struct StateMoves {
  std::map<std::pair<int, int>, std::vector<std::uint64_t>> pops;  // (symbol, below) -> looks
  bool accepted = false;  // the parser can accept before the state is popped
  std::map<std::tuple<int, int, int>, MoveWay> ways;  // by (symbol, below, lookahead)
  MoveWay accept_way;
  bool demanded = false;
  bool queued = false;
  std::vector<int> dependents;  // the summaries that read this one
};

struct PhraseTables {
  bool usable = false;            // built: the grammar is small enough
  int looks = 0;                  // lookaheads: the grammar's tokens, the end token among them
  int words = 0;                  // 64-bit words of a set of lookaheads
  std::vector<int> look_of;       // per symbol: its lookahead index, kNone for a nonterminal
  std::vector<int> token_of;      // per lookahead index: the symbol
  std::vector<int> depth;         // per state: the fewest edges from state 0, or kNone
  std::vector<char> end_entered;  // per state: entered on the end token [genuine acceptance]
  bool every_acceptance = false;  // counts every acceptance of the tables, genuine or not
  std::vector<RulePlace> places;  // every place a phrase or an item's rest passes
  std::unordered_map<std::uint64_t, int> place_index;   // by (state, rule, dot)
  std::unordered_map<std::uint64_t, int> phrase_index;  // by (state, nonterminal)
  // Per place and lookahead `a` after the reduction: the lookaheads `f` before its rest.
  BitMatrix rest;                // row place x lookaheads + a
  std::vector<int> rest_choice;  // per place, a, f: the lookahead after rhs[dot]'s string
  // Per phrase (state, nonterminal) and `a`: the lookaheads `f` before it.
  BitMatrix phrase;                // row phrase x lookaheads + a
  std::vector<int> phrase_choice;  // per phrase, a, f: the rule it is read by
  // The same, by whether they are empty: the lookaheads after a place's rest and after a phrase
  // that some lookahead before allows, and per state the lookaheads it reduces on.
  std::vector<std::vector<std::uint64_t>> rest_exits;
  std::vector<std::vector<std::uint64_t>> phrase_exits;
  std::vector<std::vector<std::uint64_t>> reducing;
  // The summaries, by state x (lookaheads + 1), the last for the next token free.
  std::vector<StateMoves> summaries;
  std::deque<int> summary_queue;
  std::unordered_set<std::uint64_t> reads;  // (reader, summary read), each noted once
};

// Builds the tables where they fit in the bound of cells; else leaves them unusable. With
// `every_acceptance`, their searches count the acceptances that are not genuine too (note
// [genuine acceptance]): they find no example then, and prove only what holds either way.
void build_phrase_tables(const Paths& paths, PhraseTables& tables, bool every_acceptance = false);

// Whether the tables can accept with more than the start symbol's state on state 0: a state
// that shifts the end token or accepts is entered from a state other than state 0 on a symbol
// other than the end token (the old reports' shared state of the start symbol).
bool accepts_elsewhere(const Automaton& automaton);

enum class ExactOutcome { kFound, kNoInput, kGaveUp };

// Searches for an input that takes the option: kFound with the example (accepted by the
// simulator), kNoInput when no input does, kGaveUp at a bound.
ExactOutcome exact_example(const Paths& paths, PhraseTables& tables, const Option& option,
                           Example& example);

}  // namespace lrexplain

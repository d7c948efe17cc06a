// examples/bounds.h: the limits of the examples searches, all in one place. Each ends a piece of
// work that a very large or damaged grammar could stretch without end; an option whose search
// hits one is printed with "(no example found)", and the run goes on. Raising a bound finds
// more examples of the hardest conflicts and makes their runs slower; every bound but the
// lengths is a count of pieces of work, each of which is cheap.
#pragma once

#include <cstddef>

namespace lrexplain {

struct SearchBounds {
  // The search back from the conflict's state, cheapest context first: most examples are found
  // in the first few contexts and trials, the rest rarely within any budget.
  int contexts = 2000;              // stack contexts looked at, each a short simulation
  int trials = 32;                  // inputs run whole on the simulator, per round of the search
  std::size_t varied_contexts = 4;  // the cheapest contexts tried again, their last symbol varied
  int variant_depth = 3;            // levels down that last symbol is varied,
  std::size_t variant_rules = 4;    // by its cheapest rules at each level
  // The length of an example: far beyond any input worth printing.
  std::size_t tokens = 4000;  // tokens in the part before, or after, the conflict's token
  // Chains of reductions need no bound: they end where the tables end them, or where they are
  // seen to repeat for ever (note [endless reductions] in simulator.h).
  // Shifts of the end token in one run: the old layouts' tables shift it twice ("$ go to
  // state"), and tables that shift it more go round without reading anything.
  int end_token_shifts = 8;
  // The completion of an input after the conflict's token.
  int closing_places = 1000;         // places looked at when closing the stack's items
  int estimate_places = 300;         // the same, to rank one configuration of the completion search
  int completion_expansions = 100;   // configurations the token-by-token search expands,
  std::size_t configurations = 200;  // holds,
  int completion_reductions = 20000;  // and reductions it makes in all
  int searched_completions = 1;       // token-by-token searches per example search: the dear way
  // The strings that the report's parser itself reads per state and next token, tried where the
  // shortest strings fail: a few tries find most of what they can.
  int parsed_trials = 16;      // inputs built from them per example search
  int parsed_completions = 2;  // completions after the token built from them per example search
  int parsed_depth = 300;      // nested symbols followed at once (each a frame of the recursion)
  long long parsed_work = 200000;              // rules tried per call from outside
  int parsed_prefix_states = 4000;             // stack states looked at for a prefix
  std::size_t parsed_completion_places = 500;  // places looked at for a completion,
  std::size_t parsed_completion_nodes = 4000;  // and configurations settled for it
  // The common input of the two ways: both runs fed the same tokens after the token.
  std::size_t joint_configurations = 40;  // pairs of stacks held
  int joint_work = 20000;                 // steps of the two runs in all
  // Where the parser rejects the losing way's input, the common input is told beside it; the
  // joint search for it is made for this many conflicts of a run (the other tries for all).
  int joint_beside_lost = 200;
  // The proof that no input takes an option: stacks looked at below the option's state before
  // it gives up, and (state, lookahead) pairs looked at for a way to acceptance; the top states
  // kept exactly on that way, enough for the rules that end there.
  int proof_contexts = 20000;
  std::size_t acceptance_places = 5000;
  std::size_t known_states = 3;
  // The exhaustive search (examples/exact.h): its tables hold (places + phrases) x lookaheads x
  // lookaheads cells, built only where they stay under exact_cells (a grammar of a few dozen
  // tokens); the nodes of its search down the stack. Beyond these it is exact: the parser's
  // moves are summed up per state and lookahead, and the input is spelled from the sums.
  long long exact_cells = 1LL << 24;
  std::size_t exact_nodes = 20000;
  // The count of an input's parses in a GLR grammar (examples/parse_count.h): the actions tried
  // over all the ways at once, each a node of 8 bytes; a printed input has few tokens and few
  // ways survive each, but a derivation cycle gives ways without end.
  long long parse_count_actions = 100000;
};

// The bounds of every run.
inline constexpr SearchBounds kSearchBounds{};

}  // namespace lrexplain

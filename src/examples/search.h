// examples/search.h: the search for an example input of one option of a conflict. The part
// of the input before the token is found by walking back from the conflict's state through
// the states that lead into it, as far as the reductions after the option reach down the
// stack; the part after the token by closing the items left open on the stack. Every input it
// returns has passed the simulator.
#pragma once

#include <string>
#include <vector>

#include "examples/paths.h"
#include "examples/simulator.h"

namespace lrexplain {

// How the searches of a run went: how many stopped at their bound.
struct SearchStats {
  int bound_hits = 0;
};

// Looks for an input u t v that the simulator accepts with the option taken; false when none
// was found within the bounds.
bool find_example(const Paths& paths, const Option& option, Example& example, SearchStats& stats);

// The shortest string v (as far as the items tell) that takes the parser from the stack to
// acceptance; false when the items of the states on the stack give none. find_example's own
// step; declared for the tests.
bool complete(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v);

// The same, found by trying the parser itself token by token, for where the items' shortest
// strings lead the parser elsewhere; bounded. find_example's own step; declared for the tests.
bool search_completion(const Paths& paths, const std::vector<int>& stack, std::vector<int>& v);

// An input that both options of a conflict accept, built from an example of each: the u and
// token of one with the v of the other, or (with `joint`) with a v searched for both runs at
// once; false when none is found within the bounds.
bool find_common(const Paths& paths, const Option options[2], const Example examples[2], bool joint,
                 Example& common);

// Why no input takes the option, where that can be shown, else "": the parser stands in the
// option's state with the token next only after a reduction that it never makes on the token,
// or the reductions that follow the option end in an error on every stack that the automaton
// has below the state (a superset of the parser's stacks, so that no input reaches further).
std::string why_no_input(const Paths& paths, const Option& option);

// True when the simulator accepts the example with the option taken.
bool accepts(const Paths& paths, const Example& example, const Option& option);

}  // namespace lrexplain

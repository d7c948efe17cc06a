// relations/worklist.h: the stack of symbol pairs on which the relations are closed. A pair
// enters at most once between two clears; the last pair pushed is popped first, and that
// order decides which witness a derived entry records.
#pragma once

#include <utility>
#include <vector>

#include "support/bitset.h"
#include "support/process.h"

namespace lrexplain {

struct Worklist {
  int n = 0;
  Bitset flags;  // bit a * n + b: the pair (a, b) has been pushed since the last clear
  std::vector<std::pair<int, int>> stack;
};

// Sizes the marks for n symbols, clears them and empties the stack.
void clear_stack(Worklist& worklist, int n);
// Pushes (a, b) unless it has been pushed since the last clear.
void push_pair(Worklist& worklist, int a, int b);
// Pops the top pair into a and b; leaves them untouched when the stack is empty.
void pop_pair(Worklist& worklist, int& a, int& b);
bool is_empty(const Worklist& worklist);

}  // namespace lrexplain

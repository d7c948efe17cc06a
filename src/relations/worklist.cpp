/*
 * Keeps a last-in, first-out stack of index pairs with one mark bit per pair. clear_stack has to
 * come first, because it sets the n from which push_pair computes a mark's position.
 */
#include "relations/worklist.h"

#include <cstddef>

namespace lrexplain {

void clear_stack(Worklist& worklist, int n) {
  std::size_t size = static_cast<std::size_t>(n) * n;
  if (worklist.n != n || worklist.flags.word_count() == 0) {
    worklist.flags = Bitset(size);
  } else {
    worklist.flags.clear();
  }
  worklist.n = n;
  worklist.stack.clear();
}

void push_pair(Worklist& worklist, int a, int b) {
  std::size_t mark = static_cast<std::size_t>(a) * worklist.n + b;
  if (worklist.flags.test(mark)) return;
  // Popping leaves this mark set, so a pair already handled cannot return and a closure loop ends
  // after at most n * n pairs.
  worklist.flags.set(mark);
  worklist.stack.emplace_back(a, b);
}

void pop_pair(Worklist& worklist, int& a, int& b) {
  if (worklist.stack.empty()) return;
  a = worklist.stack.back().first;
  b = worklist.stack.back().second;
  worklist.stack.pop_back();
}

bool is_empty(const Worklist& worklist) { return worklist.stack.empty(); }

}  // namespace lrexplain

// examples/state_blocks.h: the examples blocks of one state's conflicts, worked out once the
// state's last conflict is known and printed after their explanations, with one block for the
// conflicts whose blocks say the same but for the token. Reads the blocks' texts as the block
// wrote them; writes to the out sink.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "examples/block.h"

namespace lrexplain {

// One conflict of the state as printed, and what its block must share with another's to stand
// for it: the same ways (the headers of its options, which name the rules, and the item in
// which a shift takes the token), verdict and fix.
struct KeptConflict {
  int state = kNone;
  std::string token;  // as the report spells it
  std::string block;  // the examples block's text, its last empty line included
  Verdict verdict = Verdict::kUnknown;
};

// Prints the kept conflicts in their order: each explanation, which `explain` writes for the
// conflict of that index; after it the block of the first conflict of those alike, with the
// lines naming the tokens of the others, and no block for them. Empties `kept`.
void print_state_blocks(std::vector<KeptConflict>& kept,
                        const std::function<void(std::size_t)>& explain);

}  // namespace lrexplain

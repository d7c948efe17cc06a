// examples/state_blocks.h: the explanations and examples blocks of one state's conflicts, kept
// until the state's last conflict is known, then printed with one block for the conflicts whose
// blocks say the same but for the token. Reads the texts as the explainers and the block wrote
// them; writes to the out sink.
#pragma once

#include <string>
#include <vector>

#include "examples/block.h"

namespace lrexplain {

// One conflict of the state as printed, and what its block must share with another's to stand
// for it: the same ways (the rules, and the items in which the token is shifted), verdict and
// fix.
struct KeptConflict {
  int state = kNone;
  std::string token;        // as the report spells it
  std::string explanation;  // the explanation's text
  std::string block;        // the examples block's text, its last empty line included
  std::vector<int> rules;   // the rules of the ways, the shifts' items' rules included
  Verdict verdict = Verdict::kUnknown;
};

// Whether the two blocks say the same but for the token.
bool alike(const KeptConflict& one, const KeptConflict& other);

// Prints the kept conflicts in their order: each explanation; after it the block of the first
// conflict of those alike, with the lines naming the tokens of the others, and no block for
// them. Empties `kept`.
void print_state_blocks(std::vector<KeptConflict>& kept);

}  // namespace lrexplain

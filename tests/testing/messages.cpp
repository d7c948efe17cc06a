#include "testing/messages.h"

namespace lrexplain::testing {

bool starts_with_message(const std::string& text) {
  static const char* const kMessages[] = {
      "Is this a valid bison -v output file?\n",
      "Expected another rule?\n",
      "Could not get rule number from rule line [",
      "Failed to look up ",
      "Action type is known for shift?!\n",
      "Action type is known for reduce?!\n",
      "Could not read rule number from reduce line [",
      "Could not read rule number from line [",
      "Could not read nonterminal from reduce line [",
      "Unexpected error scanning shift token in [",
      "Out of memory\n",
      "The report ends before state ",
  };
  for (const char* message : kMessages) {
    if (text.rfind(message, 0) == 0) return true;
  }
  return false;
}

}  // namespace lrexplain::testing

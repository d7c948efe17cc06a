/*
 * Tests whether a text opens with one of a fixed list of messages, or with the state message,
 * which has a number in its middle and so needs a test of its own.
 */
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
  const std::string kNoneFound =
      " is listed with conflicts, but none were found in it; is the report cut short or "
      "damaged?\n";
  // "State " is 6 long: in "State 12 is listed" digits is 8. With no number it stays 6, and npos
  // is ruled out before compare, which would throw.
  std::size_t digits = text.find_first_not_of("0123456789", 6);
  return text.rfind("State ", 0) == 0 && digits > 6 && digits != std::string::npos &&
         text.compare(digits, kNoneFound.size(), kNoneFound) == 0;
}

}  // namespace lrexplain::testing

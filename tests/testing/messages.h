// tests/testing/messages.h: the messages a run on a report can end with, kept in one list for
// every test that checks that a failed run said one of them.
#pragma once

#include <string>

namespace lrexplain::testing {

// True when the text begins with one of lrexplain's messages: the whole message where it is
// fixed, up to the quoted line where it quotes one.
bool starts_with_message(const std::string& text);

}  // namespace lrexplain::testing

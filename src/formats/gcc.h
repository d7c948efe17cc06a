// formats/gcc.h: the diagnostics that editors and CI read, "FILE:LINE:COLUMN: warning: MESSAGE
// [-Wconflicts-sr]", then notes for the other options and, with examples, the inputs. Writes
// to the out sink.
#pragma once

#include <string>
#include <vector>

#include "formats/record.h"

namespace lrexplain {

// Whether two conflicts of one state read as one diagnostic: the same kind and the same
// rules, on another token.
bool same_rules(const ConflictRecord& one, const ConflictRecord& other);

// "shift/reduce conflict on ELSE: reduce using rule 26 (stmt -> IF expr THEN stmt), or shift
// in rule 27; the parser shifts [state 138]", or "on tokens '+', '-'" for a group of
// conflicts with the same rules.
std::string gcc_message(const std::vector<const ConflictRecord*>& group);

// "[-Wconflicts-sr]" or "[-Wconflicts-rr]".
const char* warning_flag(ConflictKind kind);

// "FILE:LINE:COLUMN:"
std::string place_text(const Place& place);

// The diagnostic of a group and its notes.
void write_gcc(const std::vector<const ConflictRecord*>& group, const FileNames& names);

}  // namespace lrexplain

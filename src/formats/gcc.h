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

// "FILE:LINE:COLUMN:", the file's name through gcc_file.
std::string place_text(const Place& place);

// A file's name as the lines write it: a line feed or a carriage return as \n or \r, so that a
// name cannot split a diagnostic.
std::string gcc_file(const std::string& name);

// The text after "warning: ", "error: " or "note: ", which holds the grammar's own names and
// aliases: line ends as in gcc_file, and a ':' before a digit as \072, so that no part of it
// reads as a place to the editors' problem matchers (whose file is everything up to the last
// ":LINE:COLUMN: warning:" of the line) and each line's place is the one lrexplain wrote.
std::string gcc_text(const std::string& text);

// The diagnostic of a group and its notes.
void write_gcc(const std::vector<const ConflictRecord*>& group, const FileNames& names);

}  // namespace lrexplain

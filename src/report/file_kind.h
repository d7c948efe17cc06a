// report/file_kind.h: what a file given as the operand holds, told from its text: a report
// that bison -v wrote, a grammar for Bison to read, or something the report readers cannot
// read (a report in another language, a generated parser, an empty or other file), with the
// cause that the message of an unreadable report names.
#pragma once

#include <string>
#include <string_view>

namespace lrexplain {

enum class FileKind {
  kReport,            // a line that is exactly "Grammar"
  kGrammar,           // a line that begins with "%%", or a grammar's extension, and no report
  kTranslatedReport,  // a section header of Bison's report in one of its translations
  kParser,            // the C or C++ code of a parser that Bison generated
  kEmpty,
  kOther,
};

// The kind of the text of the file at `path` (its name counts only for a grammar's
// extension, .y, .yy, .ypp or .y++, when nothing in the text decides).
FileKind file_kind(std::string_view text, std::string_view path);

// The cause of a report that its readers could not read, for the second line of the message:
// what the text is instead, and what to give lrexplain.
std::string unreadable_cause(FileKind kind);

}  // namespace lrexplain

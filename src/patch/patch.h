// patch/patch.h: the grammar's precedence plan as an edit of the grammar file, and that edit as
// a unified diff that `patch -p0` and `git apply -p0` take. Reads the plan of the FixTable, the
// GrammarFile with its places and the file's bytes; writes text only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "fixes/fixes.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"

namespace lrexplain {

// Bytes [from, to) of the file replaced by `text` (an insertion where from == to).
struct TextEdit {
  std::size_t from = 0;
  std::size_t to = 0;
  std::string text;
};

// The plan's edits, in the order of the file: its precedence line after the file's last
// precedence declaration (or before the first %% when there is none), each %prec at the end of
// its rule, and the file's %expect set to the count that the plan leaves. Empty when the plan
// resolves nothing.
std::vector<TextEdit> plan_edits(const FixTable& table, const GrammarFile& file,
                                 const RuleLocations& locations, std::string_view text);

// The text with the edits made; they must be sorted and not overlap.
std::string apply_edits(std::string_view text, const std::vector<TextEdit>& edits);

// The unified diff (three lines of context) that turns `old_text` into `new_text`, with both
// headers naming `name`; "" when the texts are the same. The edits that made one from the other
// say where the lines differ, so that no line-matching search is needed.
std::string unified_diff(std::string_view name, std::string_view old_text,
                         const std::vector<TextEdit>& edits);

// The grammar file's name in the diff's headers: patch -p0 refuses an absolute name or one that
// climbs with "..", so such a name is made relative to the current folder where it lies below
// it, else cut to the file's own name (the patch is then applied in the grammar's folder).
std::string patch_name(const std::string& path);

}  // namespace lrexplain

// patch/patch.h: the fixes as edits of the grammar file (a precedence edit, the rule-level
// %expect, the deletion of an alternative, the grammar's precedence plan), and an edit as a
// unified diff that `patch -p0` and `git apply -p0` take. Reads the FixTable, the GrammarFile
// with its places and the file's bytes; writes text only.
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

// The edits of one precedence edit, in the order of the file: its lines after the file's last
// precedence declaration (placed at the top) or before its first (at the bottom), before the
// first %% when there is none; each %prec at the end of its rule; and the file's %expect set to
// `expect` and its %expect-rr to `expect_rr` where the file declares them (kNone: left as they
// are).
std::vector<TextEdit> precedence_edits(const Grammar& grammar, const PrecedenceEdit& edit,
                                       int expect, const GrammarFile& file,
                                       const RuleLocations& locations, std::string_view text,
                                       int expect_rr = kNone);

// The plan's edits: its precedence edit, with the file's %expect set to the count that the plan
// leaves. Empty when the plan resolves nothing.
std::vector<TextEdit> plan_edits(const FixTable& table, const GrammarFile& file,
                                 const RuleLocations& locations, std::string_view text);

// The edits of the rule-level %expect fix of the conflict between the reductions by rule
// indices `lost` and `won` (kNone for a shift): the counts at the end of each rule (after a
// mid-rule action, in the rule that holds it), and the grammar's own counts set to its totals,
// or declared before the first %%. Empty where a rule has no place in the file.
std::vector<TextEdit> expect_edits(const FixTable& table, int lost, int won,
                                   const GrammarFile& file, const RuleLocations& locations);

// The edit that deletes the alternative of rule index `rule` with its '|' (or, for the first
// alternative, the '|' after it). Empty where the rule has no place in the file, or stands
// alone.
std::vector<TextEdit> deletion_edits(const Grammar& grammar, int rule, const GrammarFile& file,
                                     const RuleLocations& locations, std::string_view text);

// The edits of a precedence fix, with the file's %expect, where it declares one, lowered by
// the conflicts that the fix takes away.
std::vector<TextEdit> precedence_fix_edits(const FixTable& table, const PrecedenceFix& fix,
                                           const GrammarFile& file, const RuleLocations& locations,
                                           std::string_view text);

// One fix of a conflict as a change of the grammar file: what it does, and its edits.
struct FixChange {
  std::string description;
  std::vector<TextEdit> edits;
};

// The changes of the fixes that the conflict's "Fix :" part printed, in its order: each
// precedence fix, the rule-level %expect, the deleted alternative. A fix whose edit cannot be
// made is left out.
std::vector<FixChange> fix_changes(const FixTable& table, const FixConflict& conflict,
                                   const PrintedFixes& printed, const GrammarFile& file,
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

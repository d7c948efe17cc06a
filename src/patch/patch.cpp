/*
 * Turns suggested changes to a grammar into byte-range edits of the grammar file's text, and those
 * edits into a unified diff. The functions that return TextEdits read places from GrammarFile and
 * leave the text alone; fix_changes gathers their results under headings, one list per suggestion.
 * An edit replaces the bytes [from, to) of the old text, so from equal to to is a pure insertion.
 * Offsets refer to the old text throughout, which is why edits must reach apply_edits and
 * unified_diff sorted by from and without overlaps. patch_name gives a file name fit for the
 * diff's header.
 */
#include "patch/patch.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

namespace lrexplain {

namespace {

constexpr std::size_t kContext = 3;  // lines of context around each change, as diff -u gives

// Where a new line goes after a declaration that ends at `end`: after the declaration's line,
// when nothing but blanks or a // comment follows it there; else at `end`, as a line of its own.
TextEdit line_after(std::string_view text, std::size_t end, const std::string& line) {
  // With "%left '+'  // sum" and a line feed, the rest after the declaration is only a comment, so
  // the new line goes after that line feed and the comment stays with its declaration. If another
  // declaration follows on the same line, or the text ends without a line feed, the edit has to
  // bring its own line break and goes in at `end`.
  std::size_t newline = text.find('\n', end);
  std::string_view rest =
      text.substr(end, newline == std::string_view::npos ? newline : newline - end);
  std::size_t first = rest.find_first_not_of(" \t\r");
  bool blank = first == std::string_view::npos || rest.substr(first).starts_with("//");
  if (blank && newline != std::string_view::npos) return {newline + 1, newline + 1, line + "\n"};
  return {end, end, "\n" + line};
}

// A new line before the declaration that starts at `start`: at the start of its line.
TextEdit line_before(std::string_view text, std::size_t start, const std::string& line) {
  // A start of 0 is handled apart because start - 1 would wrap to npos, and rfind would then
  // search the whole text and find its last line feed.
  std::size_t newline = start == 0 ? std::string_view::npos : text.rfind('\n', start - 1);
  std::size_t at = newline == std::string_view::npos ? 0 : newline + 1;
  return {at, at, line + "\n"};
}

// Puts edits in the order apply_edits needs. The sort is stable, so insertions at one offset come
// out in the order in which they were added.
void sort_edits(std::vector<TextEdit>& edits) {
  std::stable_sort(edits.begin(), edits.end(),
                   [](const TextEdit& a, const TextEdit& b) { return a.from < b.from; });
}

// "%expect 1 %expect-rr 2": the counts that are not kNone.
std::string counts_text(const ExpectCounts& counts) {
  std::string text;
  if (counts.sr != kNone) text = "%expect " + std::to_string(counts.sr);
  if (counts.rr != kNone)
    text += (text.empty() ? "" : " ") + std::string("%expect-rr ") + std::to_string(counts.rr);
  return text;
}

// The line index of each line's first byte; a text that ends without a newline has its last
// line all the same.
std::vector<std::size_t> line_starts(std::string_view text) {
  std::vector<std::size_t> starts = {0};
  // A line feed that is the last byte opens no further line: "a\nb\n" gives {0, 2}. This keeps the
  // count equal to that of lines_of, and unified_diff uses indices from one in the other.
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n' && k + 1 < text.size()) starts.push_back(k + 1);
  }
  if (text.empty()) starts.clear();
  return starts;
}

std::size_t line_of(const std::vector<std::size_t>& starts, std::size_t offset) {
  auto after = std::upper_bound(starts.begin(), starts.end(), offset);
  return after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin()) - 1;
}

// The lines of the text, each with its newline (the last one may lack it).
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t newline = text.find('\n', at);
    std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// Old lines [first, last) stand where the new ones go.
struct Change {
  // Line indices count from 0. Equal first and last mean that nothing is removed and the new lines
  // go in before line `first`.
  std::size_t first = 0;
  std::size_t last = 0;
  std::vector<std::string> added;
};

// Appends one diff line. A line without its line feed can only be the last of its text; the marker
// after it tells patch tools so, and also supplies the line break the diff itself needs.
void add_line(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

// `start` is an index from 0, while the diff counts lines from 1: three lines from index 4 read
// "5,3", and no lines at index 4 read "4,0".
std::string range_text(std::size_t start, std::size_t count) {
  // A range of no lines names the line before it.
  return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

// The %expect-rr of a GLR grammar that declares one, lowered; kNone for the others, whose
// parser takes no such count.
int expect_rr_after(const GrammarFile& file, int lowered) {
  return file.glr && file.expect_rr.count >= 0 ? file.expect_rr.count - lowered : kNone;
}

}  // namespace

std::vector<TextEdit> precedence_edits(const Grammar& grammar, const PrecedenceEdit& edit,
                                       int expect, const GrammarFile& file,
                                       const RuleLocations& locations, std::string_view text,
                                       int expect_rr) {
  // Builds up to four kinds of edit: the new precedence lines, %prec on rules, and the two
  // grammar-wide counts. They are added by kind, not by place, hence the sort at the end.
  std::vector<TextEdit> edits;
  std::string lines;
  for (const NewLevel& level : edit.lines) {
    // A plan's tokens go on one line, at one level, with the first one's keyword.
    if (lines.empty() || !edit.one_line) lines += (lines.empty() ? "" : "\n") + level.keyword;
    lines += " " + grammar.symbols[level.token].name;
  }
  // With no declaration to stand next to, the new lines go right before the %% mark. Otherwise
  // their place sets their strength, since later declarations bind tighter: after the last one for
  // kTop, before the first one for the other case.
  if (file.precedence.empty()) {
    edits.push_back({file.rules_mark.offset, file.rules_mark.offset, lines + "\n"});
  } else if (edit.placement == Placement::kTop) {
    // The greatest end offset is taken, as new lines must follow all existing levels to bind
    // tighter than they do.
    std::size_t end = 0;
    for (const PrecedenceDeclaration& declaration : file.precedence) {
      end = std::max(end, declaration.end.offset);
    }
    edits.push_back(line_after(text, end, lines));
  } else {
    std::size_t first = text.size();
    for (const PrecedenceDeclaration& declaration : file.precedence) {
      first = std::min(first, declaration.position.offset);
    }
    edits.push_back(line_before(text, first, lines));
  }
  std::vector<std::pair<int, int>> precs = edit.more_precs;
  if (edit.prec_rule != kNone) precs.insert(precs.begin(), {edit.prec_rule, edit.prec_token});
  for (const auto& [rule, token] : precs) {
    const FileRule* written = find_file_rule(file, locations, grammar.rules[rule].number);
    const std::string& name = grammar.symbols[token].name;
    // A rule that cannot be found in the file, or that already carries this very %prec, needs no
    // edit. The others get theirs just after their last symbol, action or modifier.
    if (written == nullptr || written->prec == name) continue;
    edits.push_back({written->end.offset, written->end.offset, " %prec " + name});
  }
  // Only a count the file already declares is rewritten; this function does not add a missing
  // %expect. The edit spans from the directive to the end of its number, so both are replaced
  // together.
  if (expect != kNone && file.expect.count >= 0) {
    edits.push_back(
        {file.expect.position.offset, file.expect.end.offset, "%expect " + std::to_string(expect)});
  }
  if (expect_rr != kNone && file.expect_rr.count >= 0 && expect_rr != file.expect_rr.count) {
    edits.push_back({file.expect_rr.position.offset, file.expect_rr.end.offset,
                     "%expect-rr " + std::to_string(expect_rr)});
  }
  sort_edits(edits);
  return edits;
}

std::vector<TextEdit> precedence_fix_edits(const FixTable& table, const PrecedenceFix& fix,
                                           const GrammarFile& file, const RuleLocations& locations,
                                           std::string_view text) {
  int declared = file.expect.count;
  // A file without %expect has a count of -1, which must not enter the subtraction; kNone keeps
  // precedence_edits from touching it. A declared 5 lowered by 2 becomes "%expect 3".
  int expect = declared >= 0 ? declared - expect_lowered(table, fix.effect) : kNone;
  return precedence_edits(*table.grammar, fix.edit, expect, file, locations, text,
                          expect_rr_after(file, expect_rr_lowered(table, fix.effect)));
}

std::vector<FixChange> fix_changes(const FixTable& table, const FixConflict& conflict,
                                   const PrintedFixes& printed, const GrammarFile& file,
                                   const RuleLocations& locations, std::string_view text) {
  // Each entry is an alternative made against the same unedited text, so the edit lists are not
  // meant to be applied one after another. A suggestion for which no edit could be made is left
  // out by `add`.
  std::vector<FixChange> changes;
  auto add = [&changes](std::string description, std::vector<TextEdit> edits) {
    if (!edits.empty()) changes.push_back({std::move(description), std::move(edits)});
  };
  for (const PrecedenceFix* fix : printed.precedence)
    add(fix_heading(*fix), precedence_fix_edits(table, *fix, file, locations, text));
  if (printed.expect) {
    add("to mark it as intended",
        expect_edits(table, conflict.lost, conflict.won, file, locations));
  }
  if (printed.deleted_rule != kNone) {
    const Grammar& grammar = *table.grammar;
    add("delete rule " + std::to_string(grammar.rules[printed.deleted_rule].number) + " (" +
            rule_text(grammar, printed.deleted_rule) + ")",
        deletion_edits(grammar, printed.deleted_rule, file, locations, text));
  }
  return changes;
}

std::vector<TextEdit> plan_edits(const FixTable& table, const GrammarFile& file,
                                 const RuleLocations& locations, std::string_view text) {
  const GrammarPlan& plan = table.plan;
  if (!table.usable || plan.effect.resolved.empty()) return {};
  // Each resolved conflict takes one from the declared count: 7 declared and 3 resolved leave 4.
  // Without a declaration the difference means nothing, and the call below passes kNone instead.
  int left = file.expect.count - static_cast<int>(plan.effect.resolved.size());
  return precedence_edits(*table.grammar, plan.edit, file.expect.count >= 0 ? left : kNone, file,
                          locations, text,
                          expect_rr_after(file, expect_rr_lowered(table, plan.effect)));
}

std::vector<TextEdit> expect_edits(const FixTable& table, int lost, int won,
                                   const GrammarFile& file, const RuleLocations& locations) {
  const Grammar& grammar = *table.grammar;
  // Counts are written in two places: after each of the two rules, and in the grammar-wide
  // directives.
  std::vector<TextEdit> edits;
  for (int rule : {lost, won}) {
    if (rule == kNone) continue;
    ExpectCounts counts = rule_expect_counts(table, rule);
    if (counts.sr == kNone && counts.rr == kNone) continue;
    // A mid-rule action's rule ends after its action, where its count goes.
    const FileRule* written = find_file_rule(file, locations, grammar.rules[rule].number);
    // All or nothing: if one rule cannot be placed, no edits are returned, even for a rule already
    // handled, so that the totals never go in without the rules' own counts.
    if (written == nullptr) return {};
    edits.push_back({written->end.offset, written->end.offset, " " + counts_text(counts)});
  }
  ExpectCounts totals = grammar_expect_counts(table);
  std::string declared;
  for (const auto& [count, have, directive] :
       {std::tuple{totals.sr, &file.expect, "%expect "},
        std::tuple{totals.rr, &file.expect_rr, "%expect-rr "}}) {
    if (count == kNone) continue;
    std::string line = directive + std::to_string(count);
    // An existing directive is replaced where it stands. Missing ones are collected and go in
    // before the %% mark as a single edit: totals of 2 and 1 with neither declared give "%expect
    // 2" and "%expect-rr 1" on two lines.
    if (have->count >= 0) {
      edits.push_back({have->position.offset, have->end.offset, line});
    } else {
      declared += line + "\n";
    }
  }
  if (!declared.empty())
    edits.push_back({file.rules_mark.offset, file.rules_mark.offset, declared});
  sort_edits(edits);
  return edits;
}

std::vector<TextEdit> deletion_edits(const Grammar& grammar, int rule, const GrammarFile& file,
                                     const RuleLocations& locations, std::string_view text) {
  const FileRule* written = find_file_rule(file, locations, grammar.rules[rule].number);
  // An alternative without symbols, %empty included, has an empty rhs and gets no edit.
  if (written == nullptr || written->rhs.empty()) return {};
  std::size_t from = written->position.offset, to = written->end.offset;
  // An alternative must go together with one '|'. The one before it is preferred: deleting B from
  // "x: A | B ;" removes bytes 4 to 7 and leaves "x: A ;".
  std::size_t before = text.find_last_not_of(" \t\r\n", from == 0 ? 0 : from - 1);
  if (before != std::string_view::npos && text[before] == '|') {
    // The blanks before the '|' go too, so that the alternative before it ends as it did.
    std::size_t kept =
        before == 0 ? std::string_view::npos : text.find_last_not_of(" \t\r\n", before - 1);
    return {{kept == std::string_view::npos ? before : kept + 1, to, ""}};
  }
  // For a first alternative the '|' after it goes instead: deleting A from "x: A | B ;" removes
  // bytes 3 to 6 and leaves "x: B ;". With no '|' on either side it is the rule's only alternative
  // and nothing is deleted. Only blanks and tabs are skipped after the '|', so a line break there
  // stays.
  std::size_t after = text.find_first_not_of(" \t\r\n", to);
  if (after == std::string_view::npos || text[after] != '|') return {};
  std::size_t next = text.find_first_not_of(" \t", after + 1);
  return {{from, next == std::string_view::npos ? after + 1 : next, ""}};
}

// Copies the text between edits and puts each edit's text in place of its range. For "abc", an
// insertion of "x" at 1 and [2, 3) replaced by "y" give "axby". The edits must be in ascending
// order, or edit.from - at would wrap below zero.
std::string apply_edits(std::string_view text, const std::vector<TextEdit>& edits) {
  std::string out;
  out.reserve(text.size() + 256);
  std::size_t at = 0;
  for (const TextEdit& edit : edits) {
    out.append(text.substr(at, edit.from - at));
    out += edit.text;
    at = edit.to;
  }
  out.append(text.substr(at));
  return out;
}

// Works in two passes: edits become line changes, trimmed to what really differs, and then
// neighbouring changes are printed as hunks. Edits that alter nothing give an empty string,
// without even a header.
std::string unified_diff(std::string_view name, std::string_view old_text,
                         const std::vector<TextEdit>& edits) {
  std::vector<std::size_t> starts = line_starts(old_text);
  std::vector<std::string_view> old_lines = lines_of(old_text);
  // Each edit rewrites the old lines it touches; edits that touch one line go together.
  std::vector<Change> changes;
  for (std::size_t k = 0; k < edits.size();) {
    std::size_t first = line_of(starts, edits[k].from);
    // `last` is exclusive. A replacement ends on the line of its last byte, to - 1, so one that
    // stops right after a line feed does not take in the next line. An insertion touches the line
    // it stands in; the min matters for an empty text, which has no line to touch.
    std::size_t last = edits[k].to > edits[k].from ? line_of(starts, edits[k].to - 1) + 1
                                                   : std::min(first + 1, old_lines.size());
    std::size_t end = k + 1;
    // Since edits are sorted, comparing each start with `last` is enough. Taking one in may push
    // `last` further down, which can bring still later edits into the group.
    while (end < edits.size() && line_of(starts, edits[end].from) < last) {
      if (edits[end].to > edits[end].from)
        last = std::max(last, line_of(starts, edits[end].to - 1) + 1);
      ++end;
    }
    std::size_t from = first < starts.size() ? starts[first] : old_text.size();
    std::size_t to = last < starts.size() ? starts[last] : old_text.size();
    std::vector<TextEdit> local(edits.begin() + static_cast<std::ptrdiff_t>(k),
                                edits.begin() + static_cast<std::ptrdiff_t>(end));
    // apply_edits sees only the group's lines here, so offsets are made relative to the first of
    // them.
    for (TextEdit& edit : local) {
      edit.from -= from;
      edit.to -= from;
    }
    std::string rewritten = apply_edits(old_text.substr(from, to - from), local);
    Change change{first, last, {}};
    for (std::string_view line : lines_of(rewritten)) change.added.emplace_back(line);
    // The lines that the rewrite leaves as they were are context, not change.
    std::size_t kept = 0;
    while (change.first < change.last && kept < change.added.size() &&
           old_lines[change.first] == change.added[kept]) {
      ++change.first;
      ++kept;
    }
    change.added.erase(change.added.begin(),
                       change.added.begin() + static_cast<std::ptrdiff_t>(kept));
    // Trimming from the end finds insertions before a line: when "%left '+'" is rewritten as a new
    // line followed by "%left '+'", the common last line drops out, and first equals last with one
    // added line.
    while (change.first < change.last && !change.added.empty() &&
           old_lines[change.last - 1] == change.added.back()) {
      --change.last;
      change.added.pop_back();
    }
    if (change.first < change.last || !change.added.empty()) changes.push_back(std::move(change));
    k = end;
  }
  if (changes.empty()) return "";
  std::string out = "--- " + std::string(name) + "\n+++ " + std::string(name) + "\n";
  long shift = 0;  // new lines less old lines, before the hunk
  for (std::size_t k = 0; k < changes.size();) {
    // Changes whose contexts meet make one hunk.
    std::size_t end = k + 1;
    // Up to six unchanged lines between two changes are fully covered by their contexts, three
    // from each side. A change that ends at index 10 shares a hunk with one that starts at 16, but
    // not with one at 17.
    while (end < changes.size() && changes[end].first <= changes[end - 1].last + 2 * kContext)
      ++end;
    // The context is cut short at the start and end of the file; the test also keeps the unsigned
    // subtraction from wrapping.
    std::size_t start = changes[k].first >= kContext ? changes[k].first - kContext : 0;
    std::size_t stop = std::min(old_lines.size(), changes[end - 1].last + kContext);
    std::string body;
    std::size_t old_count = 0, new_count = 0;
    std::size_t at = start;
    // `at` walks the old lines once. Context counts on both sides, removed lines only on the old
    // and added lines only on the new. One line inserted before index 5 of a ten-line file gives
    // "-3,6 +3,7".
    for (std::size_t c = k; c < end; ++c) {
      for (; at < changes[c].first; ++at, ++old_count, ++new_count)
        add_line(body, ' ', old_lines[at]);
      for (; at < changes[c].last; ++at, ++old_count) add_line(body, '-', old_lines[at]);
      for (const std::string& line : changes[c].added) {
        add_line(body, '+', line);
        ++new_count;
      }
    }
    for (; at < stop; ++at, ++old_count, ++new_count) add_line(body, ' ', old_lines[at]);
    // Earlier hunks move the new file's lines: after two added lines, a hunk at old index 10
    // starts at new index 12. The shift is signed because deletions make it negative.
    std::size_t new_start = static_cast<std::size_t>(static_cast<long>(start) + shift);
    out +=
        "@@ -" + range_text(start, old_count) + " +" + range_text(new_start, new_count) + " @@\n";
    out += body;
    shift += static_cast<long>(new_count) - static_cast<long>(old_count);
    k = end;
  }
  return out;
}

// Gives a relative name that stays below the current directory, or else the bare file name. With
// /w as the current directory, "/w/a/g.y" becomes "a/g.y", while "/x/g.y" would need ".." and
// becomes "g.y". Paths are compared as text, so symbolic links are not followed.
std::string patch_name(const std::string& path) {
  namespace fs = std::filesystem;
  auto climbs = [](const fs::path& name) {
    for (const fs::path& part : name) {
      if (part == "..") return true;
    }
    return false;
  };
  fs::path name = fs::path(path).lexically_normal();
  if (name.is_absolute()) {
    std::error_code error;
    fs::path here = fs::current_path(error);
    if (!error) name = name.lexically_relative(here);
  }
  // The name is still absolute here if the current directory could not be read, and empty if no
  // relative path exists, as between two drives on Windows.
  if (name.empty() || name.is_absolute() || climbs(name)) name = fs::path(path).filename();
  return name.string();
}

}  // namespace lrexplain

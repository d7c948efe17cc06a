// tests/fixes/fix_parts.cpp: a line reader for the Fix parts.
#include "fixes/fix_parts.h"

#include <cctype>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testing/files.h"

namespace lrexplain::testing {

namespace {

// Turns the text that lrexplain prints into FixParts by matching each line's fixed wording.
// read_fix_parts walks the lines with a few flags and a pending banner; a line that opens a
// suggestion adds one to the last part, and the indented lines after it go to read_fix_line, which
// fills that suggestion through the small readers. A line of a suggestion that cannot be read is
// put in the part's problems and reading goes on. Numbers that are not there come back as -1,
// which the readers use as "not given".
int number_at(const std::string& s, std::size_t at) {
  if (at >= s.size() || s[at] < '0' || s[at] > '9') return -1;
  return std::atoi(s.c_str() + at);
}

// "Shift/reduce conflict in state N when [t] follows ..." or "Reduce/reduce ...".
bool read_banner(const std::string& line, FixPart& part) {
  static const std::string kIn = " conflict in state ", kWhen = " when [", kFollows = "] follows [";
  // All the markers must be there before `part` is touched, so a line that is no banner leaves the
  // caller's pending one as it was.
  bool shift = line.starts_with("Shift/reduce"), reduce = line.starts_with("Reduce/reduce");
  std::size_t in = line.find(kIn), when = line.find(kWhen), follows = line.find(kFollows);
  if (!(shift || reduce) || in == std::string::npos || when == std::string::npos ||
      follows == std::string::npos) {
    return false;
  }
  // Starting afresh drops the lost rule of the conflict before.
  part = FixPart{};
  part.state = number_at(line, in + kIn.size());
  // The token ends at "] follows [" and not at the first "]", so a token such as ']' is read
  // whole.
  part.token = line.substr(when + kWhen.size(), follows - when - kWhen.size());
  part.shift_reduce = shift;
  return true;
}

// "%expect 1 %expect-rr 2 at the end of rule 3 (...)" or "... after the mid-rule action $@1 of
// rule 6 (...)", with a comma after it.
bool read_rule_expect(std::string text, RuleExpect& expect) {
  static const std::string kEnd = " at the end of rule ", kMid = " after the mid-rule action ",
                           kOf = " of rule ";
  if (text.ends_with(",")) text.pop_back();
  std::size_t end = text.find(kEnd), mid = text.find(kMid);
  // The counts stand before whichever marker the line has. For "%expect 1 at the end of rule 3
  // (...)," they are "%expect 1", giving sr 1, and the rule number 3 is read right after the
  // marker.
  std::size_t counts_end = end != std::string::npos ? end : mid;
  if (counts_end == std::string::npos) return false;
  std::istringstream counts(text.substr(0, counts_end));
  for (std::string word; counts >> word;) {
    int value = -1;
    if (!(counts >> value)) return false;
    if (word == "%expect") {
      expect.sr = value;
    } else if (word == "%expect-rr") {
      expect.rr = value;
    } else {
      return false;
    }
  }
  if (end != std::string::npos) {
    expect.rule = number_at(text, end + kEnd.size());
  } else {
    std::size_t of = text.find(kOf, mid + kMid.size());
    if (of == std::string::npos) return false;
    expect.midrule = text.substr(mid + kMid.size(), of - mid - kMid.size());
    expect.rule = number_at(text, of + kOf.size());
  }
  // A rule number alone is not enough: at least one of the two counts has to be given.
  return expect.rule >= 0 && (expect.sr >= 0 || expect.rr >= 0);
}

// "    and declare %expect 4 and %expect-rr 1 for the whole grammar (...)."
bool read_totals(const std::string& line, FixSuggestion& fix) {
  static const std::string kDeclare = "    and declare ", kWhole = " for the whole grammar (";
  std::size_t whole = line.find(kWhole);
  if (!line.starts_with(kDeclare) || whole == std::string::npos) return false;
  // The words stop before " for the whole grammar (", so the figures in the brackets are not taken
  // for declared totals.
  std::istringstream words(line.substr(kDeclare.size(), whole - kDeclare.size()));
  for (std::string word; words >> word;) {
    if (word == "and") continue;
    int value = -1;
    if (!(words >> value)) return false;
    (word == "%expect" ? fix.total_sr : fix.total_rr) = value;
  }
  return fix.total_sr >= 0 || fix.total_rr >= 0;
}

// "; states 8 and 9 are no longer reached, and their 3 conflicts go" at the end of `rest`
// (before its ")"): the states and the count go to the fix, and the clause is cut off.
bool read_unreachable(std::string& rest, FixSuggestion& fix) {
  static const std::string kReached = " no longer reached, and ";
  std::size_t at = rest.find(kReached);
  // Most effects have no such clause; that is no error, and `rest` stays as it is.
  if (at == std::string::npos) return true;
  std::size_t start = rest.rfind("; state", at);
  if (start == std::string::npos) return false;
  std::string states = rest.substr(start, at - start);
  // Blanking all but the digits turns "; states 8 and 9 are" into the two numbers 8 and 9,
  // whatever the number of states.
  for (char& c : states) c = std::isdigit(static_cast<unsigned char>(c)) ? c : ' ';
  std::istringstream words(states);
  for (int state; words >> state;) fix.unreachable.push_back(state);
  std::string count = rest.substr(at + kReached.size());
  std::size_t digit = count.find_first_of("0123456789");
  if (fix.unreachable.empty() || digit == std::string::npos) return false;
  fix.unreachable_conflicts = number_at(count, digit);
  // The clause took the closing bracket with it, so it is put back: read_effect looks for "; no
  // parser action changes)" at the very end.
  rest = rest.substr(0, start) + ")";
  return true;
}

// "    (N conflicts resolved in all: SPOTS; no parser action changes)" or "...; K parser
// actions change: SPOTS)", either with the states that the edit leaves unreachable after it.
bool read_effect(const std::string& line, FixSuggestion& fix) {
  static const std::string kAll = " resolved in all: ", kNone = "; no parser action changes)";
  std::size_t all = line.find(kAll);
  if (!line.starts_with("    (") || all == std::string::npos || !line.ends_with(")")) return false;
  // Index 5 is just past the four blanks and the bracket.
  fix.resolved_count = number_at(line, 5);
  std::string rest = line.substr(all + kAll.size());
  // This must run before the tests below, which expect the effect itself to end the line.
  if (!read_unreachable(rest, fix)) return false;
  if (rest.ends_with(kNone)) {
    return read_spots(rest.substr(0, rest.size() - kNone.size()), fix.resolved);
  }
  for (const char* phrase : {" parser actions change: ", " parser action changes: "}) {
    std::size_t at = rest.rfind(phrase);
    if (at == std::string::npos) continue;
    // For "states 15 and 27 on ['-']; 1 parser action changes: state 27 on ['-'])" this finds the
    // semicolon before the 1. What stands left of it gives the resolved spots 15 and 27, and what
    // follows the phrase gives the changed spot 27.
    std::size_t semicolon = rest.rfind("; ", at);
    if (semicolon == std::string::npos) return false;
    std::string changed = rest.substr(at + std::string(phrase).size());
    changed.pop_back();
    return read_spots(rest.substr(0, semicolon), fix.resolved) && read_spots(changed, fix.changed);
  }
  return false;
}

void start_suggestion(const std::string& line, FixPart& part) {
  FixSuggestion fix;
  fix.text = line;
  static const std::string kIntended = "to mark it as intended", kAdd = ": add ";
  if (line.find("the GLR parser ") != std::string::npos) {
    fix.glr_choice = true;
  } else if (line.find(kIntended) != std::string::npos) {
    std::size_t add = line.find(kAdd);
    RuleExpect expect;
    if (add == std::string::npos || !read_rule_expect(line.substr(add + kAdd.size()), expect)) {
      part.problems.push_back("unreadable: " + line);
    }
    // The entry is added even when it could not be read; the problem noted above tells the two
    // apart.
    fix.rules.push_back(expect);
  } else {
    fix.precedence = true;
    fix.keeps_shift = line.find("to keep the shift") != std::string::npos ||
                      line.find("keeping every action") != std::string::npos;
    // In Bison a later precedence declaration ranks higher, so "after any other" puts the new
    // lines at the top and "before any other" at the bottom.
    fix.top = line.ends_with("declare, after any other precedence:");
    if (!fix.top && !line.ends_with("declare, before any other precedence:")) {
      part.problems.push_back("unreadable: " + line);
    }
  }
  // An unreadable opening line still adds its suggestion, so the lines that follow are not added
  // to the one before.
  part.suggestions.push_back(fix);
}

// "    and lower the grammar's %expect, if it declares one, by N.", or "... by N, and its
// %expect-rr, in a GLR parser, by M."
bool read_lower(const std::string& line, FixSuggestion& fix) {
  // regex_match needs the whole line to fit, so added wording makes it unreadable. With "by 2."
  // the second group is unmatched and lower_expect_rr keeps its default.
  static const std::regex kLower(
      R"(    and lower the grammar's %expect, if it declares one, by (\d+))"
      R"((?:, and its %expect-rr, in a GLR parser, by (\d+))?\.)");
  std::smatch match;
  if (!std::regex_match(line, match, kLower)) return false;
  fix.lower_expect = std::stoi(match[1]);
  if (match[2].matched) fix.lower_expect_rr = std::stoi(match[2]);
  return true;
}

// "    and change the grammar's %expect N to %expect M.", "... and its %expect-rr N to
// %expect-rr M." or "    and change the grammar's %expect-rr N to %expect-rr M."
bool read_change(const std::string& line, FixSuggestion& fix) {
  static const std::regex kChange(
      R"(    and change the grammar's (?:%expect \d+ to %expect (\d+))?(?: and its )?)"
      R"((?:%expect-rr \d+ to %expect-rr (\d+))?\.)");
  std::smatch match;
  // Both halves of the pattern are optional, so a line with neither would match; at least one new
  // count is required. The old counts are matched but not kept.
  if (!std::regex_match(line, match, kChange) || (!match[1].matched && !match[2].matched))
    return false;
  if (match[1].matched) fix.new_expect = std::stoi(match[1]);
  if (match[2].matched) fix.new_expect_rr = std::stoi(match[2]);
  return true;
}

// "  The conflicts left, as Bison counts them: none." or "...: its totals: 1 shift/reduce and
// 2 reduce/reduce conflicts (...)." and the like.
bool read_left(const std::string& line, FixSuggestion& fix) {
  static const std::string kLeft = "conflicts left, as Bison counts them: ";
  std::size_t at = line.find(kLeft);
  if (at == std::string::npos) return false;
  // Starting from zero makes "none." mean no conflicts of either kind.
  fix.left_sr = fix.left_rr = 0;
  std::istringstream words(line.substr(at + kLeft.size()));
  int value = -1;
  for (std::string word; words >> word;) {
    if (word.starts_with("shift/reduce")) fix.left_sr = value;
    if (word.starts_with("reduce/reduce")) fix.left_rr = value;
    // Each word's number is held for the next word. In "1 shift/reduce and 2 reduce/reduce", 1 is
    // held when shift/reduce comes and 2 when reduce/reduce does.
    value = number_at(word, 0);
  }
  return true;
}

void read_fix_line(const std::string& line, FixPart& part) {
  static const std::string kPrec = "    and add %prec ", kEnd = " at the end of rule ";
  // A part without a declaration has no suggestion until a rewrite follows, and back() on an empty
  // vector is undefined.
  if (part.no_declaration && part.suggestions.empty()) return;
  FixSuggestion& fix = part.suggestions.back();
  fix.text += "\n" + line;
  if (fix.glr_choice) return;
  bool read = true;
  // The fields of a deleted rule come from its first line; its further lines are just checked for
  // the expected wording and kept in the text.
  if (fix.deleted_rule >= 0) {
    read = line.starts_with("    with ") || line.starts_with("    (its ");
    if (!read) part.problems.push_back("unreadable: " + line);
    return;
  }
  if (fix.precedence && line.starts_with("      %")) {
    fix.lines.push_back(line.substr(6));
  } else if (fix.precedence && line.starts_with(kPrec)) {
    std::size_t end = line.find(kEnd);
    read = end != std::string::npos;
    // The first %prec goes to prec_token and prec_rule, and prec_rule then shows that the place is
    // taken, so later ones go to more_precs.
    if (read && fix.prec_rule >= 0) {
      fix.more_precs.push_back(
          {number_at(line, end + kEnd.size()), line.substr(kPrec.size(), end - kPrec.size())});
    } else if (read) {
      fix.prec_token = line.substr(kPrec.size(), end - kPrec.size());
      fix.prec_rule = number_at(line, end + kEnd.size());
    }
  } else if (fix.precedence && line.starts_with("    and lower ")) {
    read = read_lower(line, fix);
  } else if (fix.precedence && line.starts_with("    and change ")) {
    read = read_change(line, fix);
  } else if (fix.precedence && line.starts_with("    so ")) {
    std::size_t reads = line.find(" reads ");
    read = reads != std::string::npos;
    if (read) {
      fix.phrase = line.substr(7, reads - 7);
      fix.grouped = line.substr(reads + 7);
    }
  } else if (fix.precedence) {
    // Any other line of a precedence fix is taken for its effect, so a new kind of line needs its
    // own test above this one.
    read = read_effect(line, fix);
  } else if (line ==
             "    once the reduce/reduce conflicts are gone (Bison always reports those in "
             "a deterministic") {
    fix.once_rr_gone = true;
  } else if (line == "    parser, and a declared %expect fails beside them).") {
  } else if (line.starts_with("    and declare ")) {
    read = read_totals(line, fix);
  } else {
    RuleExpect expect;
    read = line.starts_with("    ") && read_rule_expect(line.substr(4), expect);
    // An intended conflict can need counts at several rules; each further line adds one to the
    // rule that start_suggestion read.
    fix.rules.push_back(expect);
  }
  if (!read) part.problems.push_back("unreadable: " + line);
}

}  // namespace

// Reads a list such as "states 15 and 27 on ['-'], state 28 on [ELSE]" into three spots, one for
// each state with its token. Spots read before an error stay in `spots`, and an empty text counts
// as an error.
bool read_spots(const std::string& text, std::vector<FixSpot>& spots) {
  static const std::string kOn = " on [";
  std::size_t at = 0;
  while (at < text.size()) {
    bool many = text.compare(at, 7, "states ") == 0;
    if (!many && text.compare(at, 6, "state ") != 0) return false;
    std::size_t on = text.find(kOn, at);
    if (on == std::string::npos) return false;
    // Looking for "], state" lets a token contain a bracket; the last group has no such follower
    // and must end the text with its own.
    std::size_t close = text.find("], state", on);
    if (close == std::string::npos) {
      if (!text.ends_with("]")) return false;
      close = text.size() - 1;
    }
    std::string token = text.substr(on + kOn.size(), close - on - kOn.size());
    std::string numbers = text.substr(at + (many ? 7 : 6), on - at - (many ? 7 : 6));
    for (std::size_t k = 0; k < numbers.size(); ++k) {
      // Commas become blanks, while the word "and" remains and is skipped below, so "8, 9 and 12"
      // gives three numbers.
      if (numbers[k] == ',' || numbers.compare(k, 5, " and ") == 0) numbers[k] = ' ';
    }
    std::istringstream in(numbers);
    std::string word;
    for (; in >> word;) {
      if (word == "and") continue;
      if (number_at(word, 0) < 0) return false;
      spots.push_back({std::atoi(word.c_str()), token});
    }
    at = close + 1;
    if (at < text.size() && text.compare(at, 2, ", ") != 0) return false;
    at += 2;
  }
  return !spots.empty();
}

namespace {

constexpr std::string_view kCountsAfter = "    Bison's counts go from ";
constexpr std::string_view kDiffLine = "    | ";

// "    Bison's counts go from 2 shift/reduce and 1 reduce/reduce to 1 and 0, none new:"
bool read_counts_after(const std::string& line, FixSuggestion& fix) {
  std::size_t to = line.find(" reduce/reduce to ");
  if (to == std::string::npos) return false;
  // 18 is the length of " reduce/reduce to ". From "1 and 0, none new:" the stream takes 1, "and"
  // and 0, stopping at the comma.
  std::istringstream in(line.substr(to + 18));
  std::string word;
  in >> fix.left_sr >> word >> fix.left_rr;
  return !in.fail() && word == "and";
}

}  // namespace

std::vector<FixPart> read_fix_parts(const std::string& output) {
  std::vector<FixPart> parts;
  FixPart banner;
  // in_block means that a conflict's examples are being read, in_plan the whole-grammar plan, and
  // in_fix that the last part takes further lines.
  bool in_block = false, in_fix = false, in_plan = false;
  for (const std::string& line : joined_lines(output)) {
    if (read_banner(line, banner)) {
      in_block = in_fix = in_plan = false;
    } else if (line == "Examples :") {
      in_block = true;
    } else if (in_block && banner.lost_rule < 0 && line.starts_with("  Reduce using rule ")) {
      // The first reduction listed is kept, since lost_rule is then no longer negative.
      banner.lost_rule = number_at(line, 20);
    } else if (in_block && line.starts_with("  Fix : no declaration marks it as intended")) {
      // This test has to precede the plain "  Fix : " one, which the same line would also match.
      parts.push_back(banner);
      parts.back().no_declaration = true;
      in_fix = true;
    } else if (in_block && line.starts_with("  Fix : ")) {
      parts.push_back(banner);
      start_suggestion(line, parts.back());
      in_fix = true;
    } else if (line == "Precedence for the whole grammar :") {
      // The plan belongs to no single conflict, so it starts from an empty part and not from the
      // pending banner.
      parts.push_back(FixPart{});
      parts.back().token = "the grammar's plan";
      in_block = false;
      in_plan = true;
    } else if (in_plan && line.empty() && parts.back().suggestions.empty()) {
    } else if (in_plan && line.starts_with("  To resolve ")) {
      start_suggestion(line, parts.back());
      in_fix = true;
    } else if (in_plan && line.starts_with("  The conflicts left")) {
      if (parts.back().suggestions.empty() || !read_left(line, parts.back().suggestions.back()))
        parts.back().problems.push_back("unreadable: " + line);
    } else if (in_fix && line.starts_with("  Rewrite : delete rule ")) {
      // Rewrites are built here and not by start_suggestion, which would take them for precedence
      // fixes. The deletion is tested first because the general prefix matches it too.
      FixSuggestion fix;
      fix.text = line;
      fix.deleted_rule = number_at(line, 24);
      parts.back().suggestions.push_back(fix);
    } else if (in_fix && line.starts_with("  Rewrite : ")) {
      FixSuggestion fix;
      fix.text = line;
      parts.back().suggestions.push_back(fix);
    } else if (in_fix && line.starts_with(kCountsAfter) && !parts.back().suggestions.empty()) {
      // Count and diff lines also begin with four blanks, so they must be caught before the
      // general indented case hands them to read_fix_line.
      if (!read_counts_after(line, parts.back().suggestions.back()))
        parts.back().problems.push_back("unreadable: " + line);
    } else if (in_fix && line.starts_with(kDiffLine) && !parts.back().suggestions.empty()) {
      // Removing the margin and adding the line break again rebuilds the diff as plain text, with
      // its + and - signs in the first column.
      parts.back().suggestions.back().diff += line.substr(kDiffLine.size()) + "\n";
    } else if (in_fix && (line.starts_with("  Or, ") || line.starts_with("  And, "))) {
      start_suggestion(line, parts.back());
    } else if (in_fix && line.starts_with("    ")) {
      read_fix_line(line, parts.back());
    } else {
      // Any other line, a blank one included, closes the suggestion. in_block stays set, so a
      // later "  Fix : " can still open a part for the same banner.
      in_fix = in_plan = false;
    }
  }
  return parts;
}

}  // namespace lrexplain::testing

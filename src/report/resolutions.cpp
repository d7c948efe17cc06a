/*
 * Scans report text line by line and turns each precedence resolution line into a record. The
 * outer loop cuts lines and filters on their first word, one helper finds the fixed phrases and
 * takes what stands between them, and another splits the parenthesised reason. Token and symbol
 * names stay views, so the text must outlive the records.
 */
#include "report/resolutions.h"

#include "report/fields.h"

namespace lrexplain {

namespace {

constexpr std::string_view kConflict = "Conflict ";
constexpr std::string_view kBetweenRule = "between rule ";
constexpr std::string_view kAndToken = " and token ";
constexpr std::string_view kResolvedAs = " resolved as ";
constexpr std::string_view kShift = "shift";
constexpr std::string_view kReasonOpen = " (";
constexpr std::string_view kLess = " < ";

// The reason in parentheses: "(A < B)", or "(%left T)", "(%right T)", "(%nonassoc T)" where the
// rule shares the token's level; only the first says which side is higher.
void read_reason(std::string_view reason, Resolution& resolution) {
  if (reason.size() < 2 || reason.front() != '(') return;
  // For "(A < B)" the last ')' is at 6, so five bytes from 1 give "A < B". Searching from the back
  // keeps a ')' inside a quoted token.
  reason = reason.substr(1, reason.rfind(')') - 1);
  std::size_t less = reason.find(kLess);
  if (less == std::string_view::npos) return;
  resolution.compared = true;
  resolution.low = reason.substr(0, less);
  resolution.high = reason.substr(less + kLess.size());
}

bool read_resolution(std::string_view line, Resolution& resolution) {
  std::size_t between = line.find(kBetweenRule);
  std::size_t and_token = line.find(kAndToken);
  std::size_t resolved = line.find(kResolvedAs);
  if (between == std::string_view::npos || and_token == std::string_view::npos ||
      resolved == std::string_view::npos || !(between < and_token && and_token < resolved)) {
    return false;
  }
  if (!scan_int(line.substr(between + kBetweenRule.size()), resolution.rule_number)) return false;
  std::size_t name_at = and_token + kAndToken.size();
  resolution.token = line.substr(name_at, resolved - name_at);
  std::string_view outcome = line.substr(resolved + kResolvedAs.size());
  // Any outcome other than a shift leaves this false, so false alone does not prove a reduction.
  resolution.shift = outcome.starts_with(kShift);
  std::size_t open = outcome.find(kReasonOpen);
  if (open != std::string_view::npos) read_reason(outcome.substr(open + 1), resolution);
  return true;
}

}  // namespace

std::vector<Resolution> read_resolutions(std::string_view text) {
  std::vector<Resolution> resolutions;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed runs to the end of the text; start then passes the size and
    // the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    std::size_t first = line.find_first_not_of(" \t");
    Resolution resolution;
    // The npos test must come first, since substr throws on a position past the end, as a blank
    // line would give.
    if (first != std::string_view::npos && line.substr(first).starts_with(kConflict) &&
        read_resolution(line.substr(first), resolution)) {
      resolutions.push_back(resolution);
    }
    start = end + 1;
  }
  return resolutions;
}

}  // namespace lrexplain

#include "report/state_lines.h"

#include <algorithm>
#include <cassert>

#include "report/names.h"

namespace lrexplain {

namespace {

// The phrases of the state section, each spelled here once.
constexpr std::string_view kLowerState = "state";
constexpr std::string_view kStateWord[] = {"state ", "State "};
constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kRuleField = "(rule";
constexpr std::string_view kShift = "shift, and go to state";
constexpr std::string_view kGoto = "go to state";
constexpr std::string_view kReduce = "reduce using rule";
constexpr std::string_view kAccept = "accept";
constexpr std::string_view kNonassoc = "error (nonassociative)";
constexpr std::string_view kDefaultToken = "$default";
constexpr std::string_view kCounterexamples[] = {"    shift/reduce conflict on",
                                                 "    reduce/reduce conflict on"};
constexpr std::string_view kActionIndent = "    ";  // the colon layout's actions and tokens
constexpr std::string_view kDot = ".";
constexpr std::string_view kEmpty = "%empty";

// The number that follows the phrase and one blank at the start of text, or kNone.
int number_after(std::string_view text, std::string_view phrase) {
  int value = kNone;
  if (!starts_with(text, phrase) || text.size() == phrase.size() || text[phrase.size()] != ' ' ||
      !scan_int(text.substr(phrase.size() + 1), value)) {
    return kNone;
  }
  return value;
}

// The nonterminal and rule number of the reduce phrase found at or after `from`.
void read_reduce(std::string_view line, std::size_t from, StateLine& record) {
  std::size_t phrase = line.find(kReduce, from);
  std::size_t open = line.find('(', phrase);
  std::size_t close = open == std::string_view::npos ? open : line.find(')', open + 1);
  if (close == std::string_view::npos) {
    record.fault = LineFault::kReduceNonterm;
  } else {
    record.nonterm = line.substr(open + 1, close - open - 1);
  }
  std::size_t numbered = phrase;  // the first phrase from `from` with a blank after it
  while (numbered != std::string_view::npos && line.substr(numbered + kReduce.size(), 1) != " ") {
    numbered = line.find(kReduce, numbered + 1);
  }
  int value = 0;
  if (numbered != std::string_view::npos &&
      scan_int(line.substr(numbered + kReduce.size() + 1), value)) {
    record.number = value;
  } else if (record.fault == LineFault::kSound) {
    record.fault = LineFault::kReduceRule;
  }
}

// The action whose text starts at `at`, after its token; kOther when the text is none.
void read_action(std::string_view line, std::size_t at, std::string_view token, StateLine& record) {
  std::string_view text = line.substr(at);
  bool is_default = token == kDefaultToken;
  if (starts_with(text, kShift)) {
    record.kind = LineKind::kAction;
    record.action = ActionKind::kShift;
    record.number = number_after(text, kShift);
  } else if (starts_with(text, kGoto)) {
    record.kind = LineKind::kGoto;
    record.number = number_after(text, kGoto);
  } else if (text.size() > kReduce.size() && text[0] == '[' &&
             starts_with(text.substr(1), kReduce)) {
    record.kind = LineKind::kBracketed;
    record.action = ActionKind::kReduce;
    read_reduce(line, at + 1, record);
  } else if (starts_with(text, kReduce)) {
    record.kind = is_default ? LineKind::kDefault : LineKind::kAction;
    record.action = ActionKind::kReduce;
    read_reduce(line, at, record);
  } else if (text == kAccept) {
    record.kind = is_default ? LineKind::kDefault : LineKind::kAction;
    record.action = ActionKind::kAccept;
  } else if (text == kNonassoc) {
    record.kind = LineKind::kAction;
    record.action = ActionKind::kError;
  }
  if (record.kind != LineKind::kOther) record.token = token;
}

// Counts the fields of a colon item's right-hand side and finds the dot among them.
void count_field(std::string_view name, StateLine& record) {
  if (name == kDot || name == kBullet) {
    record.dot = record.fields;
  } else if (name != kEmpty && name != kEpsilon) {
    ++record.fields;
  }
}

// ---- The colon layout (Bison 1.875 to 3.8) ----

// Where a line of a state belongs: the line after the state line, the item block, the
// actions, or a counterexample block that runs to the next state.
enum class Region { kOutside, kAfterStateLine, kItems, kActions, kCounterexample };

// "state N" or "State N", N one or more digits and nothing else.
bool is_state_line(std::string_view line, int& number) {
  if (!starts_with(line, kStateWord[0]) && !starts_with(line, kStateWord[1])) return false;
  if (line.size() == kStateWord[0].size() ||
      line.find_first_not_of("0123456789", kStateWord[0].size()) != std::string_view::npos) {
    return false;
  }
  return scan_int(line.substr(kStateWord[0].size()), number);
}

// "  N lhs: a . b  [lookaheads]" or "  N    | a . b".
StateLine colon_item(std::string_view line) {
  StateLine record;
  record.kind = LineKind::kItem;
  std::size_t cursor = 0;
  int number = 0;
  if (!scan_int(next_field(line, cursor), number)) {
    record.fault = LineFault::kItemRule;
    return record;
  }
  record.number = number;
  if (cursor < line.size()) read_name(line, cursor);  // "lhs:" or "|"
  skip_blanks(line, cursor);
  while (cursor < line.size()) {
    std::string_view name = read_name(line, cursor);
    skip_blanks(line, cursor);
    if (name[0] == '[') break;  // the lookahead list
    count_field(name, record);
  }
  record.closure = record.dot <= 0 && number != 0;
  return record;
}

// "    TOKEN  action": the token is a name after the indent, a blank after it.
StateLine colon_action(std::string_view line) {
  StateLine record;
  std::size_t cursor = kActionIndent.size();
  if (line.size() <= cursor || !starts_with(line, kActionIndent) || is_blank(line[cursor])) {
    return record;
  }
  std::string_view token = read_name(line, cursor);
  if (cursor >= line.size() || !is_blank(line[cursor])) return record;
  skip_blanks(line, cursor);
  read_action(line, cursor, token, record);
  return record;
}

bool is_counterexample(std::string_view line) {
  return starts_with(line, kCounterexamples[0]) || starts_with(line, kCounterexamples[1]);
}

StateLine colon_line(std::string_view line, Region& region) {
  StateLine record;
  int number = 0;
  if (is_state_line(line, number)) {
    record.kind = LineKind::kState;
    record.number = number;
    region = Region::kAfterStateLine;
    return record;
  }
  switch (region) {
    case Region::kOutside:
      break;
    case Region::kAfterStateLine:
      region = Region::kItems;
      break;
    case Region::kItems:
      if (line.empty()) {
        region = Region::kActions;
      } else {
        record = colon_item(line);
      }
      break;
    case Region::kActions:
      if (is_counterexample(line)) {
        region = Region::kCounterexample;
        record.kind = LineKind::kCounterexample;
      } else {
        record = colon_action(line);
      }
      break;
    case Region::kCounterexample:
      record.kind = LineKind::kCounterexample;
      break;
  }
  return record;
}

// ---- The arrow layouts (Bison 1.35 and earlier) ----

// "lhs -> a . b (rule N)": the fields after the arrow up to "(rule", then the number.
StateLine arrow_item(std::string_view line) {
  StateLine record;
  record.kind = LineKind::kItem;
  std::size_t cursor = line.find(kArrow) + kArrow.size();
  for (;;) {
    std::string_view field = next_field(line, cursor);
    if (starts_with(field, kRuleField)) break;
    if (field.empty()) {
      record.fault = LineFault::kItemRule;
      return record;
    }
    if (field == kDot) {
      record.dot = record.fields;
    } else {
      ++record.fields;
    }
  }
  int number = 0;
  if (!scan_int(next_field(line, cursor), number)) {
    record.fault = LineFault::kItemRule;
    return record;
  }
  record.number = number;
  return record;
}

// Where the text after the first field starts when the line is an action line as the parser
// model reads one (a blank first, longer than the indent); npos otherwise.
std::size_t action_text_start(std::string_view line, bool has_item) {
  if (has_item || line.size() <= kActionIndent.size() || !is_blank(line[0])) {
    return std::string_view::npos;
  }
  std::size_t cursor = 0;
  next_field(line, cursor);
  return cursor;
}

// A shift, goto or reduce phrase found at `phrase`, an action of the line's first word (which
// the phrase itself ensures); a reduce phrase right after '[' is bracketed.
StateLine arrow_phrase(std::string_view line, std::size_t phrase, bool reduce,
                       std::size_t text_start) {
  StateLine record;
  std::size_t cursor = 0;
  std::string_view token = next_field(line, cursor);
  std::size_t start = reduce && phrase > 0 && line[phrase - 1] == '[' ? phrase - 1 : phrase;
  read_action(line, start, token, record);
  record.exact = start == text_start;
  return record;
}

void arrow_line(std::string_view line, bool after_state_line, std::vector<StateLine>& records) {
  std::size_t before = records.size();
  if (starts_with(line, kLowerState)) {
    StateLine record;
    record.kind = LineKind::kState;
    record.number = 0;
    // The number from the seventh byte, 0 without one: "state N", or any line that starts so.
    std::size_t number_at = kLowerState.size() + 1;
    if (line.size() > number_at) scan_int(line.substr(number_at), record.number);
    record.line = line;
    records.push_back(record);
    return;
  }
  bool has_item = line.find(kArrow) != std::string_view::npos;
  if (has_item) records.push_back(arrow_item(line));
  std::size_t text_start = action_text_start(line, has_item);
  // A shift phrase, else a goto phrase (the old layouts' end token is shifted so), then a reduce
  // phrase.
  std::size_t shift = line.find(kShift);
  std::size_t go_to = shift == std::string_view::npos ? line.find(kGoto) : shift;
  if (go_to != std::string_view::npos) {
    records.push_back(arrow_phrase(line, go_to, false, text_start));
  }
  std::size_t reduce = line.find(kReduce);
  if (reduce != std::string_view::npos) {
    records.push_back(arrow_phrase(line, reduce, true, text_start));
  }
  if (records.size() == before && text_start != std::string_view::npos) {
    // The accept and error lines, which only the parser model reads.
    StateLine record;
    std::size_t cursor = 0;
    read_action(line, text_start, next_field(line, cursor), record);
    records.push_back(record);
  }
  if (records.size() == before) records.emplace_back();
  for (std::size_t k = before; k < records.size(); ++k) {
    records[k].line = line;
    records[k].after_state_line = after_state_line;
  }
}

}  // namespace

void for_each_state_line(Layout layout, ReportText& report, const StateLineVisitor& visit) {
  std::string_view line;
  if (layout == Layout::kColonRules) {
    Region region = Region::kOutside;
    while (next_line(report, LineCut::kWhole, line)) {
      StateLine record = colon_line(line, region);
      record.line = line;
      visit(record);
    }
    return;
  }
  std::vector<StateLine> records;  // the records of one line
  bool after_state_line = false;
  while (next_line(report, LineCut::kPieces, line)) {
    records.clear();
    arrow_line(line, after_state_line, records);
    for (const StateLine& record : records) visit(record);
    after_state_line = records.back().kind == LineKind::kState;
  }
}

std::vector<StateLine> read_state_lines(Layout layout, ReportText& report) {
  std::vector<StateLine> records;
  // Room for a record a line, held from the start: the section of a large grammar has hundreds
  // of thousands of lines, and growing the table step by step would copy it over and over.
  std::string_view rest = report.text.substr(std::min(report.pos, report.text.size()));
  std::size_t lines = 1;
  for (std::size_t at = rest.find('\n'); at != std::string_view::npos;
       at = rest.find('\n', at + 1)) {
    ++lines;
  }
  records.reserve(lines);
  for_each_state_line(layout, report, [&](const StateLine& record) { records.push_back(record); });
  return records;
}

void raise_fault(const StateLine& record) {
  int size = static_cast<int>(record.line.size());
  const char* text = record.line.data();
  switch (record.fault) {
    case LineFault::kItemRule:
      fatal("Could not read rule number from line [%.*s]\n", size, text);
    case LineFault::kReduceNonterm:
      fatal("Could not read nonterminal from reduce line [%.*s]\n", size, text);
    case LineFault::kReduceRule:
      fatal("Could not read rule number from reduce line [%.*s]\n", size, text);
    case LineFault::kSound:
      break;
  }
  assert(false && "only a record with a fault is raised");
  fatal("[%.*s]\n", size, text);
}

}  // namespace lrexplain

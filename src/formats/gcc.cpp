/*
 * Turns a group of conflict records into one compiler-style warning and its notes. write_gcc takes
 * the place, rules and examples from the group's first record; the others add only their tokens,
 * which is sound only for records that same_rules puts together. Messages are built as plain text
 * and go through gcc_text once, when they are written. A group needs at least one record, and each
 * record its options in a fixed order, with a reduction first.
 */
#include "formats/gcc.h"

#include "support/process.h"

namespace lrexplain {

namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
  return text;
}

std::string tokens_of(const std::vector<const ConflictRecord*>& group) {
  std::vector<std::string> tokens;
  for (const ConflictRecord* record : group) tokens.push_back(record->token);
  return joined(tokens);
}

// "reduce using rule 26 (stmt -> IF expr THEN stmt)", the text left out when unknown.
std::string reduction(const OptionRecord& option) {
  std::string text = "reduce using rule " + std::to_string(option.rule);
  return option.rule_text.empty() ? text : text + " (" + option.rule_text + ")";
}

// "shift", "shift in rule 27" or "shift in rules 27, 30".
std::string shifts(const ConflictRecord& record) {
  // An option that shifts without a known rule adds nothing, so the text falls back to the bare
  // "shift" when no rule is known.
  std::vector<std::string> rules;
  for (const OptionRecord& option : record.options) {
    if (option.shift && option.rule != kNone) rules.push_back(std::to_string(option.rule));
  }
  if (rules.empty()) return "shift";
  return (rules.size() == 1 ? "shift in rule " : "shift in rules ") + joined(rules);
}

// Escapes the text here, so callers pass it raw; escaping it before would not be undone.
void write_note(const Place& place, const std::string& text) {
  emit("%s note: %s\n", place_text(place).c_str(), gcc_text(text).c_str());
}

// The byte as gcc_file writes it, appended.
void append_escaped(std::string& out, char c) {
  if (c == '\n') {
    out += "\\n";
  } else if (c == '\r') {
    out += "\\r";
  } else {
    out += c;
  }
}

// The other options: the items that shift the token, or the reduction that wins.
void write_option_notes(const ConflictRecord& record, const std::string& tokens,
                        const FileNames& names) {
  // Starts at 1 because option 0 is the reduction that the warning itself states and is placed at.
  for (std::size_t k = 1; k < record.options.size(); ++k) {
    const OptionRecord& option = record.options[k];
    if (option.rule == kNone) continue;
    std::string what = option.shift ? " shifts " + tokens : " reduces on " + tokens;
    write_note(place_of(record, option, names),
               "rule " + std::to_string(option.rule) + " (" + option.item + ")" + what);
  }
}

// With examples: one input when it reads both ways, else one for each way found, and the
// input that the parser's choice rejects.
// Then the kind of fix that the examples block suggests first.
void write_fix_note(const ConflictRecord& record, const Place& place) {
  if (!record.fix.empty()) write_note(place, "fix: " + record.fix + " (-e shows what to write)");
}

void write_example_notes(const ConflictRecord& record, const Place& place) {
  const std::string& first = record.options[0].example;
  // One input shows both readings, so the examples for each way are left out. Without that input
  // the verdict falls through to them.
  if (record.verdict == "ambiguous" && !first.empty()) {
    write_note(place, "example: " + first + " (ambiguous)");
    write_fix_note(record, place);
    return;
  }
  std::string shift_example;
  for (const OptionRecord& option : record.options) {
    if (option.example.empty()) continue;
    if (!option.shift) {
      write_note(place, "example for the reduction using rule " + std::to_string(option.rule) +
                            ": " + option.example);
    } else if (shift_example.empty()) {
      // Also serves as the mark that a shift example is written: later shifting items are passed
      // over, while each reduction with an example gets its own note.
      shift_example = option.example;
      write_note(place, "example for the shift: " + option.example);
    }
  }
  // An empty string is a real input here, so it is spelled out. The text is used only under the
  // two verdicts below.
  const std::string& input = record.rejected.empty() ? "(the empty input)" : record.rejected;
  if (record.verdict == "loses-inputs") {
    write_note(place, "the parser's choice rejects this input, which the grammar allows: " + input);
  }
  if (record.verdict == "needs-glr") {
    write_note(place,
               "a deterministic parser would reject this input, which the grammar allows; the GLR "
               "parser takes both ways: " +
                   input);
  }
  write_fix_note(record, place);
}

}  // namespace

// The token is left out of the comparison, as it is what may differ. Options are compared by
// position, so the same rules in another order do not match; the sizes are checked first to keep
// the index in range.
bool same_rules(const ConflictRecord& one, const ConflictRecord& other) {
  if (one.kind != other.kind || one.state != other.state ||
      one.options.size() != other.options.size()) {
    return false;
  }
  for (std::size_t k = 0; k < one.options.size(); ++k) {
    if (one.options[k].rule != other.options[k].rule) return false;
  }
  return true;
}

const char* warning_flag(ConflictKind kind) {
  return kind == ConflictKind::kShiftReduce ? "[-Wconflicts-sr]" : "[-Wconflicts-rr]";
}

std::string gcc_file(const std::string& name) {
  std::string out;
  for (char c : name) append_escaped(out, c);
  return out;
}

std::string gcc_text(const std::string& text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    bool before_digit = k + 1 < text.size() && text[k + 1] >= '0' && text[k + 1] <= '9';
    // Only a colon right before a digit is changed: "x:1:2: y" becomes "x\0721\0722: y", the last
    // colon staying because a blank follows it. An octal escape has at most three digits, so the
    // digit after it is not drawn in.
    if (text[k] == ':' && before_digit) {
      out += "\\072";
    } else {
      append_escaped(out, text[k]);
    }
  }
  return out;
}

std::string place_text(const Place& place) {
  return gcc_file(*place.file) + ":" + std::to_string(place.position.line) + ":" +
         std::to_string(place.position.column) + ":";
}

std::string gcc_message(const std::vector<const ConflictRecord*>& group) {
  const ConflictRecord& record = *group[0];
  std::string text = std::string(kind_name(record.kind)) + " conflict on " +
                     (group.size() > 1 ? "tokens " : "") + tokens_of(group) + ": " +
                     reduction(record.options[0]) + ", or ";
  if (record.kind == ConflictKind::kShiftReduce) {
    text += shifts(record) + "; the parser shifts";
  } else {
    // For a reduce/reduce conflict the second option is the reduction that the parser makes, so
    // the order of the options carries meaning and there must be two.
    text += reduction(record.options[1]) + "; the parser reduces using rule " +
            std::to_string(record.options[1].rule);
  }
  return text + " [state " + std::to_string(record.state) + "]";
}

void write_gcc(const std::vector<const ConflictRecord*>& group, const FileNames& names) {
  const ConflictRecord& record = *group[0];
  Place place = place_of(record, record.options[0], names);
  emit("%s warning: %s %s\n", place_text(place).c_str(), gcc_text(gcc_message(group)).c_str(),
       warning_flag(record.kind));
  write_option_notes(record, tokens_of(group), names);
  write_example_notes(record, place);
}

}  // namespace lrexplain

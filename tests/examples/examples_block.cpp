// tests/examples/examples_block.cpp: a line reader for the examples blocks.
#include "examples/examples_block.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "testing/files.h"

namespace lrexplain::testing {

namespace {

// The number that starts at `at`, or -1.
int number_at(const std::string& s, std::size_t at) {
  // The digit test comes first because atoi gives 0 for text without a number, and 0 could pass
  // for a real state or rule. atoi stops at the first character that is no digit, so "12 (..."
  // gives 12, while a blank or a minus sign gives -1.
  if (at >= s.size() || s[at] < '0' || s[at] > '9') return -1;
  return std::atoi(s.c_str() + at);
}

std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  // Text that is empty or all blanks has to leave here: substr would throw on npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "Shift/reduce conflict in state N when [t] follows [...] ..." (or Reduce/reduce).
bool read_banner(const std::string& line, ExamplesBlock& block) {
  static const std::string kIn = " conflict in state ", kWhen = " when [", kFollows = "] follows [";
  std::size_t in = line.find(kIn);
  if (!(line.starts_with("Shift/reduce") || line.starts_with("Reduce/reduce")) ||
      in == std::string::npos) {
    return false;
  }
  // The reset waits until the line is known to be a banner. read_examples_blocks passes the same
  // object for line after line, so a line that is no banner must leave the last banner's values in
  // place.
  block = ExamplesBlock{};
  block.banner_state = number_at(line, in + kIn.size());
  std::size_t when = line.find(kWhen, in);
  // The token runs up to "] follows [" and not to the first "]", so a token that itself holds a
  // bracket stays whole. " conflict in state 7 when [+] follows [" gives state 7 and token "+".
  // Without these parts the token stays as the reset left it and the line still counts as a
  // banner.
  std::size_t follows = when == std::string::npos ? when : line.find(kFollows, when);
  if (follows != std::string::npos) {
    block.banner_token = line.substr(when + kWhen.size(), follows - when - kWhen.size());
  }
  return true;
}

// "Reduce using rule N (...) :" or "Shift [t] in rule N (...) :", without the leading blanks.
bool read_header(const std::string& header, ExampleOption& option) {
  static const std::string kReduce = "Reduce using rule ", kShift = "Shift [", kIn = "] in rule ";
  // The cut of two characters in the item below relies on this ending.
  if (!header.ends_with(" :")) return false;
  option = ExampleOption{};
  option.header = header;
  if (header.starts_with(kReduce)) {
    option.rule = number_at(header, kReduce.size());
    return option.rule >= 0;
  }
  std::size_t in = header.find(kIn);
  // With "Shift [" at the start, the "]" of kIn can't come before the token, so the length in -
  // kShift.size() doesn't wrap below zero.
  if (!header.starts_with(kShift) || in == std::string::npos) return false;
  option.shift = true;
  option.token = header.substr(kShift.size(), in - kShift.size());
  option.rule = number_at(header, in + kIn.size());
  // Skips the five characters of "] in " and keeps the word "rule": "Shift [+] in rule 2 (e: e +
  // e) :" gives token "+", rule 2 and item "rule 2 (e: e + e)".
  std::size_t item = in + std::string("] in ").size();
  option.item = header.substr(item, header.size() - 2 - item);
  return option.rule >= 0;
}

// The lines under an option's input: its derivation (six blanks and more), the item in which
// the token is shifted after a reduction, the way on.
void read_option_line(const std::string& line, ExampleOption& option) {
  static const std::string kShiftedIn = "] is shifted in ";
  std::size_t shifted = line.find(kShiftedIn);
  // The deepest indent is tested first, so a derivation line is kept as it is, blanks included,
  // whatever its text says. Lines of no known shape are passed over, among them the option's own
  // input line, which comes by here again.
  if (line.starts_with("      ")) {
    option.derivation.push_back(line);
  } else if (line == "    the parser builds this parse") {
    option.builds = true;
  } else if (line.starts_with("    after the reduction, [") && shifted != std::string::npos) {
    option.shifted_in = line.substr(shifted + kShiftedIn.size());
  }
}

// The form line and the input line under an option's header, from `next` on.
void read_option_input(const std::string& next, const std::string& after_next,
                       ExampleOption& option, ExamplesBlock& block) {
  static const std::string kForm = "    in symbols : ";
  std::string input = next;
  if (next.starts_with(kForm)) {
    option.form = next.substr(kForm.size());
    input = after_next;
  }
  // A second form line doesn't count as the input. The two bracketed messages tested next are
  // valid answers: they leave found false without adding a problem here.
  if (!input.starts_with("    ") || input.find_first_not_of(' ') == std::string::npos ||
      input.starts_with(kForm)) {
    block.problems.push_back("no input line after: " + option.header);
  } else if (input != "    (no example found)" &&
             !input.starts_with("    (no input takes this option: ")) {
    option.found = true;
    option.input = input.substr(4);
  }
  // A form promises an input, so even "(no example found)" under a form is a problem.
  if (!option.form.empty() && !option.found) {
    block.problems.push_back("a form without an input: " + option.header);
  }
}

void read_block_line(const std::string& line, const std::string& next,
                     const std::string& after_next, ExamplesBlock& block) {
  static const std::string kState = "  State ", kReached = " is reached by reading :";
  static const std::string kNothingLost = ", so it builds the second parse of this input.",
                           kRejects = ", so it rejects this input, which the grammar allows:",
                           kInRecovery = ", which holds [error], so only in error recovery:";
  static const std::string kGlr = "  The GLR parser takes both ways",
                           kGlrStops = " it stops with \"syntax is ambiguous\"",
                           kGlrAccepts =
                               ", so it accepts this input, which a deterministic parser would "
                               "reject:",
                           kGlrReads =
                               ", so it reads this input, which a deterministic parser would "
                               "reject;";
  static const std::string kOverflows =
      "    (on it the parser pushes states without end: Bison's parser stops with \"memory "
      "exhausted\")";
  // This line is indented by four blanks too, so it must be tested before the next branch, which
  // would hand it to the last option and lose it.
  if (line == kOverflows) {
    // Once an option with an input has been read, lines indented by four blanks belong to it.
    // After an option without one they fall through to the tests below.
    block.overflows = true;
  } else if (line.starts_with("    ") && !block.options.empty() && block.options.back().found) {
    read_option_line(line, block.options.back());
  } else if (line.starts_with("  The parser ") && line.ends_with(kNothingLost)) {
    block.nothing_lost = true;
  } else if (line.starts_with("  The parser ") && line.ends_with(kInRecovery)) {
    block.recovery_input = next.starts_with("    ") ? next.substr(4) : "";
    if (block.recovery_input.empty()) block.problems.push_back("no input after: " + line);
  } else if (line.starts_with("  The parser ") && line.ends_with(kRejects)) {
    block.rejects = true;
    block.rejected = next.starts_with("    ") ? next.substr(4) : "";
  } else if (line ==
             "  A deterministic parser would reject this input, which the grammar allows:") {
    block.rejects = true;  // a GLR grammar with a derivation cycle
    block.rejected = next.starts_with("    ") ? next.substr(4) : "";
  } else if (line.starts_with(kGlr + ", but ")) {
    block.glr_unknown = true;
  } else if (line.starts_with(kGlr) && line.ends_with(kGlrAccepts)) {
    block.glr_accepts = true;
    block.accepted = next.starts_with("    ") ? next.substr(4) : "";
  } else if (line.starts_with(kGlr) && line.ends_with(kGlrReads)) {
    // No input is taken here: it stands under the later line that ends with "chooses:", and this
    // flag lets that line be recognised.
    block.glr_reads = true;
  } else if (block.glr_reads && line.ends_with(" unless %dprec or %merge chooses:")) {
    block.glr_reads_ambiguous = line.starts_with("  the input reads two ways");
    block.accepted = next.starts_with("    ") ? next.substr(4) : "";
  } else if (line == kGlr + ", so on this input" + kGlrStops) {
    block.glr_ambiguous = true;
  } else if (line == kGlr + ", so on that input" + kGlrStops) {
    block.glr_common_ambiguous = true;
  } else if (line.starts_with(kState) && line.find(kReached) != std::string::npos) {
    block.state = number_at(line, kState.size());
    block.path = trimmed(line.substr(line.find(kReached) + kReached.size()));
  } else if (line == "  One input reads both ways, so the grammar is ambiguous here.") {
    block.ambiguous = true;
  } else if (line == "  One input also reads both ways, so the grammar is ambiguous here:") {
    block.also_common = next.starts_with("    ") ? next.substr(4) : "";
    if (block.also_common.empty()) block.problems.push_back("no input after: " + line);
    // Makes a second set of options that share the one input and keep their rule, shift and token.
    // What described the option's own example is cleared. It copies the options read so far, so
    // they have to stand above this line.
    for (const ExampleOption& option : block.options) {
      ExampleOption common = option;
      common.header = "the input that reads both ways, " + option.header;
      common.derivation.clear();
      common.form.clear();
      common.builds = false;
      common.item.clear();
      common.shifted_in.clear();
      common.found = !block.also_common.empty();
      common.input = block.also_common;
      block.common_options.push_back(common);
    }
  } else if (line.starts_with("  Reduce") || line.starts_with("  Shift")) {
    ExampleOption option;
    if (!read_header(line.substr(2), option)) {
      block.problems.push_back("unreadable option header: " + line);
      return;
    }
    read_option_input(next, after_next, option, block);
    // Added after its input is read, so that the lines that follow find it as options.back() with
    // found already settled.
    block.options.push_back(option);
  }
}

const std::string kSameHolds = "  The same holds for ";

// The names of "The same holds for ...: [a], [b]," and of the lines that go on with "    [".
std::vector<std::string> same_for_tokens(const std::vector<std::string>& lines, std::size_t& i) {
  std::string list = lines[i].substr(lines[i].find("):") + 2);
  while (i + 1 < lines.size() && lines[i + 1].starts_with("    [")) list += lines[++i];
  std::vector<std::string> tokens;
  for (std::size_t at = list.find('['); at != std::string::npos; at = list.find('[', at)) {
    // A name ends at "],", so a lone "]" within it is kept. The last name may lack the comma and
    // then ends at the last "]" of the list: "[a], [b]" gives "a" and "b".
    std::size_t end = list.find("],", at);
    if (end == std::string::npos) end = list.rfind(']');
    tokens.push_back(list.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return tokens;
}

// A line of the Fix part: the %dprec to add and the parse the GLR parser takes, where it says.
void read_fix_line(const std::string& line, ExamplesBlock& block) {
  static const std::string kDprec = "      %dprec ", kEnd = " at the end of rule ";
  if (line.starts_with(kDprec) && line.find(kEnd) != std::string::npos) {
    // The rule goes first, then the %dprec number: "      %dprec 2 at the end of rule 5" is stored
    // as {5, 2}.
    block.dprec_added.push_back(
        {number_at(line, line.find(kEnd) + kEnd.size()), number_at(line, kDprec.size())});
  } else if (line.find(" takes the parse by rule ") != std::string::npos) {
    // 0 stands for the parse the text calls the first above, 1 for the other.
    block.glr_takes = line.find(", the first above") != std::string::npos ? 0 : 1;
  } else if (line.find("Bison's GLR parser accepts, and ") != std::string::npos) {
    block.glr_merges = true;
  }
}

}  // namespace

std::string first_fix_part(const std::string& output) {
  std::size_t fix = output.find("\n  Fix : ");
  if (fix == std::string::npos) return "";
  std::size_t end = output.find("\n\n", fix + 1);
  std::size_t same = output.find("\n" + kSameHolds, fix + 1);
  // The count takes in the newline at the end found: with fix at 10 and the end at 50 it returns
  // characters 11 to 50. If neither end is found, substr stops at the end of the output.
  return output.substr(fix + 1, std::min(end, same) - fix);
}

std::vector<ExamplesBlock> read_examples_blocks(const std::string& output, int& banners) {
  std::vector<std::string> lines = joined_lines(output);
  std::vector<ExamplesBlock> blocks;
  // Holds the last banner read. An "Examples :" line copies it into a new block, while banners
  // also counts those that no examples follow.
  ExamplesBlock banner;
  bool in_block = false, in_fix = false;
  banners = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Past the last line both are empty, so the tests on their indent fail without a special case.
    const std::string& next = i + 1 < lines.size() ? lines[i + 1] : std::string();
    const std::string& after_next = i + 2 < lines.size() ? lines[i + 2] : std::string();
    if (read_banner(lines[i], banner)) {
      ++banners;
      in_block = in_fix = false;
    } else if (lines[i] == "Examples :") {
      blocks.push_back(banner);
      in_block = true;
      in_fix = false;
    } else if (lines[i].starts_with(kSameHolds) && !blocks.empty()) {
      blocks.back().same_for = same_for_tokens(lines, i);
    } else if (lines[i].starts_with("  Fix : ") && !blocks.empty()) {
      in_block = false;  // the fixes close the block; the fixes check reads the most of them
      in_fix = true;
      read_fix_line(lines[i], blocks.back());
    } else if (in_fix && !lines[i].empty()) {
      read_fix_line(lines[i], blocks.back());
    } else if (in_fix) {
      in_fix = false;
    } else if (in_block) {
      read_block_line(lines[i], next, after_next, blocks.back());
    }
  }
  return blocks;
}

std::string without_fix_parts(const std::string& output) {
  std::istringstream in(output);
  std::string kept;
  bool in_fix = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "Precedence for the whole grammar :") {
      // The grammar's plan comes last, under its banner line.
      kept.erase(kept.rfind('\n', kept.size() - 2) + 1);
      break;
    }
    if (line.starts_with("  Fix : ")) in_fix = true;
    // Cleared before the line is added, so the blank line or "The same holds" line that ends a Fix
    // part is itself kept.
    if (line.empty() || line.starts_with(kSameHolds)) in_fix = false;
    if (!in_fix) kept += line + "\n";
  }
  return kept;
}

bool split_at_dot(const std::string& input, std::string& before, std::string& after) {
  // The added blanks let a dot at either end match " . ": ". a" gives an empty before and "a"
  // after. A dot inside a name doesn't match. Without a lone dot, before and after are left
  // untouched.
  std::string padded = " " + input + " ";
  std::size_t dot = padded.find(" . ");
  if (dot == std::string::npos) return false;
  before = trimmed(padded.substr(0, dot));
  after = trimmed(padded.substr(dot + 3));
  return true;
}

}  // namespace lrexplain::testing

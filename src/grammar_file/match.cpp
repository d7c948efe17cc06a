/*
 * Checks that the grammar file and the report hold the same rules and, if so, gives each report
 * rule its place in the file. locate_rules first passes over the file's rules that the report does
 * not know, then compares the rest with the report's rules in step, through SymbolMatch, which
 * evens out aliases and spellings of character literals. One difference ends the comparison and
 * leaves the tables empty, so that the two find functions then return null for any number.
 */
#include "grammar_file/match.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>

namespace lrexplain {

namespace {

bool is_midrule_name(const std::string& name) {
  return (!name.empty() && name[0] == '@') || name.rfind("$@", 0) == 0;
}

// 99 is above both bases in use, so the caller's one test against the base refuses non-digits and
// digits too large for it, such as 8 in octal.
int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// The byte a character literal stands for ('a', '\n', '\"', '\101', '\x41'); -1 for anything
// else. Old Bisons write '"' as '\"'.
int character_value(const std::string& literal) {
  // At least 3 characters means that the body is not empty and body[0] may be read.
  if (literal.size() < 3 || literal.front() != '\'' || literal.back() != '\'') return -1;
  std::string_view body(literal.data() + 1, literal.size() - 2);
  // The cast keeps bytes above 127 positive; a negative result would mean "not a literal".
  if (body.size() == 1) return static_cast<unsigned char>(body[0]);
  if (body[0] != '\\') return -1;
  if (body.size() == 2) {
    // The two strings run in parallel: the letter's index in the first is the index of its byte in
    // the second.
    constexpr std::string_view kNamed = "abfnrtv", kBytes = "\a\b\f\n\r\t\v";
    std::size_t named = kNamed.find(body[1]);
    if (named != std::string_view::npos) return kBytes[named];
    if (std::string_view("\\'\"?").find(body[1]) != std::string_view::npos) return body[1];
  }
  // Two-character bodies not matched above, such as \0, arrive here too. '\x41' gives 4 * 16 + 1 =
  // 65 and '\101' gives 64 + 0 + 1 = 65, the same symbol as 'A'.
  int base = body[1] == 'x' ? 16 : 8;  // \NNN, up to three octal digits, or \xHH
  std::string_view digits = body.substr(base == 16 ? 2 : 1);
  if (digits.empty() || digits.size() > (base == 16 ? 2u : 3u)) return -1;
  int value = 0;
  for (char c : digits) {
    if (digit_value(c) >= base) return -1;
    value = value * base + digit_value(c);
  }
  // Three octal digits can exceed a byte: '\400' is 256, so it is refused and keeps its written
  // spelling.
  return value <= 255 ? value : -1;
}

// One spelling per character literal, so that '"' and '\"' are one symbol.
std::string canonical(const std::string& name) {
  int value = character_value(name);
  return value < 0 ? name : "'" + std::string(1, static_cast<char>(value)) + "'";
}

class SymbolMatch {
 public:
  SymbolMatch(const GrammarFile& file, const Grammar& grammar) : file_(file) {
    // The reverse of file.aliases. When two tokens share an alias, emplace keeps the first one
    // met. The file itself is held by reference and must outlive the matcher.
    for (const auto& [name, alias] : file.aliases) token_of_alias_.emplace(alias, name);
    for (const Symbol& symbol : grammar.symbols) reported_.insert(canonical(symbol.name));
  }

  // The file's spelling of a symbol against the report's.
  bool same(const std::string& written, const std::string& reported) const {
    // An empty name in the file marks a mid-rule action. It matches any action name of the report,
    // whatever its number.
    if (written.empty()) return is_midrule_name(reported);
    std::string name = canonical(reported);
    return spellings(written, [&](const std::string& spelling) { return spelling == name; });
  }

  // True when the report knows the symbol by one of its spellings.
  bool known(const std::string& written) const {
    // An action has no name to look up, so it counts as known here; kept_rules drops it through
    // its holder instead.
    if (written.empty()) return true;
    return spellings(written,
                     [&](const std::string& spelling) { return reported_.count(spelling) != 0; });
  }

 private:
  // True when `found` holds for the name as written, its alias or the token it is the alias of.
  template <typename Found>
  bool spellings(const std::string& written, Found found) const {
    if (found(canonical(written))) return true;
    auto alias = file_.aliases.find(written);
    if (alias != file_.aliases.end() && found(alias->second)) return true;
    auto token = token_of_alias_.find(written);
    return token != token_of_alias_.end() && found(token->second);
  }

  const GrammarFile& file_;
  std::unordered_map<std::string, std::string> token_of_alias_;
  std::unordered_set<std::string> reported_;
};

bool same_rule(const SymbolMatch& match, const FileRule& written, const Rule& reported) {
  if (!match.same(written.lhs, reported.lhs_name)) return false;
  if (written.rhs.size() != reported.rhs_names.size()) return false;
  for (std::size_t k = 0; k < written.rhs.size(); ++k) {
    if (!match.same(written.rhs[k], reported.rhs_names[k])) return false;
  }
  return true;
}

// The file's rules that Bison keeps: those whose symbols the report knows, with the mid-rule
// actions of those rules.
std::vector<int> kept_rules(const SymbolMatch& match, const GrammarFile& file) {
  // The marks are completed before any rule is kept, because an action's rule depends on its
  // holder's mark and the holder may stand later in the list. A negative holder means that the
  // rule belongs to no other.
  std::vector<char> dropped(file.rules.size(), 0);
  for (std::size_t r = 0; r < file.rules.size(); ++r) {
    const FileRule& rule = file.rules[r];
    bool known = match.known(rule.lhs);
    for (const std::string& name : rule.rhs) known = known && match.known(name);
    if (!known) dropped[r] = 1;
  }
  std::vector<int> kept;
  for (std::size_t r = 0; r < file.rules.size(); ++r) {
    int holder = file.rules[r].holder;
    if (dropped[r] == 0 && (holder < 0 || dropped[holder] == 0)) {
      kept.push_back(static_cast<int>(r));
    }
  }
  return kept;
}

// The report's rule numbers from 1 up, ascending.
std::vector<int> report_numbers(const Grammar& grammar) {
  std::vector<int> numbers;
  for (const auto& [number, index] : grammar.ruleno2idx) {
    if (number >= 1) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

RuleLocations locate_rules(const GrammarFile& file, const Grammar& grammar) {
  RuleLocations locations;
  if (file.cut) {
    // The file holds more than the report's grammar: it is another grammar.
    locations.mismatch = 1;
    return locations;
  }
  SymbolMatch match(file, grammar);
  std::vector<int> kept = kept_rules(match, file);
  std::vector<int> numbers = report_numbers(grammar);
  // Running to the longer list makes extra rules on either side a mismatch.
  std::size_t count = std::max(kept.size(), numbers.size());
  for (std::size_t k = 0; k < count; ++k) {
    // When the report runs out first, the mismatch is the number after its last rule: 5 report
    // rules against 7 in the file give 6, and an empty report gives 1.
    int number = k < numbers.size() ? numbers[k] : (numbers.empty() ? 1 : numbers.back() + 1);
    // The bounds come first because the later tests index both lists. Numbers must also run
    // without a gap: with 1, 2, 4 the third step expects 3 and reports a mismatch at 4.
    if (k >= kept.size() || k >= numbers.size() || number != static_cast<int>(k) + 1 ||
        !same_rule(match, file.rules[kept[k]], grammar.rules[grammar.ruleno2idx.at(number)])) {
      locations.mismatch = number;
      return locations;
    }
  }
  // Both lists have the same length from here on. The tables are indexed by rule number, so they
  // need one slot more than the last number; slot 0 stays unknown.
  std::size_t size = numbers.empty() ? 0 : numbers.back() + 1;
  locations.by_number.assign(size, SourcePosition{});
  locations.file_rule.assign(size, kNone);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    locations.by_number[numbers[k]] = file.rules[kept[k]].position;
    locations.file_rule[numbers[k]] = kept[k];
  }
  return locations;
}

const SourcePosition* find_location(const RuleLocations& locations, int number) {
  if (number < 0 || number >= static_cast<int>(locations.by_number.size())) return nullptr;
  // The pointer returned leads into `locations` and is valid as long as that table is unchanged.
  const SourcePosition& position = locations.by_number[number];
  return position.line == 0 ? nullptr : &position;
}

const FileRule* find_file_rule(const GrammarFile& file, const RuleLocations& locations,
                               int number) {
  if (number < 0 || number >= static_cast<int>(locations.file_rule.size())) return nullptr;
  // The index belongs to the file that locate_rules was given, so the same GrammarFile must be
  // passed here.
  int index = locations.file_rule[number];
  return index == kNone ? nullptr : &file.rules[index];
}

}  // namespace lrexplain

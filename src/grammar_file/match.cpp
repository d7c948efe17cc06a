#include "grammar_file/match.h"

#include <algorithm>
#include <string>

namespace lrexplain {

namespace {

bool is_midrule_name(const std::string& name) {
  return (!name.empty() && name[0] == '@') || name.rfind("$@", 0) == 0;
}

class SymbolMatch {
 public:
  SymbolMatch(const GrammarFile& file, const Grammar& grammar) : file_(file), grammar_(grammar) {
    for (const auto& [name, alias] : file.aliases) token_of_alias_.emplace(alias, name);
  }

  // The file's spelling of a symbol against the report's.
  bool same(const std::string& written, const std::string& reported) const {
    if (written.empty()) return is_midrule_name(reported);
    if (written == reported) return true;
    auto alias = file_.aliases.find(written);
    if (alias != file_.aliases.end() && alias->second == reported) return true;
    auto token = token_of_alias_.find(written);
    return token != token_of_alias_.end() && token->second == reported;
  }

  // True when the report knows the symbol by one of its spellings.
  bool known(const std::string& written) const {
    if (written.empty() || grammar_.symbol_index.count(written) != 0) return true;
    auto alias = file_.aliases.find(written);
    if (alias != file_.aliases.end() && grammar_.symbol_index.count(alias->second) != 0) {
      return true;
    }
    auto token = token_of_alias_.find(written);
    return token != token_of_alias_.end() && grammar_.symbol_index.count(token->second) != 0;
  }

 private:
  const GrammarFile& file_;
  const Grammar& grammar_;
  std::unordered_map<std::string, std::string> token_of_alias_;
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
  SymbolMatch match(file, grammar);
  std::vector<int> kept = kept_rules(match, file);
  std::vector<int> numbers = report_numbers(grammar);
  RuleLocations locations;
  std::size_t count = std::max(kept.size(), numbers.size());
  for (std::size_t k = 0; k < count; ++k) {
    int number = k < numbers.size() ? numbers[k] : (numbers.empty() ? 1 : numbers.back() + 1);
    if (k >= kept.size() || k >= numbers.size() || number != static_cast<int>(k) + 1 ||
        !same_rule(match, file.rules[kept[k]], grammar.rules[grammar.ruleno2idx.at(number)])) {
      locations.mismatch = number;
      return locations;
    }
  }
  locations.by_number.assign(numbers.empty() ? 0 : numbers.back() + 1, SourcePosition{});
  for (std::size_t k = 0; k < kept.size(); ++k) {
    locations.by_number[numbers[k]] = file.rules[kept[k]].position;
  }
  return locations;
}

const SourcePosition* find_location(const RuleLocations& locations, int number) {
  if (number < 0 || number >= static_cast<int>(locations.by_number.size())) return nullptr;
  const SourcePosition& position = locations.by_number[number];
  return position.line == 0 ? nullptr : &position;
}

}  // namespace lrexplain

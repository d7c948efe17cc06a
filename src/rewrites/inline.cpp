#include "rewrites/inline.h"

#include <algorithm>
#include <cctype>

namespace lrexplain {

namespace {

// Bounds on one substitution, so that a rewrite stays a small diff: the uses replaced (each one
// gets a copy of every alternative) and the alternatives copied into each use.
constexpr std::size_t kMaxUses = 3;
constexpr std::size_t kMaxAlternatives = 4;
// The single uses tried one at a time, of a nonterminal used more often: each is a Bison run.
constexpr std::size_t kMaxSingleUses = 3;

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool has_action(const FileRule& rule) { return rule.action.second > rule.action.first; }

// An action `{ }` with nothing in it: where the parser sets $$ to $1 before any action (every C
// skeleton; not C++'s variants), it does what no action does.
bool idle_action(const InlineIndex& index, const FileRule& rule) {
  if (!has_action(rule) || index.variants) return false;
  std::string_view code =
      index.text.substr(rule.action.first, rule.action.second - rule.action.first);
  return code.size() >= 2 && code.front() == '{' && code.back() == '}' &&
         trimmed(code.substr(1, code.size() - 2)).empty();
}

bool has_modifier(const FileRule& rule) {
  return !rule.prec.empty() || rule.dprec != 0 || !rule.merge.empty() || rule.expect >= 0 ||
         rule.expect_rr >= 0;
}

bool has_midrule(const FileRule& rule) {
  return std::find(rule.rhs.begin(), rule.rhs.end(), "") != rule.rhs.end();
}

// An alternative that is its symbols and nothing else: no action (its value is its first
// symbol's, as a copy's would be), no modifier, nothing written after the last symbol.
bool plain(const InlineIndex& index, const FileRule& rule) {
  bool idle = idle_action(index, rule);
  if ((has_action(rule) && !idle) || has_modifier(rule) || has_midrule(rule)) return false;
  if (idle) return rule.end.offset == rule.action.second;
  return rule.rhs.empty() || rule.end.offset == rule.symbol_spans.back().second;
}

std::string_view symbols_text(const InlineIndex& index, const FileRule& rule) {
  if (rule.rhs.empty()) return {};
  std::size_t from = rule.symbol_spans.front().first;
  return index.text.substr(from, rule.symbol_spans.back().second - from);
}

// The rule's last token as written, "" when it has none.
std::string last_token(const InlineIndex& index, const std::vector<int>& rhs,
                       const std::vector<std::string>& names) {
  for (std::size_t k = rhs.size(); k-- > 0;) {
    if (!index.grammar->symbols[rhs[k]].is_nonterm) return names[k];
  }
  return "";
}

bool has_precedence(const InlineIndex& index, const std::string& token) {
  return !token.empty() && find_precedence(*index.file, token) != nullptr;
}

// Where no %prec says otherwise, Bison gives a rule the precedence of its last token: the copy
// must end in the rule's own last token, or neither may have a precedence.
bool keeps_precedence(const InlineIndex& index, int user, int position, int alternative) {
  const FileRule& rule = index.file->rules[user];
  if (!rule.prec.empty()) return true;
  const Rule& old_rule = index.grammar->rules[index.report_rule[user]];
  const Rule& inner = index.grammar->rules[index.report_rule[alternative]];
  std::vector<int> rhs(old_rule.rhs.begin(), old_rule.rhs.begin() + position);
  std::vector<std::string> names(rule.rhs.begin(), rule.rhs.begin() + position);
  rhs.insert(rhs.end(), inner.rhs.begin(), inner.rhs.end());
  const std::vector<std::string>& inner_names = index.file->rules[alternative].rhs;
  names.insert(names.end(), inner_names.begin(), inner_names.end());
  rhs.insert(rhs.end(), old_rule.rhs.begin() + position + 1, old_rule.rhs.end());
  names.insert(names.end(), rule.rhs.begin() + position + 1, rule.rhs.end());
  std::string before = last_token(index, old_rule.rhs, rule.rhs);
  std::string after = last_token(index, rhs, names);
  return before == after || (!has_precedence(index, before) && !has_precedence(index, after));
}

// Copies a string, character literal or comment of the action from `at`; false when none
// starts there.
bool copy_literal(std::string_view action, std::size_t& at, std::string& out) {
  char c = action[at];
  std::size_t end;
  if (c == '"' || c == '\'') {
    for (end = at + 1; end < action.size() && action[end] != c; ++end) {
      if (action[end] == '\\') ++end;
    }
    end = std::min(end + 1, action.size());
  } else if (action.substr(at, 2) == "/*") {
    end = action.find("*/", at + 2);
    end = end == std::string_view::npos ? action.size() : end + 2;
  } else if (action.substr(at, 2) == "//") {
    end = action.find('\n', at);
    if (end == std::string_view::npos) end = action.size();
  } else {
    return false;
  }
  out.append(action.substr(at, end - at));
  at = end;
  return true;
}

// The action with each $k and @k past the substituted symbol's position `at` (from 1) moved by
// `shift`, as the symbols after it move. A reference to the symbol itself stays only where its
// alternative is one symbol, whose value and place then stand there; a reference by name is
// refused (false), as is an '@' or '$' that Bison would read otherwise.
bool renumbered(std::string_view action, int at, int shift, bool keeps_self, std::string& out) {
  for (std::size_t k = 0; k < action.size();) {
    if (copy_literal(action, k, out)) continue;
    char c = action[k];
    if (c != '$' && c != '@') {
      out += c;
      ++k;
      continue;
    }
    out += c;
    ++k;
    if (c == '$' && k < action.size() && action[k] == '<') {
      std::size_t close = action.find('>', k);
      if (close == std::string_view::npos) return false;
      out.append(action.substr(k, close + 1 - k));
      k = close + 1;
    }
    if (k < action.size() && action[k] == '$') {
      out += action[k++];
      continue;
    }
    bool negative = k < action.size() && action[k] == '-';
    std::size_t digits = k + negative;
    std::size_t end = digits;
    while (end < action.size() && std::isdigit(static_cast<unsigned char>(action[end]))) ++end;
    if (end == digits) return false;
    int number = std::stoi(std::string(action.substr(digits, end - digits)));
    if (!negative && number == at && !keeps_self) return false;
    if (!negative && number > at) number += shift;
    if (negative) out += '-';
    out += std::to_string(number);
    k = end;
  }
  return true;
}

// The user's alternative with the symbol at `position` replaced by `inner` (its symbols as
// written, `length` of them); false where its action cannot follow.
bool substituted(const InlineIndex& index, int user, int position, std::string_view inner,
                 int length, std::string& out) {
  const FileRule& rule = index.file->rules[user];
  std::string_view text = index.text;
  auto [first, last] = rule.symbol_spans[position];
  std::string before(text.substr(rule.position.offset, first - rule.position.offset));
  std::string after(text.substr(last, rule.end.offset - last));
  if (has_action(rule)) {
    std::string action;
    std::size_t from = rule.action.first, to = rule.action.second;
    if (!renumbered(text.substr(from, to - from), position + 1, length - 1, length == 1, action))
      return false;
    after = std::string(text.substr(last, from - last)) + action +
            std::string(text.substr(to, rule.end.offset - to));
  }
  // An empty nonterminal first gives the rule's location its start (the end of what came
  // before); without it, the rule would start at its next symbol.
  if (inner.empty() && position == 0 && rule.rhs.size() > 1 && index.locations) return false;
  if (inner.empty()) {
    while (!before.empty() && blank(before.back())) before.pop_back();
    if (before.empty()) after = std::string(trimmed(after));
  }
  if (inner.empty() && rule.rhs.size() == 1) {
    out = "%empty";
    if (!after.empty()) out += " " + after;
  } else {
    out = before + std::string(inner) + after;
  }
  return true;
}

// A user rule whose text the substitution can copy: no mid-rule action (whose own $k would
// move), no rule-level %expect (which a copy would double), no named reference.
bool copyable(const InlineIndex& index, int user) {
  const FileRule& rule = index.file->rules[user];
  if (has_midrule(rule) || rule.expect >= 0 || rule.expect_rr >= 0) return false;
  std::size_t to = has_action(rule) ? rule.action.first : rule.end.offset;
  return index.text.substr(rule.position.offset, to - rule.position.offset).find('[') ==
         std::string_view::npos;
}

// Whether the text between two alternatives of one nonterminal is only their '|'.
bool separated(const InlineIndex& index, const FileRule& a, const FileRule& b) {
  if (b.position.offset < a.end.offset) return false;
  return trimmed(index.text.substr(a.end.offset, b.position.offset - a.end.offset)) == "|";
}

// The bytes of the whole definition `N: ... ;` of consecutive alternatives, with its line
// where it stands alone on it; false when the text around them does not read so.
bool definition_span(const InlineIndex& index, const std::vector<int>& alternatives,
                     const std::string& name, TextEdit& edit) {
  const std::vector<FileRule>& rules = index.file->rules;
  for (std::size_t k = 1; k < alternatives.size(); ++k) {
    if (alternatives[k] != alternatives[k - 1] + 1 ||
        !separated(index, rules[alternatives[k - 1]], rules[alternatives[k]]))
      return false;
  }
  std::string_view text = index.text;
  std::size_t from = rules[alternatives.front()].position.offset;
  while (from > 0 && blank(text[from - 1])) --from;
  if (from == 0 || text[from - 1] != ':') return false;
  --from;
  while (from > 0 && blank(text[from - 1])) --from;
  if (from < name.size() || text.substr(from - name.size(), name.size()) != name) return false;
  from -= name.size();
  std::size_t to = rules[alternatives.back()].end.offset;
  std::size_t semicolon = to;
  while (semicolon < text.size() && blank(text[semicolon])) ++semicolon;
  if (semicolon < text.size() && text[semicolon] == ';') to = semicolon + 1;
  std::size_t line = text.rfind('\n', from);
  line = line == std::string_view::npos ? 0 : line + 1;
  std::size_t end = text.find('\n', to);
  if (trimmed(text.substr(line, from - line)).empty() && end != std::string_view::npos &&
      trimmed(text.substr(to, end - to)).empty()) {
    from = line;
    to = end + 1;
  }
  edit = {from, to, ""};
  return true;
}

// The bytes of one alternative with the '|' that parts it from a neighbour.
bool alternative_span(const InlineIndex& index, const std::vector<int>& alternatives, std::size_t k,
                      TextEdit& edit) {
  const std::vector<FileRule>& rules = index.file->rules;
  if (k == 0) {
    if (!separated(index, rules[alternatives[0]], rules[alternatives[1]])) return false;
    std::size_t from = rules[alternatives[0]].position.offset;
    // An empty first alternative written as nothing starts right after the ':'.
    edit = {from, rules[alternatives[1]].position.offset,
            from > 0 && !blank(index.text[from - 1]) ? " " : ""};
  } else {
    if (!separated(index, rules[alternatives[k - 1]], rules[alternatives[k]])) return false;
    edit = {rules[alternatives[k - 1]].end.offset, rules[alternatives[k]].end.offset, ""};
  }
  return true;
}

std::string rule_number(const InlineIndex& index, int file_rule) {
  return std::to_string(index.grammar->rules[index.report_rule[file_rule]].number);
}

// The alternatives of `inner` substituted for the use, joined as alternatives of the user.
bool use_replaced(const InlineIndex& index, std::pair<int, int> use, const std::vector<int>& inner,
                  std::string& out) {
  auto [user, position] = use;
  if (!copyable(index, user)) return false;
  for (int alternative : inner) {
    const FileRule& rule = index.file->rules[alternative];
    std::string copy;
    if (!keeps_precedence(index, user, position, alternative) ||
        !substituted(index, user, position, symbols_text(index, rule),
                     static_cast<int>(rule.rhs.size()), copy))
      return false;
    if (!out.empty()) out += " | ";
    out += copy;
  }
  return true;
}

TextEdit whole_rule(const InlineIndex& index, int user, std::string text) {
  const FileRule& rule = index.file->rules[user];
  return {rule.position.offset, rule.end.offset, std::move(text)};
}

void sort_edits(std::vector<TextEdit>& edits) {
  std::sort(edits.begin(), edits.end(),
            [](const TextEdit& a, const TextEdit& b) { return a.from < b.from; });
}

// Every use of the nonterminal replaced by all its alternatives, and its definition gone.
bool substitute_everywhere(const InlineIndex& index, const std::string& name,
                           const std::vector<int>& alternatives,
                           const std::vector<std::pair<int, int>>& uses, Rewrite& rewrite) {
  if (uses.size() > kMaxUses || alternatives.size() > kMaxAlternatives) return false;
  std::string users;
  for (const auto& use : uses) {
    std::string text;
    if (!use_replaced(index, use, alternatives, text)) return false;
    rewrite.edits.push_back(whole_rule(index, use.first, text));
    users += users.empty() ? "rule " : ", ";
    users += rule_number(index, use.first);
  }
  TextEdit definition;
  if (!definition_span(index, alternatives, name, definition)) return false;
  rewrite.edits.push_back(definition);
  sort_edits(rewrite.edits);
  rewrite.description = "write the alternatives of " + name + " in place of its use" +
                        (uses.size() == 1 ? " in " : "s in ") + users + ", and delete its rules";
  return true;
}

// One use replaced by all the alternatives; the nonterminal stays for its other uses.
bool substitute_at(const InlineIndex& index, const std::string& name,
                   const std::vector<int>& alternatives, std::pair<int, int> use,
                   Rewrite& rewrite) {
  std::string text;
  if (alternatives.size() > kMaxAlternatives || !use_replaced(index, use, alternatives, text))
    return false;
  rewrite.edits = {whole_rule(index, use.first, text)};
  rewrite.description = "write the alternatives of " + name + " in place of its use in rule " +
                        rule_number(index, use.first);
  return true;
}

// The uses in the rules near the conflict first, then the others, as many as are tried.
std::vector<std::pair<int, int>> single_uses(const InlineIndex& index,
                                             const std::vector<std::pair<int, int>>& uses,
                                             const std::vector<int>& near) {
  std::vector<std::pair<int, int>> first, rest;
  for (const auto& use : uses) {
    bool close = std::find(near.begin(), near.end(), index.report_rule[use.first]) != near.end();
    (close ? first : rest).push_back(use);
  }
  first.insert(first.end(), rest.begin(), rest.end());
  if (first.size() > kMaxSingleUses) first.resize(kMaxSingleUses);
  return first;
}

// The one rule moved into the nonterminal's only use, as an alternative of its own there.
bool move_into_use(const InlineIndex& index, const std::string& name,
                   const std::vector<int>& alternatives, std::pair<int, int> use, int moved,
                   Rewrite& rewrite) {
  std::size_t k = std::find(alternatives.begin(), alternatives.end(), moved) - alternatives.begin();
  if (alternatives.size() < 2 || k == alternatives.size()) return false;
  std::string copy;
  if (!use_replaced(index, use, {moved}, copy)) return false;
  const FileRule& user = index.file->rules[use.first];
  std::string own(index.text.substr(user.position.offset, user.end.offset - user.position.offset));
  TextEdit removal;
  if (!alternative_span(index, alternatives, k, removal)) return false;
  rewrite.edits = {whole_rule(index, use.first, own + " | " + copy), removal};
  sort_edits(rewrite.edits);
  rewrite.description = "move rule " + rule_number(index, moved) + " into rule " +
                        rule_number(index, use.first) + ", the only use of " + name;
  return true;
}

}  // namespace

InlineIndex index_file_rules(const Grammar& grammar, const GrammarFile& file,
                             const RuleLocations& locations, std::string_view text) {
  InlineIndex index{&grammar, &file, text, {}, {}, {}, file.start, false, false};
  index.variants = text.find("variant") != std::string_view::npos;
  index.locations =
      text.find('@') != std::string_view::npos || text.find("%locations") != std::string_view::npos;
  index.report_rule.assign(file.rules.size(), kNone);
  for (std::size_t number = 0; number < locations.file_rule.size(); ++number) {
    int at = locations.file_rule[number];
    if (at != kNone) index.report_rule[at] = find_rule(grammar, static_cast<int>(number));
  }
  for (int f = 0; f < static_cast<int>(file.rules.size()); ++f) {
    const FileRule& rule = file.rules[f];
    if (rule.lhs.empty()) continue;
    if (index.start.empty()) index.start = rule.lhs;
    index.alternatives[rule.lhs].push_back(f);
    for (int k = 0; k < static_cast<int>(rule.rhs.size()); ++k) {
      if (!rule.rhs[k].empty()) index.uses[rule.rhs[k]].push_back({f, k});
    }
  }
  return index;
}

std::vector<Rewrite> inline_rewrites(const InlineIndex& index, int rule,
                                     const std::vector<int>& near) {
  std::vector<Rewrite> found;
  const std::string& name = index.grammar->rules[rule].lhs_name;
  auto alternatives = index.alternatives.find(name);
  auto uses = index.uses.find(name);
  if (name == index.start || alternatives == index.alternatives.end() || uses == index.uses.end())
    return found;
  int moved = kNone;
  for (int alternative : alternatives->second) {
    const FileRule& entry = index.file->rules[alternative];
    // A recursive nonterminal has no finite substitution.
    if (index.report_rule[alternative] == kNone ||
        std::find(entry.rhs.begin(), entry.rhs.end(), name) != entry.rhs.end())
      return found;
    if (index.report_rule[alternative] == rule) moved = alternative;
  }
  for (std::size_t k = 0; k < uses->second.size(); ++k) {
    int user = uses->second[k].first;
    if (index.report_rule[user] == kNone || (k > 0 && uses->second[k - 1].first == user))
      return found;  // a rule Bison dropped, or two uses in one rule
  }
  // The rule taken out of its nonterminal had that rule's precedence, which a copy drops.
  const FileRule* own = moved == kNone ? nullptr : &index.file->rules[moved];
  if (own == nullptr || !plain(index, *own) ||
      has_precedence(index, last_token(index, index.grammar->rules[rule].rhs, own->rhs)))
    return found;
  bool all_plain =
      std::all_of(alternatives->second.begin(), alternatives->second.end(), [&](int f) {
        const FileRule& entry = index.file->rules[f];
        const Rule& rule_of = index.grammar->rules[index.report_rule[f]];
        return plain(index, entry) &&
               !has_precedence(index, last_token(index, rule_of.rhs, entry.rhs));
      });
  Rewrite rewrite;
  if (all_plain && substitute_everywhere(index, name, alternatives->second, uses->second, rewrite))
    found.push_back(std::move(rewrite));
  rewrite = {};
  if (uses->second.size() == 1 &&
      move_into_use(index, name, alternatives->second, uses->second[0], moved, rewrite))
    found.push_back(std::move(rewrite));
  if (!all_plain || uses->second.size() < 2) return found;
  for (const auto& use : single_uses(index, uses->second, near)) {
    rewrite = {};
    if (substitute_at(index, name, alternatives->second, use, rewrite))
      found.push_back(std::move(rewrite));
  }
  return found;
}

bool joined_rewrite(const Rewrite& a, const Rewrite& b, Rewrite& both) {
  both.edits = a.edits;
  both.edits.insert(both.edits.end(), b.edits.begin(), b.edits.end());
  sort_edits(both.edits);
  for (std::size_t k = 1; k < both.edits.size(); ++k) {
    if (both.edits[k].from < both.edits[k - 1].to) return false;
  }
  both.description = a.description + "; and " + b.description;
  return true;
}

}  // namespace lrexplain

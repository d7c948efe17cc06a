/*
 * Judges printed explanations against a grammar it reads itself from the report's text.
 * check_explanations builds a Checker, whose constructor runs read_rules and then nullable_names;
 * check_line then sorts each output line by its wording, looks up its rule and tests the claimed
 * positions. Failures gather as texts in problems, and checking goes on. The previous chain line
 * is the only state carried between output lines, so they must come in printed order.
 * count_conflicts stands apart and scans the report by itself.
 */
#include "testing/chain_check.h"

#include <map>
#include <set>
#include <sstream>

namespace lrexplain::testing {

// Cuts at blanks, but a name that opens with a quote runs on to a closing quote with a space or
// the line end after it. Without one, the name ends at the first blank.
std::vector<std::string> names_of(const std::string& line) {
  std::vector<std::string> names;
  std::size_t at = 0;
  while (true) {
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string::npos) break;
    std::size_t end = line.find_first_of(" \t\r", at);
    if (line[at] == '"' || line[at] == '\'') {
      char quote = line[at];
      for (std::size_t k = at + 1; k < line.size(); ++k) {
        // Steps over the escaped character, so the middle quote of '\'' does not close the name;
        // the test k > at + 1 does the same for a bare '''.
        if (line[k] == '\\') {
          ++k;
        } else if (line[k] == quote && (quote == '\'' ? k > at + 1 : true) &&
                   (k + 1 == line.size() || line[k + 1] == ' ')) {
          end = k + 1;
          break;
        }
      }
    }
    if (end == std::string::npos) end = line.size();
    names.push_back(line.substr(at, end - at));
    at = end;
  }
  return names;
}

namespace {

void add_rhs(GrammarRule& rule, const std::vector<std::string>& names, std::size_t from) {
  for (std::size_t k = from; k < names.size() && names[k] != "/*"; ++k) {
    if (names[k] != "%empty" && names[k] != "\xce\xb5") rule.rhs.push_back(names[k]);
  }
}

}  // namespace

// The rule lines of the grammar section: "rule N lhs -> rhs" (Bison 1.29 and earlier),
// "N line lhs -> rhs" after "  Number, Line, Rule" (1.31 to 1.35), or "N lhs: rhs" and
// "N | rhs" in groups up to two empty lines (1.875 to 3.8).
std::map<int, GrammarRule> read_rules(const std::string& report) {
  std::map<int, GrammarRule> rules;
  std::istringstream lines(report);
  std::string line;
  while (std::getline(lines, line) && line != "Grammar") {
  }
  std::getline(lines, line);
  if (line.rfind("rule ", 0) == 0) {
    for (; line.rfind("rule ", 0) == 0; std::getline(lines, line)) {
      std::vector<std::string> names = names_of(line);
      // "rule 5 e -> e '<' e" splits into rule, 5, e, -> and the rest, so the right-hand side
      // starts at names[4].
      GrammarRule rule{names[2], {}};
      add_rhs(rule, names, 4);
      rules[std::stoi(names[1])] = rule;
    }
    return rules;
  }
  std::getline(lines, line);
  bool numbered = line == "  Number, Line, Rule";
  if (numbered) std::getline(lines, line);
  std::string previous_lhs;
  // One empty line ends the numbered layout. In the other it only parts two groups, so the end
  // takes two in a row, and each rule line sets the count back to 0.
  for (int empty = 0; empty < (numbered ? 1 : 2); std::getline(lines, line)) {
    std::vector<std::string> names = names_of(line);
    if (names.empty()) {
      ++empty;
      continue;
    }
    empty = 0;
    GrammarRule rule;
    if (numbered) {
      rule.lhs = names[2];
      add_rhs(rule, names, 4);
    } else {
      // "1 s: IF s" gives s by dropping the colon; "2 | IF s ELSE s" then takes s from the rule
      // before.
      rule.lhs = names[1] == "|" ? previous_lhs : names[1].substr(0, names[1].size() - 1);
      add_rhs(rule, names, 2);
    }
    previous_lhs = rule.lhs;
    rules[std::stoi(names[0])] = rule;
  }
  return rules;
}

std::set<std::string> nullable_names(const std::map<int, GrammarRule>& rules) {
  std::set<std::string> nullable;
  // Repeats whole passes until one adds nothing, since a rule can turn nullable through a rule
  // with a higher number. An empty right-hand side leaves all true, which starts it off.
  for (bool changed = true; changed;) {
    changed = false;
    for (const auto& [number, rule] : rules) {
      bool all = true;
      for (const std::string& s : rule.rhs) all = all && nullable.count(s) > 0;
      if (all && nullable.insert(rule.lhs).second) changed = true;
    }
  }
  return nullable;
}

namespace {

class Checker {
 public:
  Checker(const std::string& report)
      : rules_(read_rules(report)), nullable_(nullable_names(rules_)) {}

  void check(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) check_line(line);
  }

  std::vector<std::string> problems;

 private:
  void fail(const std::string& line, const std::string& why) {
    problems.push_back(why + ": " + line);
  }

  // The printed text of a rule as lrexplain writes it, without a dot.
  std::string rendering(const GrammarRule& rule) {
    std::string text = rule.lhs + " ->";
    if (rule.rhs.empty()) return text + " /* empty */";
    for (std::size_t k = 0; k < rule.rhs.size(); ++k) {
      const std::string& s = rule.rhs[k];
      text += " [" + std::to_string(k) + ":] " + (nullable_.count(s) ? "(" + s + ")" : s);
    }
    return text;
  }

  // Returns the rule even when its text differs, so the position tests still run; null means that
  // the number is unknown.
  const GrammarRule* rule_of(const std::string& line, int number, const std::string& text) {
    auto found = rules_.find(number);
    if (found == rules_.end()) {
      fail(line, "no rule " + std::to_string(number));
      return nullptr;
    }
    std::string undotted = text;
    for (std::size_t dot = undotted.find(" ."); dot != std::string::npos;
         dot = undotted.find(" .", dot + 1)) {
      // Takes out " ." only before a space or at the end, so a name that starts with a dot stays:
      // "IF . [1:] s" becomes "IF [1:] s".
      if (dot + 2 == undotted.size() || undotted[dot + 2] == ' ') undotted.erase(dot, 2);
    }
    if (rendering(found->second) != undotted) fail(line, "rule text differs");
    return &found->second;
  }

  bool nullable_span(const GrammarRule& rule, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) {
      if (!nullable_.count(rule.rhs[k])) return false;
    }
    return true;
  }

  // x at a start (end) position of the rule of y.
  void check_position(const std::string& line, const std::string& x, const std::string& y,
                      const GrammarRule& rule, bool at_end) {
    if (rule.lhs != y) fail(line, "rule is not one of " + y);
    std::size_t m = rule.rhs.size();
    for (std::size_t k = 0; k < m; ++k) {
      if (rule.rhs[k] != x) continue;
      // Each x in the rule is tried. For s at the end of s -> IF s ELSE s, index 1 fails unless
      // ELSE and s are nullable, but index 3 has nothing after it and passes.
      if (at_end ? nullable_span(rule, k + 1, m) : nullable_span(rule, 0, k)) return;
    }
    fail(line, x + " is not at that place of the rule");
  }

  void check_line(const std::string& text) {
    // find_first_not_of gives npos on a blank line; min turns that into the line's size, since
    // substr throws beyond it.
    std::string line = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    std::vector<std::string> m;
    for (const char* phrase : {"at the start of", "at the end of", "at end of"}) {
      if (match(line, {"[", std::string("] occurs ") + phrase + " [", "] (rule ", " : ", ")"}, m) &&
          is_number(m[2])) {
        const GrammarRule* rule = rule_of(line, std::stoi(m[2]), m[3]);
        bool at_end = std::string(phrase) != "at the start of";
        if (rule) check_position(line, m[0], m[1], *rule, at_end);
        link(line, at_end ? "end" : "start", m[0], m[1]);
        return;
      }
    }
    // A line that is not a chain line ends the chain, so the next chain line has nothing to link
    // to.
    previous_kind_.clear();
    bool follows =
        match(line, {"[", "] follows [", "] at positions (", ",", ") in rule ", " : ", ""}, m);
    bool after =
        !follows &&
        match(line, {"[", "] occurs after [", "] at positions (", ",", ") in rule ", " (", ")"}, m);
    if ((follows || after) && is_number(m[2]) && is_number(m[3]) && is_number(m[4])) {
      std::size_t i = std::stoul(m[2]);
      std::size_t j = std::stoul(m[3]);
      const GrammarRule* rule = rule_of(line, std::stoi(m[4]), m[5]);
      // The range tests come first because the later ones index the rule. A negative position
      // wraps to a huge value in stoul and fails them too. With i = 0 and j = 2, the symbol at 1
      // must be nullable.
      if (rule && (i >= j || j >= rule->rhs.size() || !nullable_span(*rule, i + 1, j) ||
                   (follows && (rule->rhs[i] != m[1] || rule->rhs[j] != m[0])))) {
        fail(line, "the symbols do not stand side by side there");
      }
      return;
    }
    if ((match(line, {"[", "] can be shifted next in rule ", " (", ")"}, m) ||
         match(line, {"Option to reduce epsilon symbol [", "] in rule ", " (", ")"}, m)) &&
        is_number(m[1])) {
      rule_of(line, std::stoi(m[1]), m[2]);
    }
  }

  // Accepts one leading minus: "-1" passes, while "", "-" and "--1" do not.
  static bool is_number(const std::string& text) {
    std::size_t digits = text.find_first_not_of('-') == 0 ? 0 : 1;
    return text.size() > digits &&
           text.find_first_not_of("0123456789", digits) == std::string::npos;
  }

  // The line as the literal pieces with a text captured between each two: the first piece
  // opens the line, the last one closes it (an empty last piece takes the rest of the line),
  // and each piece between is the first occurrence after the text before it.
  static bool match(const std::string& line, const std::vector<std::string>& pieces,
                    std::vector<std::string>& captured) {
    captured.clear();
    if (line.compare(0, pieces[0].size(), pieces[0]) != 0) return false;
    std::size_t at = pieces[0].size();
    for (std::size_t k = 1; k < pieces.size(); ++k) {
      bool last = k + 1 == pieces.size();
      // The last piece is looked for at the line's end, not at its first occurrence, so a ")"
      // inside the rule text, as in "(s)", stays in the captured text.
      std::size_t found = last ? (line.size() >= pieces[k].size() ? line.size() - pieces[k].size()
                                                                  : std::string::npos)
                               : line.find(pieces[k], at);
      if (found == std::string::npos || found < at) return false;
      if (last && line.compare(found, pieces[k].size(), pieces[k]) != 0) return false;
      captured.push_back(line.substr(at, found - at));
      at = found + pieces[k].size();
    }
    return true;
  }

  // A start chain prints downwards (each line's first symbol is the next line's second), an
  // end chain upwards (each line's second symbol is the next line's first).
  void link(const std::string& line, const std::string& kind, const std::string& x,
            const std::string& y) {
    if (previous_kind_ == kind) {
      bool linked = kind == "start" ? previous_x_ == y : previous_y_ == x;
      if (!linked) fail(line, "the chain does not link to the line before");
    }
    // Stored even after a broken link, so one break is reported once.
    previous_kind_ = kind;
    previous_x_ = x;
    previous_y_ = y;
  }

  // Must stay declared before nullable_, which the constructor builds from it.
  std::map<int, GrammarRule> rules_;
  std::set<std::string> nullable_;
  std::string previous_kind_;
  std::string previous_x_;
  std::string previous_y_;
};

}  // namespace

// Collects the tokens that have acted in the current state and counts a bracketed reduce for one
// of them. In state 5 of the mini reports the shift adds ELSE, its bracketed reduce then counts 1,
// and $default is only added.
int count_conflicts(const std::string& report) {
  std::istringstream lines(report);
  std::set<std::string> acted;
  int conflicts = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("state", 0) == 0 || line.rfind("State ", 0) == 0) acted.clear();
    std::vector<std::string> names = names_of(line);
    if (names.size() < 2) continue;
    std::size_t reduce = line.find("reduce using rule");
    bool shift = line.find("shift, and go to state") != std::string::npos;
    if (reduce != std::string::npos && reduce > 0 && line[reduce - 1] == '[') {
      conflicts += acted.count(names[0]) ? 1 : 0;
    } else if (shift || reduce != std::string::npos) {
      acted.insert(names[0]);
    }
  }
  return conflicts;
}

std::vector<std::string> check_explanations(const std::string& report, const std::string& output) {
  Checker checker(report);
  checker.check(output);
  return checker.problems;
}

}  // namespace lrexplain::testing

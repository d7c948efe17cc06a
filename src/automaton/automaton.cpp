#include "automaton/automaton.h"

#include <algorithm>
#include <cstring>

#include "report/fields.h"
#include "report/names.h"

namespace lrexplain {

namespace {

// Where a line of the state section belongs: the line after a state line, the item block of
// the newer layout, the actions, or a counterexample block that runs to the next state.
enum class Region { kBefore, kAfterStateLine, kItems, kActions, kCounterexample };

struct Reader {
  const Grammar& grammar;
  Layout layout;
  Automaton& automaton;
  Region region = Region::kBefore;
  bool broken = false;  // something the parser cannot be built from
};

// "state N" or "State N", N one or more digits and nothing else.
bool state_line(const std::string& line, int& number) {
  if (!starts_with(line, "state ") && !starts_with(line, "State ")) return false;
  if (line.size() == 6 || line.size() > 15) return false;
  if (line.find_first_not_of("0123456789", 6) != std::string::npos) return false;
  return scan_int(line.c_str() + 6, number);
}

bool counterexample_line(const std::string& line) {
  return starts_with(line, "    shift/reduce conflict on") ||
         starts_with(line, "    reduce/reduce conflict on");
}

int symbol_of(const Grammar& grammar, const std::string& name) {
  auto found = grammar.symbol_index.find(name);
  return found == grammar.symbol_index.end() ? kNone : found->second;
}

int rule_of(const Grammar& grammar, int number) {
  auto found = grammar.ruleno2idx.find(number);
  return found == grammar.ruleno2idx.end() ? kNone : found->second;
}

// The number that follows `prefix` at the start of text, or kNone.
int number_after(const std::string& text, const char* prefix) {
  int value = kNone;
  if (!starts_with(text, prefix) || !scan_int(text.c_str() + std::strlen(prefix), value)) {
    return kNone;
  }
  return value;
}

ParserState& current(Reader& reader) { return reader.automaton.states.back(); }

// The rule of "reduce using rule N (X)"; broken when N names no rule.
bool add_reduce(Reader& reader, int token, const std::string& action, bool bracketed) {
  int rule = rule_of(reader.grammar, number_after(action, bracketed ? "[reduce using rule "
                                                                    : "reduce using rule "));
  if (rule == kNone) return false;
  ParserState& state = current(reader);
  if (bracketed) {
    state.bracketed.push_back({token, ActionKind::kReduce, rule});
  } else if (reader.grammar.symbols[token].name == "$default") {
    state.default_rule = rule;
  } else {
    state.actions.push_back({token, ActionKind::kReduce, rule});
  }
  return true;
}

// One action: false when the line is an action line that cannot be read.
bool add_action(Reader& reader, int token, const std::string& action) {
  ParserState& state = current(reader);
  bool nonterm = reader.grammar.symbols[token].is_nonterm;
  int target = number_after(action, "shift, and go to state ");
  if (target == kNone) target = number_after(action, "go to state ");
  if (target != kNone) {
    (nonterm ? state.gotos : state.actions).push_back({token, ActionKind::kShift, target});
    return target >= 0;
  }
  if (starts_with(action, "reduce using rule")) return add_reduce(reader, token, action, false);
  if (starts_with(action, "[reduce using rule")) return add_reduce(reader, token, action, true);
  if (action == "accept") {
    if (reader.grammar.symbols[token].name == "$default") {
      state.default_accept = true;
    } else {
      state.actions.push_back({token, ActionKind::kAccept, kNone});
    }
  } else if (action == "error (nonassociative)") {
    state.actions.push_back({token, ActionKind::kError, kNone});
  }
  return true;
}

bool is_action_text(const std::string& text) {
  return starts_with(text, "shift, and go to state") || starts_with(text, "go to state") ||
         starts_with(text, "reduce using rule") || starts_with(text, "[reduce using rule") ||
         text == "accept" || text == "error (nonassociative)";
}

// "    TOKEN  action": the token is a name at column 4 (newer) or the first field (old).
void read_action_line(Reader& reader, const std::string& line) {
  if (line.size() <= 4 || !is_blank(line[0]) || reader.automaton.states.empty()) return;
  std::size_t cursor = 0;
  std::string token;
  if (reader.layout == Layout::kColonRules) {
    if (line.compare(0, 4, "    ") != 0 || is_blank(line[4])) return;
    cursor = 4;
    token = std::string(read_name(line, cursor));
    if (cursor >= line.size() || !is_blank(line[cursor])) return;
  } else {
    read_field(line, cursor, token);
  }
  skip_blanks(line, cursor);
  std::string action = line.substr(cursor);
  if (!is_action_text(action)) return;
  int symbol = symbol_of(reader.grammar, token);
  if (symbol == kNone || !add_action(reader, symbol, action)) reader.broken = true;
}

// An old item line: "    lhs  ->  a . b   (rule N)"; the dot's place is the count of
// fields between the arrow and it.
void read_old_item(Reader& reader, const std::string& line) {
  std::size_t close = line.rfind(')');
  std::size_t open = line.rfind("(rule ");
  if (open == std::string::npos || close == std::string::npos || close < open) return;
  int rule = rule_of(reader.grammar, number_after(line.substr(open), "(rule "));
  std::size_t cursor = line.find(" -> ") + 4;
  int fields = 0;
  int dot = kNone;
  std::string field;
  while (cursor < open) {
    read_field(line, cursor, field);
    if (field.empty() || cursor > open) break;
    if (field == ".") {
      dot = fields;
    } else {
      ++fields;
    }
  }
  if (rule == kNone || dot == kNone || fields != reader.grammar.rules[rule].nrhs) return;
  current(reader).items.push_back({rule, dot});
}

// A newer item line: "  N lhs: a . b  [lookaheads]" or "  N    | a . b".
void read_newer_item(Reader& reader, const std::string& line) {
  std::size_t cursor = 0;
  std::string field;
  read_field(line, cursor, field);
  int number = 0;
  if (!scan_int(field.c_str(), number)) return;
  int rule = rule_of(reader.grammar, number);
  if (cursor < line.size()) read_name(line, cursor);  // "lhs:" or "|"
  skip_blanks(line, cursor);
  int fields = 0;
  int dot = kNone;
  while (cursor < line.size()) {
    std::string name(read_name(line, cursor));
    skip_blanks(line, cursor);
    if (name[0] == '[') break;
    if (name == "." || name == kBullet) {
      dot = fields;
    } else if (name != "%empty" && name != kEpsilon) {
      ++fields;
    }
  }
  if (rule == kNone || dot == kNone || fields != reader.grammar.rules[rule].nrhs) return;
  current(reader).items.push_back({rule, dot});
}

void open_state(Reader& reader, int number) {
  std::vector<ParserState>& states = reader.automaton.states;
  if (number != static_cast<int>(states.size())) reader.broken = true;
  states.emplace_back();
  reader.region = Region::kAfterStateLine;
}

void read_line_of_section(Reader& reader, const std::string& line) {
  int number = 0;
  if (state_line(line, number)) {
    open_state(reader, number);
    return;
  }
  switch (reader.region) {
    case Region::kBefore:
    case Region::kCounterexample:
      return;
    case Region::kAfterStateLine:
      reader.region = reader.layout == Layout::kColonRules ? Region::kItems : Region::kActions;
      return;
    case Region::kItems:
      if (line.empty()) {
        reader.region = Region::kActions;
      } else {
        read_newer_item(reader, line);
      }
      return;
    case Region::kActions:
      if (counterexample_line(line)) {
        reader.region = Region::kCounterexample;
      } else if (reader.layout != Layout::kColonRules && line.find(" -> ") != std::string::npos) {
        read_old_item(reader, line);
      } else {
        read_action_line(reader, line);
      }
      return;
  }
}

bool by_token(const Action& a, const Action& b) { return a.token < b.token; }

// Sorts each state's actions and gotos by symbol and checks every target; a token with two
// winning actions keeps the first.
bool finish_states(Automaton& automaton) {
  int n_states = static_cast<int>(automaton.states.size());
  bool in_range = n_states > 0;
  for (ParserState& state : automaton.states) {
    for (std::vector<Action>* list : {&state.actions, &state.gotos}) {
      std::stable_sort(list->begin(), list->end(), by_token);
      list->erase(std::unique(list->begin(), list->end(),
                              [](const Action& a, const Action& b) { return a.token == b.token; }),
                  list->end());
      for (const Action& action : *list) {
        if (action.kind == ActionKind::kShift && action.target >= n_states) in_range = false;
      }
    }
  }
  return in_range;
}

// The end token: rule 0's last symbol in the newer layout ("$accept: S $end"), "$" before.
int end_token_of(const Grammar& grammar, Layout layout) {
  if (layout == Layout::kColonRules) {
    int rule = rule_of(grammar, 0);
    if (rule == kNone || grammar.rules[rule].rhs.empty()) return kNone;
    return grammar.rules[rule].rhs.back();
  }
  return symbol_of(grammar, "$");
}

int shift_target(const std::vector<Action>& list, int symbol) {
  auto found = std::lower_bound(list.begin(), list.end(), Action{symbol}, by_token);
  if (found == list.end() || found->token != symbol || found->kind != ActionKind::kShift) {
    return kNone;
  }
  return found->target;
}

}  // namespace

void read_automaton_text(const Grammar& grammar, Layout layout, std::string_view text,
                         Automaton& automaton) {
  automaton = Automaton();
  Reader reader{grammar, layout, automaton};
  std::string line;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    line.assign(text, start, end - start);
    line.resize(std::strlen(line.c_str()));  // a line ends at its first NUL byte
    read_line_of_section(reader, line);
    start = end + 1;
  }
  automaton.end_token = end_token_of(grammar, layout);
  automaton.error_token = symbol_of(grammar, "error");
  bool in_range = finish_states(automaton);
  automaton.usable = !reader.broken && in_range && automaton.end_token != kNone;
}

namespace {

// A record of the model: false when it makes the model unusable.
bool add_record(const Grammar& grammar, const StateLine& record, ParserState& state) {
  if (record.kind == LineKind::kItem) {
    int rule = find_rule(grammar, record.number);
    if (record.fault == LineFault::kSound && rule != kNone && record.dot != kNone &&
        record.fields == grammar.rules[rule].nrhs) {
      state.items.push_back({rule, record.dot});
    }
    return true;
  }
  bool action = record.kind == LineKind::kAction || record.kind == LineKind::kBracketed ||
                record.kind == LineKind::kGoto || record.kind == LineKind::kDefault;
  if (!action || !record.exact) return true;
  int token = find_symbol(grammar, record.token);
  if (token == kNone) return false;
  if (record.kind == LineKind::kGoto || record.action == ActionKind::kShift) {
    if (record.number == kNone) return true;
    bool nonterm = grammar.symbols[token].is_nonterm;
    (nonterm ? state.gotos : state.actions).push_back({token, ActionKind::kShift, record.number});
    return record.number >= 0;
  }
  if (record.action == ActionKind::kReduce) {
    int rule = find_rule(grammar, record.number);
    if (rule == kNone) return false;
    if (record.kind == LineKind::kBracketed) {
      state.bracketed.push_back({token, ActionKind::kReduce, rule});
    } else if (record.kind == LineKind::kDefault) {
      state.default_rule = rule;
    } else {
      state.actions.push_back({token, ActionKind::kReduce, rule});
    }
  } else if (record.kind == LineKind::kDefault) {
    state.default_accept = true;
  } else {
    state.actions.push_back({token, record.action, kNone});
  }
  return true;
}

}  // namespace

void read_automaton(const Grammar& grammar, Layout layout, const std::vector<StateLine>& records,
                    Automaton& automaton) {
  automaton = Automaton();
  bool broken = false;
  for (const StateLine& record : records) {
    if (record.kind == LineKind::kState) {
      if (record.number != static_cast<int>(automaton.states.size())) broken = true;
      automaton.states.emplace_back();
    } else if (!automaton.states.empty() && !record.after_state_line &&
               !add_record(grammar, record, automaton.states.back())) {
      broken = true;
    }
  }
  automaton.end_token = end_token_of(grammar, layout);
  automaton.error_token = find_symbol(grammar, "error");
  bool in_range = finish_states(automaton);
  automaton.usable = !broken && in_range && automaton.end_token != kNone;
}

Action action_of(const Automaton& automaton, int state, int token) {
  const ParserState& entry = automaton.states[state];
  auto found =
      std::lower_bound(entry.actions.begin(), entry.actions.end(), Action{token}, by_token);
  if (found != entry.actions.end() && found->token == token) return *found;
  if (entry.default_rule != kNone) return {token, ActionKind::kReduce, entry.default_rule};
  if (entry.default_accept) return {token, ActionKind::kAccept, kNone};
  return {token, ActionKind::kError, kNone};
}

int transition(const Automaton& automaton, int state, int symbol) {
  const ParserState& entry = automaton.states[state];
  int target = shift_target(entry.gotos, symbol);
  return target != kNone ? target : shift_target(entry.actions, symbol);
}

}  // namespace lrexplain

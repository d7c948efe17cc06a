#include "explain/chains.h"

#include <algorithm>
#include <charconv>

#include "support/bitset.h"

namespace lrexplain {

namespace {

int chain_entry(const Relations& relations, Direction direction, int x, int y) {
  return direction == Direction::kStart ? relations.start(x, y) : relations.end(x, y);
}

const std::vector<Bitset>& direct_pairs(const Relations& relations, Direction direction) {
  return direction == Direction::kStart ? relations.direct_start : relations.direct_end;
}

// Starts the search afresh when it was run from another symbol or in the other direction.
void restart(const Relations& relations, Direction direction, int from, ChainSearch& search) {
  if (search.from == from && search.direction == direction) return;
  search.direction = direction;
  search.from = from;
  search.reached_from.assign(relations.n_symbols(), kNone);
  search.reached_from[from] = from;
  search.queue.assign(1, from);
  search.next = 0;
}

// Breadth-first search from `from` over the direct pairs, neighbours in ascending symbol
// number (rows keep the symbols' order), each symbol keeping the first step that reached it;
// the search goes on from where it stopped for an earlier target, until `to` is reached or
// there is nothing left.
void search_chain(const Relations& relations, Direction direction, int from, int to,
                  ChainSearch& search) {
  restart(relations, direction, from, search);
  const std::vector<Bitset>& direct = direct_pairs(relations, direction);
  std::vector<int>& reached_from = search.reached_from;
  while (search.next < search.queue.size() && reached_from[to] == kNone) {
    int a = search.queue[search.next++];
    int row = relations.row_of[a];
    if (row == kNone) continue;  // in no rule: no direct pairs
    for (int w = 0; w < direct[row].word_count(); ++w) {
      for_each_bit(direct[row].word(w), w * 64, [&](int j) {
        int b = relations.symbol_of[j];
        if (reached_from[b] != kNone) return;
        reached_from[b] = a;
        search.queue.push_back(b);
      });
    }
  }
  search.steps.clear();
  if (reached_from[to] == kNone) return;
  for (int b = to; b != from; b = reached_from[b]) {
    search.steps.push_back(
        ChainStep{reached_from[b], chain_entry(relations, direction, reached_from[b], b)});
  }
  std::reverse(search.steps.begin(), search.steps.end());
}

}  // namespace

// Each symbol decides the next, so a walk that comes
// back goes round a cycle for ever; Brent's check finds the cycle within a few rounds of it
// without a set of the symbols passed: the walk is compared with a symbol kept at each
// power of two steps.
bool walk_chain(const Grammar& grammar, const Relations& relations, Direction direction, int from,
                int to, std::vector<ChainStep>& steps) {
  int kept = from;
  int kept_for = 0;
  int span = 1;
  for (int c = from; c != to;) {
    int rule = chain_entry(relations, direction, c, to);
    if (rule == kNone) return false;
    steps.push_back(ChainStep{c, rule});
    c = grammar.rules[rule].lhs;
    if (c == kept) return false;
    if (++kept_for == span) {
      kept = c;
      kept_for = 0;
      span *= 2;
    }
  }
  return true;
}

void print_banner() {
  emit("**********************************************************************\n");
}

void append_number(std::string& text, int number) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, number);
  text.append(digits, result.ptr);
}

void write_text(const std::string& text) { std::fwrite(text.data(), 1, text.size(), out_sink()); }

void append_rule(std::string& text, const Grammar& grammar, int rule_index, int dot) {
  const Rule& rule = grammar.rules[rule_index];
  text += grammar.symbols[rule.lhs].name;
  text += " ->";
  if (rule.nrhs <= 0) {
    text += " /* empty */";
    return;
  }
  for (int i = 0; i < rule.nrhs; ++i) {
    int s = rule.rhs[i];
    bool nullable = grammar.nullable(s);
    text += " [";
    append_number(text, i);
    text += nullable ? ":] (" : ":] ";
    text += grammar.symbols[s].name;
    if (nullable) text += ')';
    if (i + 1 == dot) text += " .";
  }
}

namespace {

// The end of a chain line through the rule: "] <phrase> [lhs] (rule N : <rule>)\n".
void append_line_end(std::string& text, const Grammar& grammar, int rule_index,
                     const char* phrase) {
  const Rule& rule = grammar.rules[rule_index];
  text += "] ";
  text += phrase;
  text += " [";
  text += grammar.symbols[rule.lhs].name;
  text += "] (rule ";
  append_number(text, rule.number);
  text += " : ";
  append_rule(text, grammar, rule_index, 0);
  text += ")\n";
}

// The line end kept for the rule, written at its first use.
const std::string& kept_line_end(const Grammar& grammar, int rule_index, const char* phrase,
                                 ChainSearch& search) {
  if (search.phrase != phrase || search.line_ends.empty()) {
    search.phrase = phrase;
    search.line_ends.assign(grammar.n_rules(), std::string());
  }
  std::string& text = search.line_ends[rule_index];
  if (text.empty()) append_line_end(text, grammar, rule_index, phrase);
  return text;
}

// One line of a chain: "<indent>[symbol] <phrase> [lhs] (rule N : <rule>)".
void append_step(std::string& text, const Grammar& grammar, int indent, const ChainStep& step,
                 const char* phrase, ChainSearch& search) {
  text.append(indent > 0 ? indent : 0, ' ');
  text += '[';
  text += grammar.symbols[step.symbol].name;
  if (search.keep_line_ends) {
    text += kept_line_end(grammar, step.rule, phrase, search);
  } else {
    append_line_end(text, grammar, step.rule, phrase);
  }
}

}  // namespace

void print_rule(const Grammar& grammar, int rule_index, int dot) {
  std::string text;
  append_rule(text, grammar, rule_index, dot);
  write_text(text);
}

const std::vector<ChainStep>& find_chain(const Grammar& grammar, const Relations& relations,
                                         Direction direction, int from, int to,
                                         ChainSearch& search) {
  search.steps.clear();
  if (!walk_chain(grammar, relations, direction, from, to, search.steps)) {
    search_chain(relations, direction, from, to, search);
  }
  return search.steps;
}

void append_start_derivation(std::string& text, const Grammar& grammar, const Relations& relations,
                             int token, int target, int indent, ChainSearch& search) {
  const std::vector<ChainStep>& steps =
      find_chain(grammar, relations, Direction::kStart, token, target, search);
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    append_step(text, grammar, indent, *step, "occurs at the start of", search);
  }
}

void show_start_derivation(const Grammar& grammar, const Relations& relations, int token,
                           int target, int indent, ChainSearch& search) {
  std::string text;
  append_start_derivation(text, grammar, relations, token, target, indent, search);
  write_text(text);
}

void show_start_derivation(const Grammar& grammar, const Relations& relations, int token,
                           int target, int indent) {
  ChainSearch search;
  show_start_derivation(grammar, relations, token, target, indent, search);
}

void append_end_chain(std::string& text, const Grammar& grammar, const Relations& relations,
                      int from, int to, const char* phrase, ChainSearch& search) {
  for (const ChainStep& step : find_chain(grammar, relations, Direction::kEnd, from, to, search)) {
    append_step(text, grammar, 2, step, phrase, search);
  }
}

void show_end_chain(const Grammar& grammar, const Relations& relations, int from, int to,
                    const char* phrase, ChainSearch& search) {
  std::string text;
  append_end_chain(text, grammar, relations, from, to, phrase, search);
  write_text(text);
}

void show_end_chain(const Grammar& grammar, const Relations& relations, int from, int to,
                    const char* phrase) {
  ChainSearch search;
  show_end_chain(grammar, relations, from, to, phrase, search);
}

}  // namespace lrexplain

// explain/chains.h: the rule notation and the chains of rules that every explanation
// prints. Reads the grammar and the relations; writes to the out sink.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "relations/tables.h"
#include "report/grammar.h"

namespace lrexplain {

// Writes the line of 70 asterisks that opens every explanation.
void print_banner();

// Writes "lhs -> [0:] a [1:] (b)" with nullable symbols in parentheses and " ." after the
// dot-th symbol (no dot for 0); " /* empty */" for an empty rule. Ends no line.
void print_rule(const Grammar& grammar, int rule, int dot);
void append_rule(std::string& text, const Grammar& grammar, int rule, int dot);

// Appends the number as %d writes it.
void append_number(std::string& text, int number);

// Writes the text as it is to the out sink.
void write_text(const std::string& text);

// One step of a chain: the symbol and the rule whose right-hand side it stands in.
struct ChainStep {
  int symbol;
  int rule;
};

enum class Direction { kStart, kEnd };

// The walk by the table entries from `from` up to `to`, appended to steps; false when it comes
// back to a symbol it has passed (or, in a damaged table, meets an empty entry).
bool walk_chain(const Grammar& grammar, const Relations& relations, Direction direction, int from,
                int to, std::vector<ChainStep>& steps);

// What the chains from one symbol keep from one to the next. The breadth-first search over the
// direct pairs, so that the chains to later targets go on with it instead of starting again:
// each symbol keeps the first step that reached it, whatever the target the search ran for,
// so the path to a target is the one a search for that target alone finds. And, when asked
// to keep them, the ends of the chain lines, which depend on their rule alone.
struct ChainSearch {
  Direction direction = Direction::kStart;
  int from = kNone;
  std::vector<int> reached_from;  // symbol -> the symbol it was reached from, or kNone
  std::vector<int> queue;         // the symbols reached, in the order they were
  std::size_t next = 0;           // the next symbol of the queue to go on from
  std::vector<ChainStep> steps;   // the chain found last
  bool keep_line_ends = false;
  const char* phrase = nullptr;        // the phrase of the line ends kept
  std::vector<std::string> line_ends;  // rule index -> "] <phrase> [lhs] (rule N : <rule>)\n"
};

// The chain from `from` up to `to` (which must be related, or equal) through the start or end
// relation: the table walk, or, when that walk would come back to a symbol it has passed,
// the breadth-first path over the direct pairs. The chain lives in the search and is valid
// until its next call.
const std::vector<ChainStep>& find_chain(const Grammar& grammar, const Relations& relations,
                                         Direction direction, int from, int to,
                                         ChainSearch& search);

// Writes, from the target down to the token, one line per rule by which the token occurs at
// the start of the target; nothing when they are equal.
void show_start_derivation(const Grammar& grammar, const Relations& relations, int token,
                           int target, int indent);
void show_start_derivation(const Grammar& grammar, const Relations& relations, int token,
                           int target, int indent, ChainSearch& search);
void append_start_derivation(std::string& text, const Grammar& grammar, const Relations& relations,
                             int token, int target, int indent, ChainSearch& search);

// Writes the chain by which `from` occurs at the end of `to`, one line per rule in the order
// of the walk: "  [symbol] <phrase> [lhs] (rule N : <rule>)".
void show_end_chain(const Grammar& grammar, const Relations& relations, int from, int to,
                    const char* phrase);
void show_end_chain(const Grammar& grammar, const Relations& relations, int from, int to,
                    const char* phrase, ChainSearch& search);
void append_end_chain(std::string& text, const Grammar& grammar, const Relations& relations,
                      int from, int to, const char* phrase, ChainSearch& search);

}  // namespace lrexplain

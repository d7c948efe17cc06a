// grammar_file/reader.h: the grammar file (.y) the report was made from, read just enough to
// know where each rule stands and what its declarations say that the report does not: the
// expected conflict counts, whether the parser is GLR, the precedence declarations and the
// rule modifiers, with the places where an edit would go. Reads the bytes of the file; writes
// a plain GrammarFile that nothing changes afterwards. Never fails: bytes that do not read as a
// grammar give fewer rules, and the caller finds out when it compares them with the report's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lrexplain {

// A place in the file as Bison counts it: lines from 1, columns from 1, a tab to the next
// multiple of 8 plus 1, a UTF-8 character one column.
struct SourcePosition {
  int line = 0;  // 0: not known
  int column = 0;
  std::size_t offset = 0;  // the bytes of the file before this place
};

// One rule, in the order in which Bison numbers them: a mid-rule action's rule comes before
// the rule that holds it.
struct FileRule {
  std::string lhs;               // "" for a mid-rule action's rule
  std::vector<std::string> rhs;  // as written ('+', "<=", NAME); "" stands for a mid-rule action
  SourcePosition position;       // the first symbol, %empty, action or modifier; for an empty
                                 // right-hand side the end of the ':' or '|' before it; for a
                                 // mid-rule action's rule, its '{'
  int holder = -1;               // a mid-rule action's rule: the index of the rule that holds it
  SourcePosition end;  // just after the last symbol, action or modifier (of the '{ }' for a
                       // mid-rule action's rule): where a %prec or %expect would be added
  std::string prec;    // %prec SYMBOL as written, "" when none
  int dprec = 0;       // %dprec N, 0 when none
  std::string merge;   // %merge <f>: "f", "" when none
  int expect = -1;     // the rule's own %expect N, -1 when none
  int expect_rr = -1;  // the rule's own %expect-rr N, -1 when none
  // Bytes [first, second) of each right-hand side symbol as written (a mid-rule action's '{ }'),
  // and of the rule's final action; an empty action when it has none.
  std::vector<std::pair<std::size_t, std::size_t>> symbol_spans;
  std::pair<std::size_t, std::size_t> action{0, 0};
};

// One %left, %right, %nonassoc or %precedence line (or %binary, the old %nonassoc).
struct PrecedenceDeclaration {
  std::string directive;  // "%left", ..., as written
  SourcePosition position;
  int order = 0;  // 1 for the first declaration of the file, then up: a higher one binds tighter
  std::vector<std::string> symbols;  // as written
  SourcePosition end;                // just after its last symbol (or the directive)
};

// A grammar-wide %expect N or %expect-rr N.
struct ExpectDeclaration {
  int count = -1;           // -1 when the grammar has none
  SourcePosition position;  // the directive
  SourcePosition end;       // just after the number
};

struct GrammarFile {
  std::vector<FileRule> rules;
  std::vector<PrecedenceDeclaration> precedence;
  std::unordered_map<std::string, int> precedence_of;    // a symbol as written -> the index in
                                                         // `precedence` of its declaration
  std::unordered_map<std::string, std::string> aliases;  // %token NAME "alias": NAME -> "alias"
  std::string start;                                     // the %start symbol, "" when none
  ExpectDeclaration expect;                              // %expect N
  ExpectDeclaration expect_rr;                           // %expect-rr N
  bool glr = false;               // %glr-parser, or %skeleton "glr.c", "glr.cc" or "glr2.cc"
  std::string lr_type;            // %define lr.type: "lalr", "ielr", "canonical-lr"; "" unset
  std::string default_reduction;  // %define lr.default-reduction: "most", "consistent",
                                  // "accepting"; "" unset
  SourcePosition rules_mark;      // the first %%, where the declarations end; line 0 if none
  bool cut = false;  // more rules, symbols or declarations than the bounds keep: what is
                     // kept is all there is to match, and the declarations may be incomplete
};

// How much of a file the reader keeps, so that its memory stays in proportion to the report's
// grammar whatever the file holds: past these, the file cannot be the report's grammar, and the
// reader scans on for the declarations but keeps no more and sets `cut`.
struct ReadBounds {
  std::size_t rules = static_cast<std::size_t>(-1);    // rules, mid-rule actions' included
  std::size_t symbols = static_cast<std::size_t>(-1);  // per rule, per precedence declaration,
                                                       // and %token aliases in all
};

// Skips the code blocks, strings, character literals and comments as Bison does, and the
// epilogue after the second %%.
GrammarFile read_grammar_file(std::string_view text, const ReadBounds& bounds = {});

// The declaration that gives the symbol (as written, or by its %token alias) a precedence, or
// null when none does.
const PrecedenceDeclaration* find_precedence(const GrammarFile& file, std::string_view symbol);

}  // namespace lrexplain

// grammar_file/reader.h: the grammar file (.y) the report was made from, read just enough to
// know where each rule stands and what the precedence declarations say. Reads the bytes of
// the file; writes a plain GrammarFile that nothing changes afterwards. Never fails: bytes that
// do not read as a grammar give fewer rules, and the caller finds out when it compares them
// with the report's.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lrexplain {

// A place in the file as Bison counts it: lines from 1, columns from 1, a tab to the next
// multiple of 8 plus 1, a UTF-8 character one column.
struct SourcePosition {
  int line = 0;  // 0: not known
  int column = 0;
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
};

// One %left, %right, %nonassoc or %precedence line (or %binary, the old %nonassoc).
struct PrecedenceDeclaration {
  std::string directive;  // "%left", ..., as written
  SourcePosition position;
  int order = 0;  // 1 for the first declaration of the file, then up: a higher one binds tighter
  std::vector<std::string> symbols;  // as written
};

struct GrammarFile {
  std::vector<FileRule> rules;
  std::vector<PrecedenceDeclaration> precedence;
  std::unordered_map<std::string, std::string> aliases;  // %token NAME "alias": NAME -> "alias"
  std::string start;                                     // the %start symbol, "" when none
};

// Skips the code blocks, strings, character literals and comments as Bison does, and the
// epilogue after the second %%.
GrammarFile read_grammar_file(std::string_view text);

}  // namespace lrexplain

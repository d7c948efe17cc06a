// tests/examples/grammar_rewrite.h: rewrites a Bison grammar into one that Bison 3.8 builds as
// a plain C parser with the same automaton. The code goes (each action becomes "{}" where it
// stands, so mid-rule actions keep their place), and of the declarations only those that shape
// the tables stay: tokens, precedence, %start, %type and %nterm (they fix the symbol order,
// which fixes the state numbers) and the lr.* variables.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace lrexplain::testing {

enum class PieceKind { kCode, kPrologue, kLiteral, kTag, kDirective, kWord, kPunct, kSectionMark };

// One piece of a grammar's text: braced code, the prologue, a literal, a tag, a directive, a
// word, a punctuation byte or "%%"; `begin` and `end` are its offsets in the text.
struct GrammarPiece {
  PieceKind kind;
  std::string text;  // "" for the prologue
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Every piece up to the second "%%" (the epilogue is C code only); comments and blanks are
// passed over.
std::vector<GrammarPiece> scan_grammar_pieces(const std::string& source);

bool is_punct(const GrammarPiece& piece, const char* text);

// Whether pieces[at] is the left-hand side of a new rule: a word, a named reference maybe, ':'.
bool starts_rule(const std::vector<GrammarPiece>& pieces, std::size_t at);

enum class ParserKind {
  kDeterministic,  // yacc.c, with the token table and a hook that can force one reduction
  kGlr,            // glr.c, no %dprec and no %merge: an ambiguity is reported
  kGlrMerging,     // glr.c with one %merge function on every rule: ambiguities are merged
  kGlrAsWritten,   // glr.c with the grammar's own %dprec and %merge (its %merge functions
                   // all made the driver's): what the grammar's GLR parser does
};

// What a grammar declares of its GLR parser.
struct GlrDeclarations {
  bool glr = false;      // %glr-parser, or %skeleton "glr.c", "glr.cc" or "glr2.cc"
  bool chooses = false;  // a rule carries %dprec or %merge
};

GlrDeclarations glr_declarations(const std::string& source);

// The grammar to hand to Bison for that kind of parser. The driver that includes the parser
// defines yylex, yyerror, examples_forced_rule and examples_pick, declared here in %code. The
// rules of the useless nonterminals get no %merge: Bison 3.8's glr.c fails in m4 on a merging
// rule that Bison dropped.
std::string rewrite_grammar(const std::string& source, ParserKind kind,
                            const std::set<std::string>& useless = {});

}  // namespace lrexplain::testing

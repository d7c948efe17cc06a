// tests/examples/grammar_rewrite.cpp: a scanner that cuts a Bison grammar into pieces (code,
// literals, tags, directives, words, punctuation) and writes back the pieces that shape the
// parser's tables.
#include "examples/grammar_rewrite.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace lrexplain::testing {

namespace {

using Kind = PieceKind;
using Piece = GrammarPiece;

bool is_word_start(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

bool is_word_char(char c) {
  return is_word_start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-';
}

// The end of a comment that starts at `at` ("/*" or "//"), or `at` when none starts there.
std::size_t skip_comment(const std::string& s, std::size_t at) {
  if (s.compare(at, 2, "/*") == 0) {
    std::size_t end = s.find("*/", at + 2);
    return end == std::string::npos ? s.size() : end + 2;
  }
  if (s.compare(at, 2, "//") == 0) {
    std::size_t end = s.find('\n', at);
    return end == std::string::npos ? s.size() : end;
  }
  return at;
}

// The end of a quoted literal that starts at `at`; an unclosed one ends with its line.
std::size_t skip_literal(const std::string& s, std::size_t at) {
  char quote = s[at];
  std::size_t i = at + 1;
  while (i < s.size() && s[i] != quote && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
  return i < s.size() && s[i] == quote ? i + 1 : std::min(i, s.size());
}

// The end of braced code that starts at `at` (a '{'), nested braces, literals and comments in it.
std::size_t skip_code(const std::string& s, std::size_t at) {
  int depth = 0;
  std::size_t i = at;
  while (i < s.size()) {
    std::size_t past = skip_comment(s, i);
    if (past != i) {
      i = past;
    } else if (s[i] == '"' || s[i] == '\'') {
      i = skip_literal(s, i);
    } else {
      if (s[i] == '{') ++depth;
      if (s[i] == '}' && --depth == 0) return i + 1;
      ++i;
    }
  }
  return s.size();
}

// The end of a tag "<...>" that starts at `at`, nested angle brackets in it.
std::size_t skip_tag(const std::string& s, std::size_t at) {
  int depth = 0;
  for (std::size_t i = at; i < s.size(); ++i) {
    if (s[i] == '<') ++depth;
    if (s[i] == '>' && --depth == 0) return i + 1;
  }
  return s.size();
}

// The piece that starts at `at` (not a blank, not a comment) and where it ends.
Piece next_piece(const std::string& s, std::size_t at, std::size_t& end) {
  char c = s[at];
  if (s.compare(at, 2, "%%") == 0) return end = at + 2, Piece{Kind::kSectionMark, "%%"};
  if (s.compare(at, 2, "%{") == 0) {
    std::size_t close = s.find("%}", at + 2);
    end = close == std::string::npos ? s.size() : close + 2;
    return Piece{Kind::kPrologue, ""};
  }
  if (s.compare(at, 3, "%?{") == 0 || c == '{') {
    end = skip_code(s, c == '{' ? at : at + 2);
    return Piece{Kind::kCode, s.substr(at, end - at)};
  }
  if (c == '"' || c == '\'')
    end = skip_literal(s, at);
  else if (c == '<')
    end = skip_tag(s, at);
  else if (c == '%' || is_word_start(c) || std::isdigit(static_cast<unsigned char>(c))) {
    end = at + 1;
    while (end < s.size() && is_word_char(s[end])) ++end;
  } else {
    end = at + 1;
  }
  std::string text = s.substr(at, end - at);
  if (c == '"' || c == '\'') return Piece{Kind::kLiteral, text};
  if (c == '<') return Piece{Kind::kTag, text};
  if (c == '%') return Piece{Kind::kDirective, text};
  if (is_word_start(c) || std::isdigit(static_cast<unsigned char>(c)))
    return Piece{Kind::kWord, text};
  return Piece{Kind::kPunct, text};
}

}  // namespace

std::vector<Piece> scan_grammar_pieces(const std::string& s) {
  std::vector<Piece> pieces;
  int marks = 0;
  std::size_t i = 0;
  while (i < s.size() && marks < 2) {
    std::size_t past = skip_comment(s, i);
    if (past != i) {
      i = past;
    } else if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
    } else {
      std::size_t end = i;
      pieces.push_back(next_piece(s, i, end));
      pieces.back().begin = i;
      pieces.back().end = end;
      if (pieces.back().kind == Kind::kSectionMark) ++marks;
      i = end;
    }
  }
  return pieces;
}

namespace {

bool keeps_symbol_order(const std::string& directive) {
  return directive == "%type" || directive == "%nterm";
}

bool is_kept_declaration(const std::string& directive) {
  static const char* const kKept[] = {"%token",    "%left",       "%right",
                                      "%nonassoc", "%precedence", "%start"};
  for (const char* kept : kKept) {
    if (directive == kept) return true;
  }
  return keeps_symbol_order(directive);
}

// Writes the declaration that starts at pieces[at] if it shapes the tables; returns the index
// of the piece after it.
std::size_t write_declaration(const std::vector<Piece>& pieces, std::size_t at, ParserKind kind,
                              std::string& out) {
  std::size_t end = at + 1;
  while (end < pieces.size() && pieces[end].kind != Kind::kDirective &&
         pieces[end].kind != Kind::kPrologue && pieces[end].kind != Kind::kSectionMark) {
    ++end;
  }
  const std::string& directive = pieces[at].text;
  bool lr_variable =
      directive == "%define" && end > at + 1 && pieces[at + 1].text.compare(0, 3, "lr.") == 0;
  bool glr = kind != ParserKind::kDeterministic;
  if (lr_variable || (is_kept_declaration(directive) && !(glr && keeps_symbol_order(directive)))) {
    out += directive;
    for (std::size_t i = at + 1; i < end; ++i) {
      if (glr && pieces[i].kind == Kind::kTag) continue;
      // An alias to be translated, _("..."), is one piece of Bison's text: no blanks inside.
      const std::string& before = pieces[i - 1].text;
      bool translated = (pieces[i].text == "(" && before == "_") || before == "(" ||
                        (pieces[i].text == ")" && pieces[i - 1].kind == Kind::kLiteral);
      out += (translated ? "" : " ") + pieces[i].text;
    }
    out += "\n";
  }
  return end;
}

// The declarations section: the kept declarations, one a line. Returns the index after "%%".
std::size_t write_declarations(const std::vector<Piece>& pieces, ParserKind kind,
                               std::string& out) {
  std::size_t i = 0;
  while (i < pieces.size() && pieces[i].kind != Kind::kSectionMark) {
    if (pieces[i].kind == Kind::kDirective) {
      i = write_declaration(pieces, i, kind, out);
    } else {
      ++i;  // prologue code, or a stray piece between declarations
    }
  }
  return i + 1;
}

}  // namespace

bool is_punct(const Piece& piece, const char* text) {
  return piece.kind == Kind::kPunct && piece.text == text;
}

bool starts_rule(const std::vector<Piece>& pieces, std::size_t at) {
  if (pieces[at].kind != Kind::kWord) return false;
  std::size_t next = at + 1;
  if (next + 2 < pieces.size() && is_punct(pieces[next], "[") && is_punct(pieces[next + 2], "]")) {
    next += 3;
  }
  return next < pieces.size() && is_punct(pieces[next], ":");
}

namespace {

// The number of pieces from pieces[at] that the rewritten rules drop: named references, the
// old "=" before an action, and the modifiers that only GLR parsers read or that count conflicts.
std::size_t dropped_pieces(const std::vector<Piece>& pieces, std::size_t at) {
  const Piece& piece = pieces[at];
  if (is_punct(piece, "[")) return at + 2 < pieces.size() && is_punct(pieces[at + 2], "]") ? 3 : 0;
  if (is_punct(piece, "=")) return 1;
  if (piece.kind != Kind::kDirective) return 0;
  bool with_argument = piece.text == "%dprec" || piece.text == "%merge" ||
                       piece.text == "%expect" || piece.text == "%expect-rr";
  return with_argument ? std::min<std::size_t>(2, pieces.size() - at) : 0;
}

// The rules section, each action as "{}"; the merging parser gets "%merge" on every rule but
// those of the useless nonterminals.
void write_rules(const std::vector<Piece>& pieces, std::size_t from, ParserKind kind,
                 const std::set<std::string>& useless, std::string& out) {
  const char* merge = "";
  bool in_rule = false;
  for (std::size_t i = from; i < pieces.size() && pieces[i].kind != Kind::kSectionMark;) {
    std::size_t dropped = dropped_pieces(pieces, i);
    if (dropped > 0) {
      i += dropped;
      continue;
    }
    const Piece& piece = pieces[i];
    bool rule_start = starts_rule(pieces, i);
    bool ends_alternative = is_punct(piece, "|") || is_punct(piece, ";") || rule_start;
    if (ends_alternative && in_rule) out += merge;
    if (rule_start) {
      bool merged = kind == ParserKind::kGlrMerging && useless.count(piece.text) == 0;
      merge = merged ? " %merge <examples_pick>" : "";
      out += "\n";
    }
    if (piece.kind == Kind::kPrologue) {
      // no code in the rules section
    } else {
      out += " " + (piece.kind == Kind::kCode ? std::string("{}") : piece.text);
    }
    // A ';' followed by '|' goes on with the same left-hand side.
    if (is_punct(piece, ":") || is_punct(piece, "|")) in_rule = true;
    if (is_punct(piece, ";")) in_rule = false;
    ++i;
  }
  if (in_rule) out += merge;
  out += "\n";
}

// The parser's kind, an int for every semantic value (the grammar's types are gone with its
// code), the token table for the driver, C names for the tokens that cannot clash with the C
// library's (a token may be named NULL or EOF), and the functions the driver defines.
std::string header_of(ParserKind kind) {
  std::string header = kind == ParserKind::kDeterministic ? "" : "%glr-parser\n";
  header +=
      "%token-table\n%define api.value.type {int}\n%define api.token.prefix {examples_token_}\n";
  header += "%code {\nint yylex (void);\nvoid yyerror (const char *);\n";
  if (kind == ParserKind::kDeterministic) header += "int examples_forced_rule (int, int);\n";
  if (kind == ParserKind::kGlrMerging) header += "YYSTYPE examples_pick (YYSTYPE, YYSTYPE);\n";
  return header + "}\n";
}

}  // namespace

std::string rewrite_grammar(const std::string& source, ParserKind kind,
                            const std::set<std::string>& useless) {
  std::vector<Piece> pieces = scan_grammar_pieces(source);
  std::string out = header_of(kind);
  std::size_t rules = write_declarations(pieces, kind, out);
  out += "%%\n";
  write_rules(pieces, rules, kind, useless, out);
  out += "%%\n";
  return out;
}

}  // namespace lrexplain::testing

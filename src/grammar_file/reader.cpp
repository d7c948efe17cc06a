#include "grammar_file/reader.h"

#include <cstddef>

namespace lrexplain {

namespace {

enum class TokenKind {
  kEnd,
  kIdentifier,
  kLhs,  // an identifier followed by ':' in the rules section; finish_lhs reads the ':'
  kCharacter,
  kString,
  kNumber,
  kCode,       // { ... }, and %?{ ... }, a predicate
  kDirective,  // %name
  kSectionMark,
  kTag,          // <...>
  kNamedRef,     // [name]
  kPunctuation,  // any other byte: | ; = , ...
  kSkipped       // a %{ ... %} block, which reads as nothing
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;
  SourcePosition start;
  SourcePosition end;  // just after the last byte
};

bool is_id_start(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

bool is_id_byte(unsigned char c) { return is_id_start(c) || (c >= '0' && c <= '9') || c == '-'; }

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// The bytes of the file, read forwards, with Bison's line and column of the next byte.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The next token; `rules` says whether an identifier may be a rule's left-hand side.
  Token next(bool rules) {
    Token token;
    do {
      skip_blanks_and_comments();
      token.start = here_;
      std::size_t from = pos_;
      token.kind = scan_token(rules);
      token.text = text_.substr(from, pos_ - from);
      token.end = here_;
    } while (token.kind == TokenKind::kSkipped);
    return token;
  }

  // After a kLhs token: past its ':', and the place just after it. Kept apart so that the
  // token's text is the name alone.
  SourcePosition finish_lhs() {
    take_colon();
    return here_;
  }

 private:
  bool at(std::size_t k, char c) const { return pos_ + k < text_.size() && text_[pos_ + k] == c; }
  bool done() const { return pos_ >= text_.size(); }
  unsigned char peek() const { return static_cast<unsigned char>(text_[pos_]); }

  // Past one byte; at the end, nothing.
  void advance() {
    if (done()) return;
    unsigned char c = peek();
    ++pos_;
    if (c == '\n') {
      ++here_.line;
      here_.column = 1;
    } else if (c == '\t') {
      here_.column = ((here_.column - 1) / 8 + 1) * 8 + 1;
    } else if ((c & 0xC0) != 0x80) {
      ++here_.column;  // a UTF-8 continuation byte does not start a character
    }
  }

  void advance(std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) advance();
  }

  // Past a /* */ or // comment that starts here; false when none does.
  bool skip_comment() {
    if (at(0, '/') && at(1, '*')) {
      advance(2);
      while (!done() && !(at(0, '*') && at(1, '/'))) advance();
      advance(2);
      return true;
    }
    if (at(0, '/') && at(1, '/')) {
      while (!done() && peek() != '\n') advance();
      return true;
    }
    return false;
  }

  void skip_blanks_and_comments() {
    while (!done()) {
      unsigned char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        advance();
      } else if (!skip_comment()) {
        return;
      }
    }
  }

  // Past a quoted literal that starts here, backslash escapes included. In the grammar a
  // literal ends at its line's end; in C code an escaped line feed continues it.
  void skip_quoted(char quote, bool in_code) {
    advance();
    while (!done() && peek() != static_cast<unsigned char>(quote)) {
      if (peek() == '\n' && !in_code) return;
      if (peek() == '\\') advance();
      if (!done()) advance();
    }
    advance();
  }

  // Past C code up to and including the '}' that closes the '{' here (nested braces, strings,
  // character literals and comments passed over).
  void skip_braced_code() {
    int depth = 0;
    while (!done()) {
      if (skip_comment()) continue;
      unsigned char c = peek();
      if (c == '"' || c == '\'') {
        skip_quoted(static_cast<char>(c), true);
        continue;
      }
      advance();
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) return;
    }
  }

  // Past %{ ... %}, strings, character literals and comments inside passed over.
  void skip_prologue() {
    advance(2);
    while (!done() && !(at(0, '%') && at(1, '}'))) {
      if (skip_comment()) continue;
      if (peek() == '"' || peek() == '\'') {
        skip_quoted(static_cast<char>(peek()), true);
      } else {
        advance();
      }
    }
    advance(2);
  }

  // Past the bytes up to and including the `close` that matches the `open` here.
  void skip_nested(char open, char close) {
    int depth = 0;
    while (!done()) {
      char c = static_cast<char>(peek());
      advance();
      if (c == open) ++depth;
      if (c == close && --depth == 0) return;
      if (c == '\n' && open == '[') return;  // a named reference stays on its line
    }
  }

  // True when, after blanks, comments and a named reference, a ':' follows; the lexer stays
  // where it was.
  bool colon_follows() {
    Lexer ahead = *this;
    ahead.skip_blanks_and_comments();
    if (!ahead.done() && ahead.peek() == '[') {
      ahead.skip_nested('[', ']');
      ahead.skip_blanks_and_comments();
    }
    return !ahead.done() && ahead.peek() == ':';
  }

  void take_colon() {
    skip_blanks_and_comments();
    if (!done() && peek() == '[') {
      skip_nested('[', ']');
      skip_blanks_and_comments();
    }
    advance();
  }

  TokenKind scan_directive() {
    if (at(1, '%')) {
      advance(2);
      return TokenKind::kSectionMark;
    }
    if (at(1, '{')) {
      skip_prologue();
      return TokenKind::kSkipped;
    }
    if (at(1, '?') && at(2, '{')) {
      advance(2);
      skip_braced_code();
      return TokenKind::kCode;
    }
    advance();
    while (!done() && is_id_byte(peek())) advance();
    return TokenKind::kDirective;
  }

  TokenKind scan_token(bool rules) {
    if (done()) return TokenKind::kEnd;
    unsigned char c = peek();
    if (c == '%') return scan_directive();
    if (c == '{') {
      skip_braced_code();
      return TokenKind::kCode;
    }
    if (c == '\'' || c == '"') {
      skip_quoted(static_cast<char>(c), false);
      return c == '"' ? TokenKind::kString : TokenKind::kCharacter;
    }
    if (c == '<') {
      skip_nested('<', '>');
      return TokenKind::kTag;
    }
    if (c == '[') {
      skip_nested('[', ']');
      return TokenKind::kNamedRef;
    }
    if (is_digit(c)) {
      while (!done() && (is_digit(peek()) || is_id_start(peek()))) advance();
      return TokenKind::kNumber;
    }
    if (is_id_start(c)) {
      while (!done() && is_id_byte(peek())) advance();
      return rules && colon_follows() ? TokenKind::kLhs : TokenKind::kIdentifier;
    }
    advance();
    return TokenKind::kPunctuation;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  SourcePosition here_{1, 1};
};

bool is_symbol(TokenKind kind) {
  return kind == TokenKind::kIdentifier || kind == TokenKind::kCharacter ||
         kind == TokenKind::kString;
}

// %binary is the old yacc spelling of %nonassoc, as %term is of %token.
bool is_precedence(std::string_view directive) {
  return directive == "%left" || directive == "%right" || directive == "%nonassoc" ||
         directive == "%precedence" || directive == "%binary";
}

// The rule being read: its left-hand side, the alternative so far, the action not yet known to
// be the last one.
struct RuleState {
  bool in_rule = false;
  std::string lhs;
  SourcePosition before;  // the end of the ':' or '|' before the alternative
  std::vector<std::string> rhs;
  SourcePosition position;
  bool pending_action = false;
  SourcePosition action;
  std::vector<int> midrules;  // indices of this alternative's mid-rule actions' rules
};

class Reader {
 public:
  explicit Reader(std::string_view text) : lexer_(text) {}

  GrammarFile read() {
    read_declarations();
    read_rules();
    return std::move(file_);
  }

 private:
  Token next() {
    if (has_saved_) {
      has_saved_ = false;
      return saved_;
    }
    return lexer_.next(in_rules_);
  }
  void put_back(const Token& token) {
    saved_ = token;
    has_saved_ = true;
  }

  void read_declarations() {
    for (Token token = next(); token.kind != TokenKind::kEnd; token = next()) {
      if (token.kind == TokenKind::kSectionMark) return;
      if (token.kind == TokenKind::kDirective) read_declaration(token);
    }
  }

  // The arguments of one directive, up to the next directive, ';', rule or section mark.
  std::vector<Token> arguments() {
    std::vector<Token> args;
    for (Token token = next();; token = next()) {
      if (token.kind == TokenKind::kEnd || token.kind == TokenKind::kDirective ||
          token.kind == TokenKind::kSectionMark || token.kind == TokenKind::kLhs) {
        put_back(token);
        return args;
      }
      if (token.kind == TokenKind::kPunctuation && token.text == ";") return args;
      args.push_back(token);
    }
  }

  void read_declaration(const Token& directive) {
    std::vector<Token> args = arguments();
    if (is_precedence(directive.text)) {
      PrecedenceDeclaration declaration{std::string(directive.text),
                                        directive.start,
                                        static_cast<int>(file_.precedence.size()) + 1,
                                        {}};
      for (const Token& arg : args) {
        if (is_symbol(arg.kind)) declaration.symbols.emplace_back(arg.text);
      }
      file_.precedence.push_back(std::move(declaration));
    } else if (directive.text == "%token" || directive.text == "%term") {
      read_aliases(args);
    } else if (directive.text == "%start" && !args.empty() && is_symbol(args[0].kind)) {
      file_.start = std::string(args[0].text);
    }
  }

  // "%token NAME [NUMBER] "alias"": the string names the identifier before it.
  void read_aliases(const std::vector<Token>& args) {
    const Token* name = nullptr;
    for (const Token& arg : args) {
      if (arg.kind == TokenKind::kIdentifier) {
        name = &arg;
      } else if (arg.kind == TokenKind::kString && name != nullptr) {
        file_.aliases.emplace(std::string(name->text), std::string(arg.text));
        name = nullptr;
      } else if (arg.kind != TokenKind::kNumber) {
        name = nullptr;
      }
    }
  }

  void start_alternative(SourcePosition before) {
    rule_.before = before;
    rule_.rhs.clear();
    rule_.position = SourcePosition{};
    rule_.pending_action = false;
    rule_.midrules.clear();
  }

  // Bison's rule location: the start of the first thing on the right-hand side.
  void mark(const Token& token) {
    if (rule_.position.line == 0) rule_.position = token.start;
  }

  // An action followed by a symbol or another action is a mid-rule action: its rule, with an
  // empty right-hand side, comes before the rule that holds it.
  void flush_midrule() {
    if (!rule_.pending_action) return;
    rule_.midrules.push_back(static_cast<int>(file_.rules.size()));
    file_.rules.push_back(FileRule{"", {}, rule_.action, -1});
    rule_.rhs.emplace_back();
    rule_.pending_action = false;
  }

  void end_alternative() {
    if (!rule_.in_rule) return;
    int index = static_cast<int>(file_.rules.size());
    for (int midrule : rule_.midrules) file_.rules[midrule].holder = index;
    SourcePosition position = rule_.position.line == 0 ? rule_.before : rule_.position;
    file_.rules.push_back(FileRule{rule_.lhs, rule_.rhs, position, -1});
  }

  void end_rule() {
    end_alternative();
    rule_.in_rule = false;
  }

  // A modifier with one argument (%prec SYMBOL, %dprec N, %merge <f>, %expect N): its
  // argument is no symbol of the rule.
  void skip_modifier_argument(std::string_view directive) {
    if (directive != "%prec" && directive != "%dprec" && directive != "%merge" &&
        directive != "%expect" && directive != "%expect-rr") {
      return;
    }
    Token argument = next();
    if (argument.kind == TokenKind::kLhs || argument.kind == TokenKind::kSectionMark ||
        argument.kind == TokenKind::kEnd) {
      put_back(argument);
    }
  }

  bool is_modifier(std::string_view directive) {
    return directive == "%empty" || directive == "%prec" || directive == "%dprec" ||
           directive == "%merge" || directive == "%expect" || directive == "%expect-rr";
  }

  void read_in_rule(const Token& token) {
    if (is_symbol(token.kind)) {
      flush_midrule();
      mark(token);
      rule_.rhs.emplace_back(token.text);
    } else if (token.kind == TokenKind::kCode) {
      flush_midrule();
      mark(token);
      rule_.pending_action = true;
      rule_.action = token.start;
    } else if (token.kind == TokenKind::kTag) {
      mark(token);  // a typed mid-rule action: <type>{ ... }
    } else if (token.kind == TokenKind::kDirective && is_modifier(token.text)) {
      mark(token);
      skip_modifier_argument(token.text);
    } else if (token.kind == TokenKind::kDirective) {
      end_rule();  // a declaration between rules
      read_declaration(token);
    } else if (token.kind == TokenKind::kPunctuation && token.text == "|") {
      end_alternative();
      start_alternative(token.end);
    } else if (token.kind == TokenKind::kPunctuation && token.text == ";") {
      end_rule();
    }
  }

  void read_rules() {
    in_rules_ = true;
    for (Token token = next(); token.kind != TokenKind::kEnd; token = next()) {
      if (token.kind == TokenKind::kSectionMark) break;
      if (token.kind == TokenKind::kLhs) {
        end_rule();
        rule_.in_rule = true;
        rule_.lhs = std::string(token.text);
        start_alternative(lexer_.finish_lhs());
      } else if (rule_.in_rule) {
        read_in_rule(token);
      } else if (token.kind == TokenKind::kDirective) {
        read_declaration(token);
      }
    }
    end_rule();
  }

  Lexer lexer_;
  bool in_rules_ = false;
  Token saved_;
  bool has_saved_ = false;
  RuleState rule_;
  GrammarFile file_;
};

}  // namespace

GrammarFile read_grammar_file(std::string_view text) { return Reader(text).read(); }

}  // namespace lrexplain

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
    here_.offset = pos_;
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
  SourcePosition here_{1, 1, 0};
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

// The text of a value as Bison takes it: "ielr", {ielr} and ielr are one value.
std::string_view unquoted(const Token& token) {
  std::string_view text = token.text;
  bool quoted = token.kind == TokenKind::kString || token.kind == TokenKind::kCode ||
                token.kind == TokenKind::kTag;
  if (quoted && text.size() >= 2) return text.substr(1, text.size() - 2);
  return text;
}

// The number a token spells, or -1 when it is none (or too large to be a count).
int number_of(const Token& token) {
  if (token.kind != TokenKind::kNumber || token.text.size() > 9) return -1;
  int value = 0;
  for (char c : token.text) {
    if (!is_digit(static_cast<unsigned char>(c))) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool is_glr_skeleton(std::string_view skeleton) {
  return skeleton == "glr.c" || skeleton == "glr.cc" || skeleton == "glr2.cc";
}

// The rule being read: its left-hand side, the alternative so far, the action not yet known to
// be the last one.
struct RuleState {
  bool in_rule = false;
  std::string lhs;
  SourcePosition before;  // the end of the ':' or '|' before the alternative
  FileRule rule;          // the alternative so far: its symbols, place, end and modifiers
  bool pending_action = false;
  SourcePosition action;
  SourcePosition action_end;
  std::vector<int> midrules;  // indices of this alternative's mid-rule actions' rules
};

// The state of a %token line's aliases: NAME [NUMBER] "alias", or NAME _("alias").
struct AliasState {
  std::string_view name;    // the identifier that a string after it names; empty when none
  bool translated = false;  // inside _( ... )
};

class Reader {
 public:
  Reader(std::string_view text, const ReadBounds& bounds) : lexer_(text), bounds_(bounds) {}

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

  // True while one more of a kind may be kept; false, and the file marked cut, after.
  bool room(std::size_t count, std::size_t bound) {
    if (count < bound) return true;
    file_.cut = true;
    return false;
  }

  // Once a rule is left out, so are all after it: the rules kept are the file's first ones.
  bool rule_room() {
    rules_closed_ = rules_closed_ || !room(file_.rules.size(), bounds_.rules);
    return !rules_closed_;
  }

  void read_declarations() {
    for (Token token = next(); token.kind != TokenKind::kEnd; token = next()) {
      if (token.kind == TokenKind::kSectionMark) {
        file_.rules_mark = token.start;
        return;
      }
      if (token.kind == TokenKind::kDirective) read_declaration(token);
    }
  }

  // Hands each argument of one directive to `take`, up to the next directive, ';', rule or
  // section mark; one at a time, so that a long line costs no memory.
  template <typename Take>
  void for_each_argument(Take take) {
    for (Token token = next();; token = next()) {
      if (token.kind == TokenKind::kEnd || token.kind == TokenKind::kDirective ||
          token.kind == TokenKind::kSectionMark || token.kind == TokenKind::kLhs) {
        put_back(token);
        return;
      }
      if (token.kind == TokenKind::kPunctuation && token.text == ";") return;
      take(token);
    }
  }

  // The first argument of a directive, and the rest passed over.
  Token first_argument() {
    Token first;
    bool seen = false;
    for_each_argument([&](const Token& arg) {
      if (!seen) first = arg;
      seen = true;
    });
    return first;
  }

  void read_declaration(const Token& directive) {
    std::string_view name = directive.text;
    if (is_precedence(name)) {
      read_precedence(directive);
    } else if (name == "%token" || name == "%term") {
      AliasState state;
      for_each_argument([&](const Token& arg) { read_alias(state, arg); });
    } else if (name == "%expect" || name == "%expect-rr") {
      read_expect(directive, name == "%expect" ? file_.expect : file_.expect_rr);
    } else if (name == "%define") {
      read_define();
    } else if (name == "%glr-parser") {
      file_.glr = true;
    } else if (name == "%skeleton") {
      if (is_glr_skeleton(unquoted(first_argument()))) file_.glr = true;
    } else if (name == "%start") {
      Token arg = first_argument();
      if (is_symbol(arg.kind)) file_.start = std::string(arg.text);
    } else {
      for_each_argument([](const Token&) {});
    }
  }

  void read_precedence(const Token& directive) {
    if (!room(file_.precedence.size(), bounds_.symbols)) {
      for_each_argument([](const Token&) {});
      return;
    }
    int index = static_cast<int>(file_.precedence.size());
    file_.precedence.push_back(PrecedenceDeclaration{
        std::string(directive.text), directive.start, index + 1, {}, directive.end});
    for_each_argument([&](const Token& arg) {
      PrecedenceDeclaration& declaration = file_.precedence.back();
      if (!is_symbol(arg.kind)) return;
      declaration.end = arg.end;
      if (!room(declaration.symbols.size(), bounds_.symbols)) return;
      declaration.symbols.emplace_back(arg.text);
      file_.precedence_of[declaration.symbols.back()] = index;
    });
  }

  // One argument of "%token NAME [NUMBER] "alias"": the string names the identifier before it,
  // also when written _("alias"), to be translated.
  void read_alias(AliasState& state, const Token& arg) {
    if (arg.kind == TokenKind::kIdentifier && arg.text == "_" && !state.name.empty()) {
      state.translated = true;
    } else if (arg.kind == TokenKind::kPunctuation && state.translated &&
               (arg.text == "(" || arg.text == ")")) {
      if (arg.text == ")") state.translated = false;
    } else if (arg.kind == TokenKind::kIdentifier) {
      state = AliasState{arg.text, false};
    } else if (arg.kind == TokenKind::kString && !state.name.empty()) {
      if (room(file_.aliases.size(), bounds_.symbols)) {
        file_.aliases.emplace(std::string(state.name), std::string(arg.text));
      }
      state.name = {};
    } else if (arg.kind != TokenKind::kNumber) {
      state = AliasState{};
    }
  }

  void read_expect(const Token& directive, ExpectDeclaration& expect) {
    Token arg = first_argument();
    if (number_of(arg) < 0) return;
    expect = ExpectDeclaration{number_of(arg), directive.start, arg.end};
  }

  // %define VARIABLE VALUE, for the variables that change the parser's tables.
  void read_define() {
    std::string_view variable;
    std::string_view value;
    int count = 0;
    for_each_argument([&](const Token& arg) {
      if (count == 0) variable = arg.text;
      if (count == 1) value = unquoted(arg);
      ++count;
    });
    if (variable == "lr.type") file_.lr_type = std::string(value);
    if (variable == "lr.default-reduction") file_.default_reduction = std::string(value);
  }

  void start_alternative(SourcePosition before) {
    rule_.before = before;
    rule_.rule = FileRule{};
    rule_.pending_action = false;
    rule_.midrules.clear();
  }

  // Bison's rule location: the start of the first thing on the right-hand side.
  void mark(const Token& token) {
    if (rule_.rule.position.line == 0) rule_.rule.position = token.start;
    rule_.rule.end = token.end;
  }

  void add_symbol(std::string_view name, const SourcePosition& start, const SourcePosition& end) {
    if (!room(rule_.rule.rhs.size(), bounds_.symbols)) return;
    rule_.rule.rhs.emplace_back(name);
    rule_.rule.symbol_spans.emplace_back(start.offset, end.offset);
  }

  // An action followed by a symbol or another action is a mid-rule action: its rule, with an
  // empty right-hand side, comes before the rule that holds it.
  void flush_midrule() {
    if (!rule_.pending_action) return;
    rule_.pending_action = false;
    add_symbol("", rule_.action, rule_.action_end);
    if (!rule_room()) return;
    rule_.midrules.push_back(static_cast<int>(file_.rules.size()));
    FileRule midrule;
    midrule.position = rule_.action;
    midrule.end = rule_.action_end;
    file_.rules.push_back(std::move(midrule));
  }

  void end_alternative() {
    if (!rule_.in_rule) return;
    if (!rule_room()) {
      // Its mid-rule actions' rules, the last ones kept, go with it.
      if (!rule_.midrules.empty()) file_.rules.resize(rule_.midrules.front());
      return;
    }
    int index = static_cast<int>(file_.rules.size());
    for (int midrule : rule_.midrules) file_.rules[midrule].holder = index;
    FileRule& rule = rule_.rule;
    rule.lhs = rule_.lhs;
    if (rule_.pending_action) rule.action = {rule_.action.offset, rule_.action_end.offset};
    if (rule.position.line == 0) rule.position = rule_.before;
    if (rule.end.line == 0) rule.end = rule_.before;
    file_.rules.push_back(std::move(rule));
    rule = FileRule{};
  }

  void end_rule() {
    end_alternative();
    rule_.in_rule = false;
  }

  bool is_modifier(std::string_view directive) {
    return directive == "%empty" || directive == "%prec" || directive == "%dprec" ||
           directive == "%merge" || directive == "%expect" || directive == "%expect-rr";
  }

  // A modifier with one argument (%prec SYMBOL, %dprec N, %merge <f>, %expect N): its
  // argument is no symbol of the rule, but what the modifier says of it.
  void read_modifier(const Token& directive) {
    mark(directive);
    std::string_view name = directive.text;
    if (name == "%empty") return;
    Token argument = next();
    if (argument.kind == TokenKind::kLhs || argument.kind == TokenKind::kSectionMark ||
        argument.kind == TokenKind::kEnd) {
      put_back(argument);
      return;
    }
    rule_.rule.end = argument.end;
    FileRule& rule = rule_.rule;
    if (name == "%prec") rule.prec = std::string(argument.text);
    if (name == "%dprec") rule.dprec = number_of(argument) > 0 ? number_of(argument) : 0;
    if (name == "%merge") rule.merge = std::string(unquoted(argument));
    if (name == "%expect") rule.expect = number_of(argument);
    if (name == "%expect-rr") rule.expect_rr = number_of(argument);
  }

  void read_in_rule(const Token& token) {
    if (is_symbol(token.kind)) {
      flush_midrule();
      mark(token);
      add_symbol(token.text, token.start, token.end);
    } else if (token.kind == TokenKind::kCode) {
      flush_midrule();
      mark(token);
      rule_.pending_action = true;
      rule_.action = token.start;
      rule_.action_end = token.end;
    } else if (token.kind == TokenKind::kTag) {
      mark(token);  // a typed mid-rule action: <type>{ ... }
    } else if (token.kind == TokenKind::kDirective && is_modifier(token.text)) {
      read_modifier(token);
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
      } else if (token.kind == TokenKind::kPunctuation && token.text == "|" && !rule_.lhs.empty()) {
        // A ';' does not end the left-hand side's alternatives: "x: A ; | B ;" is one rule.
        rule_.in_rule = true;
        start_alternative(token.end);
      } else if (token.kind == TokenKind::kDirective) {
        rule_.lhs.clear();
        read_declaration(token);
      }
    }
    end_rule();
  }

  Lexer lexer_;
  const ReadBounds& bounds_;
  bool in_rules_ = false;
  bool rules_closed_ = false;
  Token saved_;
  bool has_saved_ = false;
  RuleState rule_;
  GrammarFile file_;
};

}  // namespace

GrammarFile read_grammar_file(std::string_view text, const ReadBounds& bounds) {
  return Reader(text, bounds).read();
}

const PrecedenceDeclaration* find_precedence(const GrammarFile& file, std::string_view symbol) {
  auto found = file.precedence_of.find(std::string(symbol));
  if (found == file.precedence_of.end()) {
    // The declaration may name the token by its alias, or the alias by its token.
    for (const auto& [name, alias] : file.aliases) {
      if (name == symbol) found = file.precedence_of.find(alias);
      if (alias == symbol) found = file.precedence_of.find(name);
      if (found != file.precedence_of.end()) break;
    }
  }
  return found == file.precedence_of.end() ? nullptr : &file.precedence[found->second];
}

}  // namespace lrexplain

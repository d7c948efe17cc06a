// tests/fixes/grammar_edit.cpp: the edits, made on the pieces of the grammar rewriter's scanner.
#include "fixes/grammar_edit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "examples/grammar_rewrite.h"

namespace lrexplain::testing {

namespace {

using Pieces = std::vector<GrammarPiece>;

// These four are the directives that open a precedence level; their order in the declarations
// ranks the levels, which is why apply_edit cares about the first and the last of them.
bool is_precedence(const GrammarPiece& piece) {
  return piece.kind == PieceKind::kDirective &&
         (piece.text == "%left" || piece.text == "%right" || piece.text == "%nonassoc" ||
          piece.text == "%precedence");
}

// Words and quoted literals are the pieces that count towards a rule's length; code, punctuation
// and directives do not count here.
bool is_symbol(const GrammarPiece& piece) {
  return piece.kind == PieceKind::kWord || piece.kind == PieceKind::kLiteral;
}

// The directives of a rule whose next piece is their argument.
bool takes_argument(const GrammarPiece& piece) {
  return piece.kind == PieceKind::kDirective &&
         (piece.text == "%prec" || piece.text == "%dprec" || piece.text == "%merge" ||
          piece.text == "%expect" || piece.text == "%expect-rr");
}

// Without a "%%" the result is pieces.size(), which apply_edit tests for and which works elsewhere
// as the end of the declarations.
std::size_t first_mark(const Pieces& pieces) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].kind == PieceKind::kSectionMark) return i;
  }
  return pieces.size();
}

// Offsets here are into the source text, while midrules holds indices into the pieces. The length
// counts each mid-rule action as one symbol, as the report does, so that place_rules can compare
// the two.
struct Alternative {
  std::string lhs;
  std::size_t after_start = 0;        // the offset after its ':' or '|'
  std::vector<std::size_t> midrules;  // piece indices of its mid-rule actions
  int length = 0;
  std::size_t first = std::string::npos;  // the offset of its first piece
  std::size_t end = 0;                    // the offset after its last piece
};

// Reads one alternative from pieces[i] up to its '|', ';', the next rule or "%%".
std::size_t read_alternative(const Pieces& pieces, std::size_t i, Alternative& alt) {
  // The last code block seen, whose role is still open: a symbol or another block after it makes
  // it a mid-rule action, otherwise it is the final action. For "a {x} b {y}", {x} becomes a
  // mid-rule when b is read, {y} stays pending, and the length is 3.
  std::size_t pending = std::string::npos;
  // An alternative with no pieces ends right after its ':' or '|', so a suffix still has a place
  // to go.
  alt.end = alt.after_start;
  for (; i < pieces.size(); ++i) {
    const GrammarPiece& piece = pieces[i];
    if (piece.kind == PieceKind::kSectionMark || is_punct(piece, "|") || is_punct(piece, ";") ||
        starts_rule(pieces, i)) {
      break;
    }
    if (alt.first == std::string::npos) alt.first = piece.begin;
    alt.end = piece.end;
    // A bracketed name, as in "e[left]", belongs to the symbol before it; skipping all three
    // pieces keeps the name from being counted as a symbol.
    if (is_punct(piece, "[") && i + 2 < pieces.size() && is_punct(pieces[i + 2], "]")) {
      alt.end = pieces[i += 2].end;
    } else if (takes_argument(piece) && i + 1 < pieces.size()) {
      // The argument is stepped over so that the token of a %prec adds no length and does not turn
      // the action before it into a mid-rule one.
      alt.end = pieces[++i].end;
    } else if (is_symbol(piece) || piece.kind == PieceKind::kCode) {
      if (pending != std::string::npos) {
        alt.midrules.push_back(pending);
        ++alt.length;
        pending = std::string::npos;
      }
      if (is_symbol(piece)) ++alt.length;
      if (piece.kind == PieceKind::kCode) pending = i;
    }
  }
  // The piece that stopped the reading is not consumed: alternatives_of looks at it again to tell
  // a '|' from a new rule or the end.
  return i;
}

std::vector<Alternative> alternatives_of(const Pieces& pieces) {
  std::vector<Alternative> alternatives;
  std::string lhs;
  // With no "%%" the index starts past the end and the list stays empty.
  for (std::size_t i = first_mark(pieces) + 1; i < pieces.size();) {
    const GrammarPiece& piece = pieces[i];
    if (piece.kind == PieceKind::kSectionMark) break;
    std::size_t colon = i;
    if (starts_rule(pieces, i)) {
      // The name is kept for the alternatives that follow with '|', which do not repeat it.
      lhs = piece.text;
      while (!is_punct(pieces[colon], ":")) ++colon;
    } else if (!is_punct(piece, "|")) {
      ++i;  // a ';' or a stray piece
      continue;
    }
    Alternative alt;
    alt.lhs = lhs;
    alt.after_start = pieces[colon].end;
    i = read_alternative(pieces, colon + 1, alt);
    alternatives.push_back(alt);
  }
  return alternatives;
}

// Bison names the empty rule it makes for a mid-rule action "$@1" or "@1", so the name tells it
// from an ordinary empty rule.
bool is_midrule_rule(const ReportRule& rule) {
  return rule.length == 0 && (rule.lhs.starts_with("$@") || rule.lhs.starts_with("@"));
}

}  // namespace

// Matches alternatives to report rules by walking both in order. A mid-rule action's rule comes
// just before the rule that holds it: "e: a {x} b" is looked for as an empty "$@1" rule, then as
// an "e" rule of length 3.
std::map<int, RulePlace> place_rules(const std::string& source,
                                     const std::vector<ReportRule>& rules) {
  Pieces pieces = scan_grammar_pieces(source);
  std::map<int, RulePlace> places;
  // The first report rule not yet placed. Rule 0 is Bison's own accept rule and has no text in the
  // source.
  std::size_t next = 0;
  while (next < rules.size() && rules[next].number == 0) ++next;
  for (const Alternative& alt : alternatives_of(pieces)) {
    std::size_t at = next;
    // Kept apart from places until the whole alternative matches, so a half match leaves nothing
    // behind and next does not move.
    std::map<int, RulePlace> found;
    for (std::size_t midrule : alt.midrules) {
      if (at >= rules.size() || !is_midrule_rule(rules[at])) break;
      found[rules[at++].number] = {pieces[midrule].end, pieces[midrule].begin};
    }
    if (found.size() != alt.midrules.size() || at >= rules.size() || rules[at].lhs != alt.lhs ||
        rules[at].length != alt.length) {
      continue;  // useless in the grammar: the report has no such rule
    }
    // An empty alternative has no first piece to point at, so its end stands in.
    std::size_t named = alt.first == std::string::npos ? alt.end : alt.first;
    found[rules[at++].number] = {alt.end, named, alt.after_start};
    places.insert(found.begin(), found.end());
    next = at;
  }
  return places;
}

// On failure it sets problem and returns the source unchanged; on success problem is left as it
// was. All offsets are gathered from the original source before any text changes.
std::string apply_edit(const std::string& source, const std::vector<ReportRule>& rules,
                       const GrammarEdit& edit, std::string& problem) {
  Pieces pieces = scan_grammar_pieces(source);
  std::size_t mark = first_mark(pieces);
  if (mark == pieces.size()) {
    problem = "no %% in the grammar";
    return source;
  }
  std::vector<std::pair<std::size_t, std::string>> inserts;  // offset, text
  std::vector<std::pair<std::size_t, std::size_t>> cuts;     // from, to
  std::size_t first_precedence = std::string::npos, last_precedence_end = std::string::npos;
  for (std::size_t i = 0; i < mark; ++i) {
    if (is_precedence(pieces[i])) {
      if (first_precedence == std::string::npos) first_precedence = pieces[i].begin;
      std::size_t j = i + 1;
      while (j < mark && pieces[j].kind != PieceKind::kDirective &&
             pieces[j].kind != PieceKind::kPrologue) {
        ++j;
      }
      // The declaration runs up to the next directive or prologue, so this is the end of its last
      // token, even when the tokens span several lines.
      last_precedence_end = pieces[j - 1].end;
    }
    bool expect = pieces[i].kind == PieceKind::kDirective &&
                  (pieces[i].text == "%expect" || pieces[i].text == "%expect-rr");
    // The old count goes together with its number; both would otherwise stand beside the new ones.
    if (edit.set_expect && expect && i + 1 < mark)
      cuts.push_back({pieces[i].begin, pieces[i + 1].end});
    bool start = pieces[i].kind == PieceKind::kDirective && pieces[i].text == "%start";
    if (!edit.start.empty() && start && i + 1 < mark)
      cuts.push_back({pieces[i].begin, pieces[i + 1].end});
  }
  std::string lines;
  for (const std::string& line : edit.lines) lines += line + "\n";
  if (!lines.empty()) {
    if (first_precedence == std::string::npos) {
      inserts.push_back({pieces[mark].begin, lines});
    } else if (edit.top) {
      // Later declarations bind tighter, so the top is after the last one. The insertion point is
      // right behind a token, hence the newline first.
      inserts.push_back({last_precedence_end, "\n" + lines});
    } else {
      inserts.push_back({first_precedence, lines});
    }
  }
  if (edit.set_expect) {
    // A negative count writes no directive, so with both negative the old counts are just removed.
    std::string expect;
    if (edit.expect_sr >= 0) expect += "%expect " + std::to_string(edit.expect_sr) + "\n";
    if (edit.expect_rr >= 0) expect += "%expect-rr " + std::to_string(edit.expect_rr) + "\n";
    inserts.push_back({pieces[mark].begin, expect});
  }
  if (!edit.start.empty()) inserts.push_back({pieces[mark].begin, "%start " + edit.start + "\n"});
  std::map<int, RulePlace> places = place_rules(source, rules);
  for (const auto& [number, suffix] : edit.rule_suffix) {
    auto place = places.find(number);
    if (place == places.end()) {
      problem = "rule " + std::to_string(number) + " not found in the grammar";
      return source;
    }
    inserts.push_back({place->second.end, suffix});
  }
  // A deleted alternative goes with the '|' before it, or, the first one, with the '|' after it.
  for (int number : edit.deleted) {
    auto place = places.find(number);
    if (place == places.end()) {
      problem = "rule " + std::to_string(number) + " not found in the grammar";
      return source;
    }
    // start is the offset after the ':' or '|', so one back is that mark. In "e: a | b | c",
    // deleting b cuts "| b", while deleting a finds the ':' and cuts " a |" instead.
    std::size_t from = place->second.start - 1, to = place->second.end;
    if (source[from] != '|') {
      from = place->second.start;
      to = source.find('|', to);
      if (to == std::string::npos) {
        problem = "rule " + std::to_string(number) + " is its symbol's only alternative";
        return source;
      }
      ++to;
    }
    cuts.push_back({from, to});
  }
  // The grammar's own counts go as blanks, so that every offset still holds; the additions go
  // in from the end, and at one offset the first one stays first.
  std::string text = source;
  for (const auto& [from, to] : cuts) text.replace(from, to - from, to - from, ' ');
  std::vector<std::size_t> order(inserts.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Working from the end keeps the smaller offsets valid. At equal offsets the later entry is
  // inserted first and the earlier one then lands before it: precedence lines come out above
  // %expect, and %expect above %start.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return inserts[a].first != inserts[b].first ? inserts[a].first > inserts[b].first : a > b;
  });
  for (std::size_t k : order) text.insert(inserts[k].first, inserts[k].second);
  return text;
}

// Tokens are returned as the source spells them, quotes included, and without their level or
// associativity.
std::set<std::string> declared_precedence(const std::string& source) {
  Pieces pieces = scan_grammar_pieces(source);
  std::set<std::string> tokens;
  std::size_t mark = first_mark(pieces);
  for (std::size_t i = 0; i < mark; ++i) {
    if (!is_precedence(pieces[i])) continue;
    for (std::size_t j = i + 1; j < mark && pieces[j].kind != PieceKind::kDirective &&
                                pieces[j].kind != PieceKind::kPrologue;
         ++j) {
      // A number after a token name is its code, not a token: "%left '+' MINUS 45" yields '+' and
      // MINUS.
      bool number =
          !pieces[j].text.empty() && std::isdigit(static_cast<unsigned char>(pieces[j].text[0]));
      if (is_symbol(pieces[j]) && !number) tokens.insert(pieces[j].text);
    }
  }
  return tokens;
}

// The first such directive before "%%" decides. The -1 for none keeps an absent count apart from a
// declared 0.
int declared_expect(const std::string& source, const std::string& directive) {
  Pieces pieces = scan_grammar_pieces(source);
  std::size_t mark = first_mark(pieces);
  for (std::size_t i = 0; i + 1 < mark; ++i) {
    if (pieces[i].kind == PieceKind::kDirective && pieces[i].text == directive)
      return std::atoi(pieces[i + 1].text.c_str());
  }
  return -1;
}

int line_at(const std::string& text, std::size_t offset) {
  return 1 + static_cast<int>(
                 std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

}  // namespace lrexplain::testing

// fixes/precedence.h: the precedence that the grammar already has, as far as the report shows
// it. The lines on conflicts resolved by precedence (read by report/resolutions.h) name the
// tokens and the rules that have one; so does every
// state whose items could shift a token that its actions reduce or reject instead, since only
// precedence takes a shift away. Read once per run; the grammar file's declarations, where it
// is given, fill in the same table.
#pragma once

#include <string_view>
#include <vector>

#include "automaton/automaton.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "report/grammar.h"

namespace lrexplain {

struct KnownPrecedence {
  std::vector<char> token;       // by symbol number: the token has a precedence
  std::vector<char> rule;        // by rule index: the rule has a precedence
  std::vector<int> rule_symbol;  // by rule index: the symbol it takes it from, kNone if unsaid
};

// An empty table for the grammar: nothing known.
KnownPrecedence no_precedence(const Grammar& grammar);

// Reads every resolution line of the report text (names the tables lack are passed over) and,
// when the parser model is usable, every shift that precedence took away.
KnownPrecedence precedence_from_report(const Grammar& grammar, const Automaton& automaton,
                                       std::string_view text);

// Adds what the grammar file declares, which the report cannot always show (a declaration that
// settles no conflict leaves no trace there): every token that a precedence line names, and
// every rule whose %prec names one of those, or without a %prec whose last terminal is one.
void add_file_precedence(const Grammar& grammar, const GrammarFile& file,
                         const RuleLocations& locations, KnownPrecedence& known);

}  // namespace lrexplain

// rewrites/inline.h: rewrites of the grammar file that substitute a nonterminal at its uses,
// which keeps the language exactly: `r: a opt b` with `opt: %empty | x` becomes `r: a b | a x b`,
// and a unit rule `A: B` of a nonterminal used once moves into its user. Reads the grammar file
// with its rules' places and the report's rules; writes text edits of the file.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "patch/patch.h"
#include "report/grammar.h"

namespace lrexplain {

// What the substitutions need of the file, found once per run.
struct InlineIndex {
  const Grammar* grammar = nullptr;
  const GrammarFile* file = nullptr;
  std::string_view text;
  std::vector<int> report_rule;  // by file rule: the report's rule index, kNone where unknown
  std::unordered_map<std::string, std::vector<int>> alternatives;  // lhs -> its file rules
  // A nonterminal -> each (file rule, position in its right-hand side) that uses it.
  std::unordered_map<std::string, std::vector<std::pair<int, int>>> uses;
  std::string start;       // the start symbol as written
  bool variants = false;   // the file names C++'s variants, whose $$ no empty action sets
  bool locations = false;  // the file may use locations (%locations, or an '@' anywhere)
};

// A candidate rewrite: a line on what it does, and its edits in the order of the file.
struct Rewrite {
  std::string description;
  std::vector<TextEdit> edits;
};

InlineIndex index_file_rules(const Grammar& grammar, const GrammarFile& file,
                             const RuleLocations& locations, std::string_view text);

// The substitutions that take away the reduction by the report's rule (an index): the rule's
// nonterminal replaced at every use by its alternatives and its rules deleted; for a
// nonterminal used once, the rule alone moved into its user; for one used more often, its
// alternatives written in place of one use, the uses in the report's rules `near` (indices:
// those that meet the conflict) first. None where an action, a modifier, a recursion or a
// precedence would make the copy behave otherwise (see inline.cpp).
std::vector<Rewrite> inline_rewrites(const InlineIndex& index, int rule,
                                     const std::vector<int>& near = {});

// Two rewrites made together, `a`'s description then `b`'s; false when their edits overlap.
bool joined_rewrite(const Rewrite& a, const Rewrite& b, Rewrite& both);

}  // namespace lrexplain

// rewrites/rewrites.h: the rewrites of the grammar file that take a conflict away where
// precedence cannot: a nonterminal substituted at its uses, shown only once Bison, run on the
// edited file, finds the conflict gone and no new one (the deletion of an alternative that
// another derives already is the fixes' own). Reads the report's rules and
// conflicts, the grammar file and its places; prints the "Rewrite :" lines of the Fix part.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bison/runner.h"
#include "fixes/fixes.h"
#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "patch/patch.h"
#include "rewrites/inline.h"
#include "rewrites/trials.h"

namespace lrexplain {

// What Bison said of one edited text.
struct CheckedRewrite {
  Rewrite rewrite;
  RewriteTrial result;
};

struct RewriteTable {
  const Grammar* grammar = nullptr;
  const FixTable* fixes = nullptr;
  // With the grammar file: its text, its name in the diffs, and what the substitutions need.
  bool with_file = false;
  const Automaton* automaton = nullptr;
  std::string_view source;
  std::string name;
  InlineIndex index;
  std::vector<std::vector<int>> rules_of;  // by nonterminal: its rules (indices)
  // Bison, looked for at the first conflict with a candidate; the file's own conflicts by its
  // run; each edited text's result, so that one edit runs once whatever the conflicts it serves.
  bool looked_for_bison = false;
  bool have_bison = false;
  BisonProgram bison;
  RewriteTrial original;
  std::map<std::string, RewriteTrial> tried;
  int trials = 0;
};

// The table of the run: the substitutions where `file` (with its places and text) is the
// report's grammar file; none without it.
RewriteTable compute_rewrites(const Grammar& grammar, const FixTable& fixes,
                              const Automaton& automaton, const GrammarFile* file = nullptr,
                              const RuleLocations* locations = nullptr,
                              std::string_view source = {}, const std::string& name = "");

// The rewrites of the conflict that Bison confirms, each with its edits made to the whole file
// (a %expect the file declares set to the count left). Runs Bison on each edit not yet tried.
std::vector<CheckedRewrite> confirmed_rewrites(RewriteTable& table, const FixConflict& conflict);

// The "Rewrite :" lines that end the conflict's Fix part: the confirmed substitution as a
// unified diff of the grammar file with Bison's counts.
// With `printed`, each printed rewrite's change is added there.
void print_rewrites(RewriteTable& table, const FixConflict& conflict,
                    std::vector<FixChange>* printed = nullptr);

}  // namespace lrexplain

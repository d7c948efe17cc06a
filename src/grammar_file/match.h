// grammar_file/match.h: the grammar file's rules checked against the report's rule table, and
// each report rule's place in the file when they are the same rules. Reads a GrammarFile and
// the report's Grammar; writes RuleLocations.
#pragma once

#include <vector>

#include "grammar_file/reader.h"
#include "report/grammar.h"

namespace lrexplain {

struct RuleLocations {
  std::vector<SourcePosition> by_number;  // by the report's rule number; line 0 where unknown
  int mismatch = kNone;        // the report's first rule number from which the rules differ
  std::vector<int> file_rule;  // by the report's rule number: the index in GrammarFile::rules,
                               // kNone where unknown; empty on a mismatch
};

// The file's rules must be the report's rules numbered from 1 up, in order, symbol for symbol
// (a token may be written by its name or its %token alias; a mid-rule action is the report's
// $@N or @N). A rule with a symbol the report does not know is one that Bison dropped as
// useless, with its mid-rule actions: it is passed over. On a mismatch no rule has a location.
RuleLocations locate_rules(const GrammarFile& file, const Grammar& grammar);

// The rule's place in the file, or null when it has none.
const SourcePosition* find_location(const RuleLocations& locations, int number);

// The file's rule for the report's rule number, or null when it is not known.
const FileRule* find_file_rule(const GrammarFile& file, const RuleLocations& locations, int number);

}  // namespace lrexplain

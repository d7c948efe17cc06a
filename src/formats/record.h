// formats/record.h: one conflict as the gcc, JSON and expected-conflicts formats write it: its
// options with their rules' text, items and places in the grammar file, its stable id, and,
// with examples, an input per option. Reads a Conflict with the report's Grammar; the places
// come from the grammar file's RuleLocations, when there are some.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "examples/block.h"
#include "explain/conflict.h"
#include "grammar_file/match.h"
#include "report/grammar.h"

namespace lrexplain {

// One way the parser could go.
struct OptionRecord {
  bool shift = false;
  int rule = kNone;         // the report's rule number; kNone for a shift no item shows
  std::string rule_text;    // "stmt -> IF expr THEN stmt"
  std::string item;         // the rule with its dot: "stmt -> IF expr THEN stmt . ELSE stmt"
  bool chosen = false;      // the parser takes this way
  SourcePosition position;  // the rule's place in the grammar file; line 0 when unknown
  std::string example;      // with examples: an input for this way, "" when none was found
  // With examples, where the input's run gives one: the derivation of the input around the
  // conflict, the top first, and the symbols it spells ("IF expr THEN stmt . ELSE stmt").
  std::vector<DerivationStep> derivation;
  std::string form;
};

struct ConflictRecord {
  ConflictKind kind = ConflictKind::kShiftReduce;
  int state = kNone;
  int state_line = 0;  // the report's line of the state
  std::string token;
  std::string key;  // what the id is made from: the kind, the token and the options' items
  std::string id;   // the kind and a hash of the key; see conflict_id
  // The losing reduction first, then each item that shifts the token or the winning reduction.
  std::vector<OptionRecord> options;
  // With examples: "ambiguous" when one input reads both ways, "loses-inputs" when the
  // parser's choice rejects the losing option's input ("needs-glr" in a GLR grammar, whose
  // parser takes both ways and accepts it), else "".
  std::string verdict;
  std::string rejected;  // with "loses-inputs" or "needs-glr": that input's tokens, "" for the
                         // empty input
  // With examples: the kind of the first fix of the examples block's "Fix :" part
  // ("precedence", "%prec", "%expect", or "%expect-rr" in a GLR grammar), "" when it has none.
  std::string fix;
  std::string fix_text;  // with examples: the examples block's "Fix :" part as printed
  // With examples and the grammar file: each printed fix as edits of the file, in its order.
  std::vector<FixChange> changes;
};

// The names a diagnostic gives its places by: the report as the user named it ("<stdin>" for
// standard input) and the grammar file.
struct FileNames {
  std::string report;
  std::string grammar;
};

// Where a diagnostic on the conflict points: the losing reduction's rule in the grammar file
// when its place is known, else the report's line of the state, column 1.
struct Place {
  const std::string* file;
  SourcePosition position;
};
Place place_of(const ConflictRecord& record, const OptionRecord& option, const FileNames& names);

// The record of the conflict; `locations` may be null. The id is the key's alone: the caller
// tells apart the conflicts of one report that share a key.
ConflictRecord make_record(const Grammar& grammar, const RuleLocations* locations,
                           const Conflict& conflict);

// How many conflicts of a run so far had each key. Conflicts of one report that share a key
// (the same items in several states) are told apart by their order: the second gets "-2", and
// so on.
struct IdNumbering {
  std::map<std::string, int> keys;
};
// Counts the record's key and adds its order to the id when the key was seen before.
void number_id(IdNumbering& numbering, ConflictRecord& record);

// Fills each option's example and the verdict from the examples of the conflict.
void add_examples(ExampleSet& set, const Conflict& conflict, ConflictRecord& record);

// "sr-" or "rr-" and the first 12 hexadecimal digits of the 64-bit FNV-1a hash of the key.
std::string conflict_id(const ConflictRecord& record);

// "shift/reduce" or "reduce/reduce".
const char* kind_name(ConflictKind kind);

}  // namespace lrexplain

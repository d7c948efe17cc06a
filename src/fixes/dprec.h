// fixes/dprec.h: the %dprec advice for a conflict of a GLR grammar on whose input the two ways
// give two parses. Bison's GLR parser meets the two parses where both have the same symbol over
// the same tokens, and chooses there between the two rules by their %dprec, or merges the two
// by a %merge they share. Reads where the examples block found the two parses meeting and what
// the grammar file's rules carry; prints the advice as a part of "Fix :".
#pragma once

#include <string>

#include "report/grammar.h"

namespace lrexplain {

// What a rule of the grammar file carries for a GLR parser's choice.
struct RuleModifiers {
  int dprec = 0;      // %dprec N, 0 when none
  std::string merge;  // %merge <f>: "f", "" when none
};

// Where the two parses of one input meet, as the examples block found them.
struct ParseMeeting {
  int symbol = kNone;             // the symbol both parses have over the same tokens
  int rules[2] = {kNone, kNone};  // the rule index of each parse there: the losing way's, then
                                  // that of the parse a deterministic parser builds
  RuleModifiers modifiers[2];     // what the grammar file's two rules carry
  bool only_there = false;        // the parses are alike outside the two phrases, and the input
                                  // has no third parse: the GLR parser chooses there alone
};

enum class DprecKind {
  kNothing,  // nothing to say that would hold
  kAdd,      // %dprec on one rule or both makes the parser take the deterministic parse
  kChosen,   // the rules' own %dprec choose one parse
  kMerged,   // the rules share a %merge, which gets both parses
};

struct DprecAdvice {
  DprecKind kind = DprecKind::kNothing;
  int add[2] = {0, 0};  // kAdd: the %dprec to add to each rule, 0 where it keeps its own
  int chosen = 1;       // the parse the GLR parser takes: 0 the losing way's, 1 the other
};

// The advice for the meeting, from what the two rules carry. Adds a %dprec only to a rule that
// has neither %dprec nor %merge (where it meets other rules, a %merge would stop merging and a
// changed %dprec would choose otherwise), and only where the parser chooses at that place alone.
DprecAdvice dprec_advice(const Grammar& grammar, const ParseMeeting& meeting);

// The advice's lines, the first after `lead`; nothing for kNothing.
void print_dprec_advice(const Grammar& grammar, const ParseMeeting& meeting,
                        const DprecAdvice& advice, const char* lead);

}  // namespace lrexplain

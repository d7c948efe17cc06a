/*
 * Holds one small grammar as three Bison reports, each in another layout, and reads such texts
 * into a grammar and an automaton. The grammar has the dangling else: after IF s, ELSE can be
 * shifted or rule 1 reduced, the one conflict that each report names, in state 5. The two older
 * texts share their symbol and state parts through macros; the third is written out. A caller runs
 * grammar_of_report first, since automaton_of_report needs the grammar and layout it gives.
 */
#include "testing/mini_reports.h"

#include "report/sections.h"

namespace lrexplain::testing {

namespace {

// A macro, because only string literals join at compile time; an edit here changes both reports
// that use it. In state 5 ELSE shifts to state 9, and the bracketed line is the reduction by rule
// 1 that lost. State 11 makes '<' an error, so it is not listed as a conflict. States 2 and 10
// both follow an X, but state 10 is reached only from state 8, where X must go on with '!', so it
// has no reduction. The end of input goes from state 3 through 7 to 13.
#define MINI_OLD_STATES                           \
  "state 0\n\n"                                   \
  "    IF  \tshift, and go to state 1\n"          \
  "    X   \tshift, and go to state 2\n\n"        \
  "    s   \tgo to state 3\n"                     \
  "    e   \tgo to state 4\n\n\n\n"               \
  "state 1\n\n"                                   \
  "    s  ->  IF . s   (rule 1)\n"                \
  "    s  ->  IF . s ELSE s   (rule 2)\n\n"       \
  "    IF  \tshift, and go to state 1\n"          \
  "    X   \tshift, and go to state 2\n\n"        \
  "    s   \tgo to state 5\n"                     \
  "    e   \tgo to state 4\n\n\n\n"               \
  "state 2\n\n"                                   \
  "    s  ->  X .   (rule 3)\n"                   \
  "    e  ->  X . '!'   (rule 6)\n\n"             \
  "    '!' \tshift, and go to state 6\n\n"        \
  "    $default\treduce using rule 3 (s)\n\n\n\n" \
  "state 3\n\n"                                   \
  "    $   \tgo to state 7\n\n\n\n"               \
  "state 4\n\n"                                   \
  "    s  ->  e .   (rule 4)\n"                   \
  "    e  ->  e . '<' e   (rule 5)\n\n"           \
  "    '<' \tshift, and go to state 8\n\n"        \
  "    $default\treduce using rule 4 (s)\n\n\n\n" \
  "state 5\n\n"                                   \
  "    s  ->  IF s .   (rule 1)\n"                \
  "    s  ->  IF s . ELSE s   (rule 2)\n\n"       \
  "    ELSE\tshift, and go to state 9\n\n"        \
  "    ELSE\t[reduce using rule 1 (s)]\n"         \
  "    $default\treduce using rule 1 (s)\n\n\n\n" \
  "state 6\n\n"                                   \
  "    e  ->  X '!' .   (rule 6)\n\n"             \
  "    $default\treduce using rule 6 (e)\n\n\n\n" \
  "state 7\n\n"                                   \
  "    $   \tgo to state 13\n\n\n\n"              \
  "state 8\n\n"                                   \
  "    e  ->  e '<' . e   (rule 5)\n\n"           \
  "    X   \tshift, and go to state 10\n\n"       \
  "    e   \tgo to state 11\n\n\n\n"              \
  "state 9\n\n"                                   \
  "    s  ->  IF s ELSE . s   (rule 2)\n\n"       \
  "    IF  \tshift, and go to state 1\n"          \
  "    X   \tshift, and go to state 2\n\n"        \
  "    s   \tgo to state 12\n"                    \
  "    e   \tgo to state 4\n\n\n\n"               \
  "state 10\n\n"                                  \
  "    e  ->  X . '!'   (rule 6)\n\n"             \
  "    '!' \tshift, and go to state 6\n\n\n\n"    \
  "state 11\n\n"                                  \
  "    e  ->  e . '<' e   (rule 5)\n"             \
  "    e  ->  e '<' e .   (rule 5)\n\n"           \
  "    '<' \terror (nonassociative)\n\n"          \
  "    $default\treduce using rule 5 (e)\n\n\n\n" \
  "state 12\n\n"                                  \
  "    s  ->  IF s ELSE s .   (rule 2)\n\n"       \
  "    $default\treduce using rule 2 (s)\n\n\n\n" \
  "state 13\n\n"                                  \
  "    $default\taccept\n"

// The numbers after a symbol's parentheses are the rules that use it and must agree with the rule
// lines of both reports: "X (259) 3 6" matches s -> X and e -> X '!'.
#define MINI_OLD_SYMBOLS                           \
  "Terminals, with rules where they appear\n\n"    \
  "$ (-1)\n'!' (33) 6\n'<' (60) 5\nerror (256)\n"  \
  "IF (257) 1 2\nELSE (258) 2\nX (259) 3 6\n\n"    \
  "Nonterminals, with rules where they appear\n\n" \
  "s (10)\n    on left: 1 2 3 4, on right: 1 2\n"  \
  "e (11)\n    on left: 5 6, on right: 4 5\n\n\n"

}  // namespace

// The rule lines follow "Grammar" with no empty line between, which is how read_rules in
// chain_check.cpp knows this layout; one empty line ends them.
const char kMiniOld[] =
    "State 5 contains 1 shift/reduce conflict.\n\n"
    "Grammar\n"
    "rule 1    s -> IF s\n"
    "rule 2    s -> IF s ELSE s\n"
    "rule 3    s -> X\n"
    "rule 4    s -> e\n"
    "rule 5    e -> e '<' e\n"
    "rule 6    e -> X '!'\n\n" MINI_OLD_SYMBOLS MINI_OLD_STATES;

const char kMiniNumbered[] =
    "State 5 contains 1 shift/reduce conflict.\n\n"
    "Grammar\n\n"
    "  Number, Line, Rule\n"
    "    1   4 s -> IF s\n"
    "    2   4 s -> IF s ELSE s\n"
    "    3   4 s -> X\n"
    "    4   4 s -> e\n"
    "    5   5 e -> e '<' e\n"
    "    6   5 e -> X '!'\n\n\n" MINI_OLD_SYMBOLS MINI_OLD_STATES;

// This layout adds rule 0, $accept: s $end, so $end and s list 0 among their rules, and state 7
// accepts by itself: 13 states, 0 to 12, in place of 14. A "|" stands for the left-hand side above
// it, and two empty lines end the rules.
const char kMiniColon[] =
    "State 5 conflicts: 1 shift/reduce\n\n\n"
    "Grammar\n\n"
    "    0 $accept: s $end\n\n"
    "    1 s: IF s\n"
    "    2  | IF s ELSE s\n"
    "    3  | X\n"
    "    4  | e\n\n"
    "    5 e: e '<' e\n"
    "    6  | X '!'\n\n\n"
    "Terminals, with rules where they appear\n\n"
    "    $end (0) 0\n    '!' (33) 6\n    '<' (60) 5\n    error (256)\n"
    "    IF (258) 1 2\n    ELSE (259) 2\n    X (260) 3 6\n\n\n"
    "Nonterminals, with rules where they appear\n\n"
    "    $accept (8)\n        on left: 0\n"
    "    s (9)\n        on left: 1 2 3 4\n        on right: 0 1 2\n"
    "    e (10)\n        on left: 5 6\n        on right: 4 5\n\n\n"
    "State 0\n\n    0 $accept: . s $end\n\n"
    "    IF  shift, and go to state 1\n    X   shift, and go to state 2\n\n"
    "    s  go to state 3\n    e  go to state 4\n\n\n"
    "State 1\n\n    1 s: IF . s\n    2  | IF . s ELSE s\n\n"
    "    IF  shift, and go to state 1\n    X   shift, and go to state 2\n\n"
    "    s  go to state 5\n    e  go to state 4\n\n\n"
    "State 2\n\n    3 s: X .\n    6 e: X . '!'\n\n"
    "    '!'  shift, and go to state 6\n\n"
    "    $default  reduce using rule 3 (s)\n\n\n"
    "State 3\n\n    0 $accept: s . $end\n\n"
    "    $end  shift, and go to state 7\n\n\n"
    "State 4\n\n    4 s: e .\n    5 e: e . '<' e\n\n"
    "    '<'  shift, and go to state 8\n\n"
    "    $default  reduce using rule 4 (s)\n\n\n"
    "State 5\n\n    1 s: IF s .\n    2  | IF s . ELSE s\n\n"
    "    ELSE  shift, and go to state 9\n\n"
    "    ELSE      [reduce using rule 1 (s)]\n"
    "    $default  reduce using rule 1 (s)\n\n\n"
    "State 6\n\n    6 e: X '!' .\n\n"
    "    $default  reduce using rule 6 (e)\n\n\n"
    "State 7\n\n    0 $accept: s $end .\n\n"
    "    $default  accept\n\n\n"
    "State 8\n\n    5 e: e '<' . e\n\n"
    "    X  shift, and go to state 10\n\n"
    "    e  go to state 11\n\n\n"
    "State 9\n\n    2 s: IF s ELSE . s\n\n"
    "    IF  shift, and go to state 1\n    X   shift, and go to state 2\n\n"
    "    s  go to state 12\n    e  go to state 4\n\n\n"
    "State 10\n\n    6 e: X . '!'\n\n"
    "    '!'  shift, and go to state 6\n\n\n"
    "State 11\n\n    5 e: e . '<' e\n    5  | e '<' e .\n\n"
    "    '<'  error (nonassociative)\n\n"
    "    $default  reduce using rule 5 (e)\n\n\n"
    "State 12\n\n    2 s: IF s ELSE s .\n\n"
    "    $default  reduce using rule 2 (s)\n";

// layout is an output: it is set from the text before the grammar is read, and the caller passes
// it on to automaton_of_report.
Grammar grammar_of_report(const std::string& text, Layout& layout) {
  layout = detect_layout(text);
  ReportText report{text};
  Grammar grammar;
  read_grammar(grammar, layout, report);
  return grammar;
}

Automaton automaton_of_report(const std::string& text, const Grammar& grammar, Layout layout) {
  ReportText report{text};
  // The new reader starts at the top, so the grammar part is read once more before the states.
  // This copy is dropped: the automaton is built against the caller's grammar, which must come
  // from the same text.
  Grammar sections;
  read_grammar(sections, layout, report);
  Automaton automaton;
  read_automaton(grammar, layout, read_state_lines(layout, report), automaton);
  return automaton;
}

}  // namespace lrexplain::testing

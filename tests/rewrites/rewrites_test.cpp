// The substitutions of rewrites/inline on small grammar files matched to their report rules:
// the edited file that each candidate makes, and the cases where a copy would behave otherwise
// and no candidate is made.
#include <string>
#include <vector>

#include "grammar_file/match.h"
#include "grammar_file/reader.h"
#include "gtest/gtest.h"
#include "patch/patch.h"
#include "rewrites/inline.h"
#include "testing/grammar_builder.h"

namespace lrexplain {
namespace {

// One grammar given twice, as the report's rules and as the file's text, with the rewrites
// expected of it. Rules are numbered from 1 in the order of `rules`: with {"s: r", "r: A opt B",
// "opt:", "opt: X"} a `reduced` of 3 is the empty alternative of opt. An empty `edited` expects no
// candidate.
struct Case {
  const char* name;
  std::vector<std::string> rules;   // the report's rules, in the file's order
  std::string file;                 // the rules part, after the declarations' "%%\n"
  int reduced;                      // the report's rule number whose reduction is to go
  std::vector<std::string> edited;  // each candidate's rules part, in order
  // Comes last and has a default, so that only the cases about token precedence need to spell it
  // out.
  std::string declarations = "%token A B X Y Z\n";
};

// Takes a case from its two forms to the rewritten texts: the file's rules are matched to the
// report's, the matches indexed, and the edits of each candidate applied. Each candidate starts
// from the same unedited text, so none builds on the one before.
std::vector<std::string> edited_files(const Case& c) {
  Grammar grammar = testing::make_grammar({"A", "B", "X", "Y", "Z"},
                                          {"s", "r", "opt", "q", "a", "b", "c", "$@1"}, c.rules);
  std::string head = c.declarations + "%%\n";
  std::string text = head + c.file;
  GrammarFile file = read_grammar_file(text);
  RuleLocations locations = locate_rules(file, grammar);
  // A case whose `rules` and `file` disagree is reported here, not just as a puzzling difference
  // in the candidates.
  EXPECT_EQ(kNone, locations.mismatch);
  InlineIndex index = index_file_rules(grammar, file, locations, text);
  std::vector<std::string> files;
  for (const Rewrite& rewrite : inline_rewrites(index, find_rule(grammar, c.reduced))) {
    std::string edited = apply_edits(text, rewrite.edits);
    // The declarations must come through unchanged; given that, cutting head.size() characters
    // leaves just the rules part, which is what the cases spell out.
    EXPECT_EQ(head, edited.substr(0, head.size()));
    files.push_back(edited.substr(head.size()));
  }
  return files;
}

// With one use and several alternatives, the first candidate copies every alternative and deletes
// the definition, and the second moves the reduced alternative alone and keeps the rest. A single
// alternative makes the two the same, so `a: c` gives one candidate. With two uses, the candidates
// replace both, then the one in s, then the one in q; the definition of b goes only when both are
// replaced.
TEST(InlineRewrites, SubstituteANonterminalAtItsUses) {
  // An action copied with the empty alternative has its later references shifted down: in `A opt
  // B` the B is $3, in `A B` it is $2, so `@3.x + $<v>3` becomes `@2.x + $<v>2`. A one-symbol
  // alternative keeps the positions, and the action is copied as it stands.
  const Case kCases[] = {
      {"a nullable nonterminal at its one use: every alternative, or the empty one alone",
       {"s: r", "r: A opt B", "opt:", "opt: X"},
       "s: r ;\nr: A opt B ;\nopt: %empty | X ;\n",
       3,
       {"s: r ;\nr: A B | A X B ;\n", "s: r ;\nr: A opt B | A B ;\nopt: X ;\n"}},
      {"a one-symbol alternative moved: the action reads its value where it read the nonterminal's",
       {"s: r", "r: A opt B", "opt: X", "opt:"},
       "s: r ;\nr: A opt B { $$ = $1 + @3.x + $<v>3 + $2; } ;\nopt: X | %empty ;\n",
       3,
       {"s: r ;\nr: A opt B { $$ = $1 + @3.x + $<v>3 + $2; } | A X B { $$ = $1 + @3.x + $<v>3 + "
        "$2; } ;\nopt: %empty ;\n"}},
      {"the empty alternative alone, where the action does not read its value",
       {"s: r", "r: A opt B", "opt: X", "opt:"},
       "s: r ;\nr: A opt B { $$ = $1 + @3.x + $<v>3; } ;\nopt: X | %empty ;\n",
       4,
       {"s: r ;\nr: A X B { $$ = $1 + @3.x + $<v>3; } | A B { $$ = $1 + @2.x + $<v>2; } ;\n",
        "s: r ;\nr: A opt B { $$ = $1 + @3.x + $<v>3; } | A B { $$ = $1 + @2.x + $<v>2; } ;\n"
        "opt: X ;\n"}},
      {"strings and comments of the action are not references",
       {"s: opt Y", "opt:", "opt: X"},
       "s: opt Y { puts(\"$3\"); /* $2 */ f($2); } ;\nopt: | X ;\n",
       2,
       {"s: Y { puts(\"$3\"); /* $2 */ f($1); } | X Y { puts(\"$3\"); /* $2 */ f($2); } ;\n",
        "s: opt Y { puts(\"$3\"); /* $2 */ f($2); } | Y { puts(\"$3\"); /* $2 */ f($1); } ;\n"
        "opt: X ;\n"}},
      {"a definition whose ';' stands on a line of its own goes with it",
       {"s: r", "r: A opt B", "opt:", "opt: X", "q:"},
       "s: r ;\nr: A opt B ;\nopt:\n    %empty {}\n  | X {}\n  ;\nq: ;\n",
       3,
       {"s: r ;\nr: A B | A X B ;\nq: ;\n",
        "s: r ;\nr: A opt B | A B ;\nopt:\n    X {}\n  ;\nq: ;\n"}},
      {"a unit rule used once goes into its user",
       {"s: a X Z", "s: b X Y", "a: c", "b: c", "c: A"},
       "s: a X Z | b X Y ;\na: c ;\nb: c ;\nc: A ;\n",
       3,
       {"s: c X Z | b X Y ;\nb: c ;\nc: A ;\n"}},
      {"a nonterminal of two uses: replaced at both and deleted, or at one and kept",
       {"s: q a", "s: b A", "q: b", "b: X", "b: Y", "a: Z"},
       "s: q a | b A ;\nq: b ;\nb: X | Y ;\na: Z ;\n",
       4,
       {"s: q a | X A | Y A ;\nq: X | Y ;\na: Z ;\n",
        "s: q a | X A | Y A ;\nq: b ;\nb: X | Y ;\na: Z ;\n",
        "s: q a | b A ;\nq: X | Y ;\nb: X | Y ;\na: Z ;\n"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so a missing, extra or reordered candidate fails as well as a
    // wrong text.
    EXPECT_EQ(c.edited, edited_files(c));
  }
}

// In the first case the copy would be `s: A B`, where $2 is B's value and no longer opt's. A copy
// of `r: X r` would still hold r, and no rule uses the start symbol s, so there is no place to
// copy to. In the last case `s: A opt` ends in the token A, which has no precedence, but the copy
// `s: A X` would take that of X.
TEST(InlineRewrites, NoCandidateWhereTheCopyWouldBehaveOtherwise) {
  // The report's rules show neither actions nor %expect, so the cases that differ only in these
  // share one list.
  const std::vector<std::string> kOpt = {"s: A opt B", "opt:", "opt: X"};
  const Case kCases[] = {
      {"the action reads the empty alternative's value",
       kOpt,
       "s: A opt B { f($2); } ;\nopt: %empty | X ;\n",
       2,
       {}},
      {"the action names a symbol", kOpt, "s: A opt B { f($B); } ;\nopt: %empty | X ;\n", 2, {}},
      {"the alternative has an action of its own",
       kOpt,
       "s: A opt B ;\nopt: %empty { g(); } | X ;\n",
       2,
       {}},
      {"the user holds a mid-rule action",
       {"$@1:", "s: A $@1 opt B", "opt:", "opt: X"},
       "s: A { m(); } opt B ;\nopt: %empty | X ;\n",
       3,
       {}},
      {"a recursive nonterminal",
       {"s: A r", "r:", "r: X r"},
       "s: A r ;\nr: %empty | X r ;\n",
       2,
       {}},
      {"the start symbol", {"s:", "s: X"}, "s: %empty | X ;\n", 1, {}},
      {"a rule-level %expect that the copies would double",
       kOpt,
       "s: A opt B %expect 1 ;\nopt: %empty | X ;\n",
       2,
       {}},
      {"a moved rule that ends in a token with a precedence",
       {"s: A opt", "opt: X", "opt: B"},
       "s: A opt ;\nopt: X | B ;\n",
       2,
       {},
       "%token A B X Y Z\n%left X\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.edited, edited_files(c));
  }
}

TEST(InlineRewrites, ACopyKeepsItsRulesPrecedence) {
  // Copied into `s: A B opt`, the alternative X makes B no longer the last token: with a
  // precedence on B or X the new rule would resolve conflicts otherwise. Moving the empty
  // alternative alone keeps B last.
  const std::vector<std::string> kRules = {"s: A B opt", "opt:", "opt: X"};
  const std::string kFile = "s: A B opt ;\nopt: | X ;\n";
  // Expected in all three cases, since a precedence on B or X rules out only the candidate that
  // copies the alternative X.
  const std::string kMoved = "s: A B opt | A B ;\nopt: X ;\n";
  const Case kCases[] = {
      {"no precedence", kRules, kFile, 2, {"s: A B | A B X ;\n", kMoved}},
      {"on the user's last token", kRules, kFile, 2, {kMoved}, "%token A B X Y Z\n%left B\n"},
      {"on the copy's last token", kRules, kFile, 2, {kMoved}, "%token A B X Y Z\n%left X\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.edited, edited_files(c));
  }
}

}  // namespace
}  // namespace lrexplain

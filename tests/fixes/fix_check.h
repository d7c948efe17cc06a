// tests/fixes/fix_check.h: checks the fixes that `lrexplain --examples` suggests by making each
// edit to the grammar and running Bison 3.8 on the result. A precedence fix must remove the
// conflict and every other one it says it resolves, leave every other conflict and make no new
// one, and change exactly the parser actions it names (states are matched by their items, since
// their numbers can move). A %expect fix must be accepted with no error and no conflict
// warning, and with a rule's count one too high it must fail, naming that rule's line.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixes/fix_parts.h"

namespace lrexplain::testing {

// The grammar as Bison 3.8 builds it, kept in a folder.
struct OriginalGrammar {
  std::filesystem::path grammar;  // the .y
  std::filesystem::path folder;   // where the edits are built
  std::filesystem::path report;   // `bison -v` on the grammar as it is
  std::string rejected;           // Bison's first error when it rejects the grammar, else ""
  int conflicts = 0;              // states with conflicts
};

OriginalGrammar build_original(const std::filesystem::path& grammar,
                               const std::filesystem::path& folder);

struct FixCheckResult {
  std::map<std::string, int> checked;  // by kind of suggestion, one per distinct edit
  std::map<std::string, int> held;
  int suggestions = 0;                // printed suggestions, every conflict's
  std::vector<std::string> failures;  // one line per edit that did not do what it said
  // Edits that did not hold where a token they touch has a precedence in the grammar that the
  // report cannot show (a declaration that resolves no conflict of the parser): not lrexplain's
  // fault but the report's, kept apart from the failures.
  std::vector<std::string> unseen;
  std::vector<std::string> notes;
};

// Checks every suggestion of the parts; an edit suggested for several conflicts is made once.
// Bison runs `jobs` at a time.
FixCheckResult check_fixes(const std::vector<FixPart>& parts, const OriginalGrammar& original,
                           int jobs);

// The grammar's plan as `lrexplain --patch` writes it, `patched` being the grammar file once the
// patch is applied: Bison accepts it and finds the conflicts that it finds with the plan's edit
// made by hand, which are those the plan says remain, and no parser action changes. "" when it
// holds, else what does not.
std::string check_patched_plan(const std::vector<FixPart>& parts, const OriginalGrammar& original,
                               const std::string& patched);

}  // namespace lrexplain::testing

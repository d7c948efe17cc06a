// formats/output.h: the one place where a conflict goes when the run writes a format other than
// the explanations: the gcc diagnostics, JSON Lines, a SARIF log, or the check against a list of
// expected conflicts and the writing of such a list. Reads each Conflict as the state scan hands it
// over; writes to the out sink and to the list's file.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "examples/block.h"
#include "formats/record.h"
#include "formats/sarif.h"
#include "grammar_file/match.h"

namespace lrexplain {

enum class Format { kText, kGcc, kJson, kSarif };

// What the formats need from the command line.
struct FormatSettings {
  Format format = Format::kText;
  FileNames names;           // the report's and the grammar file's names
  std::string grammar_path;  // --grammar, "" when not given
  std::string expect_path;   // --expect-conflicts
  std::string write_path;    // --write-expected
  // Whether the run writes records in place of the explanations.
  bool replaces_text() const {
    return format != Format::kText || !expect_path.empty() || !write_path.empty();
  }
  // Whether the run checks or writes a list, which then is all it prints.
  bool lists() const { return !expect_path.empty() || !write_path.empty(); }
};

class FormatOutput {
 public:
  // `locations` and `examples` may be null; both are kept by reference.
  FormatOutput(const Grammar& grammar, const RuleLocations* locations,
               const FormatSettings& settings, ExampleSet* examples);
  FormatOutput(const FormatOutput&) = delete;
  FormatOutput& operator=(const FormatOutput&) = delete;

  // Writes the conflict, or keeps it until its state's other conflicts are known (gcc) or
  // until the end (the lists).
  void add(const Conflict& conflict);
  // Counts the key of a conflict that the run does not write, so that the conflicts after it
  // keep the ids of a whole run.
  void pass_over(const Conflict& conflict);
  // Writes what is kept for the last state: called when the state section ends.
  void flush();
  // Compares with the expected list and writes the list; fatal when the conflicts differ or a
  // file cannot be read or written.
  void finish();
  // The SARIF log gives the plan's change on the results it resolves.
  void set_plan(SarifFix fix) { plan_ = std::move(fix); }

 private:
  void write_state();
  void check_expected();
  void write_expected();

  const Grammar& grammar_;
  const RuleLocations* locations_;
  const FormatSettings& settings_;
  ExampleSet* examples_;
  IdNumbering numbering_;                // the keys of the conflicts so far
  std::vector<ConflictRecord> state_;    // gcc: the current state's conflicts
  std::vector<ConflictRecord> records_;  // the lists: every conflict
  std::optional<SarifFix> plan_;
};

}  // namespace lrexplain

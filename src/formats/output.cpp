/*
 * Takes the conflicts one at a time and sends them to the chosen format. JSON is written at once,
 * gcc diagnostics wait until their state is complete, and SARIF and the lists of expected
 * conflicts keep every added record. flush must follow the last add to write what is held; finish
 * then compares or writes the list from the kept records.
 */
#include "formats/output.h"

#include <cstdio>
#include <memory>
#include <set>

#include "formats/expected.h"
#include "formats/gcc.h"
#include "formats/json.h"
#include "formats/sarif.h"
#include "support/files.h"
#include "support/process.h"

namespace lrexplain {

namespace {

struct CloseFile {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool read_whole_file(const std::string& path, std::string& text) {
  std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "r"));
  return file && read_input(file.get(), path.c_str(), text);
}

// The flag of an id's kind, from its prefix.
const char* flag_of_id(const std::string& id) {
  // A conflict that is gone has no record, so its id is all that tells the kind. Searching back
  // from 0 tests the prefix only; other ids count as shift/reduce.
  return warning_flag(id.rfind("rr-", 0) == 0 ? ConflictKind::kReduceReduce
                                              : ConflictKind::kShiftReduce);
}

}  // namespace

FormatOutput::FormatOutput(const Grammar& grammar, const RuleLocations* locations,
                           const FormatSettings& settings, ExampleSet* examples)
    : grammar_(grammar), locations_(locations), settings_(settings), examples_(examples) {}

// The record is made only to go through the numbering that add shares, then dropped, so it needs
// no locations.
void FormatOutput::pass_over(const Conflict& conflict) {
  ConflictRecord record = make_record(grammar_, nullptr, conflict);
  number_id(numbering_, record);
}

void FormatOutput::add(const Conflict& conflict) {
  ConflictRecord record = make_record(grammar_, locations_, conflict);
  number_id(numbering_, record);
  // Comes before the examples, which the lists do not use.
  if (settings_.lists()) {
    records_.push_back(std::move(record));
    return;
  }
  if (examples_ != nullptr) add_examples(*examples_, conflict, record);
  if (settings_.format == Format::kSarif) {
    records_.push_back(std::move(record));
    return;
  }
  if (settings_.format == Format::kJson) {
    write_json(record, settings_.names);
    return;
  }
  // A new state closes the one held, so a state's conflicts must arrive next to each other to be
  // grouped.
  if (!state_.empty() && state_.back().state != record.state) write_state();
  state_.push_back(std::move(record));
}

// The state's conflicts with the same rules as one diagnostic, in the order of their first.
void FormatOutput::write_state() {
  // Marks the records already grouped: with rules A, B, A the groups are the first and third, then
  // the second. The pointers hold because state_ is cleared only after the loop.
  std::vector<char> written(state_.size(), 0);
  for (std::size_t k = 0; k < state_.size(); ++k) {
    if (written[k] != 0) continue;
    std::vector<const ConflictRecord*> group;
    for (std::size_t other = k; other < state_.size(); ++other) {
      if (written[other] == 0 && same_rules(state_[k], state_[other])) {
        group.push_back(&state_[other]);
        written[other] = 1;
      }
    }
    write_gcc(group, settings_.names);
  }
  state_.clear();
}

void FormatOutput::flush() {
  // No later conflict arrives to close the last state.
  if (!state_.empty()) write_state();
  if (settings_.format == Format::kSarif && !settings_.lists()) {
    write_sarif(records_, settings_.names, plan_ ? &*plan_ : nullptr);
  }
}

void FormatOutput::finish() {
  // The check comes first, so when both paths name one file the old list is compared before it is
  // replaced.
  if (!settings_.expect_path.empty()) check_expected();
  if (!settings_.write_path.empty()) write_expected();
}

// New conflicts at their places, gone ones at their lines of the list, as errors.
void FormatOutput::check_expected() {
  std::string text;
  const std::string& list = settings_.expect_path;
  if (!read_whole_file(list, text)) {
    fatal("lrexplain: cannot read the expected conflicts in %s\n", list.c_str());
  }
  std::vector<ExpectedConflict> expected = read_expected(text, list);
  std::set<std::string> expected_ids, found_ids;
  for (const ExpectedConflict& entry : expected) expected_ids.insert(entry.id);
  int added = 0, gone = 0;
  for (const ConflictRecord& record : records_) {
    found_ids.insert(record.id);
    if (expected_ids.count(record.id) != 0) continue;
    ++added;
    Place place = place_of(record, record.options[0], settings_.names);
    emit("%s error: new conflict %s: %s %s\n", place_text(place).c_str(), record.id.c_str(),
         gcc_text(gcc_message({&record})).c_str(), warning_flag(record.kind));
  }
  for (const ExpectedConflict& entry : expected) {
    if (found_ids.count(entry.id) != 0 || !expected_ids.erase(entry.id)) continue;
    ++gone;
    std::string note = entry.note.empty() ? "" : " (" + entry.note + ")";
    emit("%s:%d:1: error: %s %s\n", gcc_file(list).c_str(), entry.line,
         gcc_text("conflict " + entry.id + " is gone" + note).c_str(), flag_of_id(entry.id));
  }
  if (added + gone > 0) {
    std::fflush(out_sink());  // the list before the message, also where both go to one pipe
    fatal("lrexplain: the conflicts differ from those of %s: %d new, %d gone\n", list.c_str(),
          added, gone);
  }
}

void FormatOutput::write_expected() {
  const std::string& path = settings_.write_path;
  std::string text = expected_list(records_, settings_.names.report);
  if (path == "-") {
    emit("%s", text.c_str());
    return;
  }
  if (!replace_file(path, text)) {
    fatal("lrexplain: cannot write the expected conflicts to %s\n", path.c_str());
  }
}

}  // namespace lrexplain

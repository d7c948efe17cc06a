// formats/sarif.h: the conflicts as one SARIF 2.1.0 log, for the tools that read static
// analysis results: a result per conflict at the place of the gcc format, its id as the
// fingerprint, and the JSON format's object in its properties. Writes to the out sink.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "formats/record.h"
#include "patch/patch.h"

namespace lrexplain {

// A file name as a URI reference: the bytes other than letters, digits and "-._~/" written
// as %XX.
std::string uri_reference(const std::string& name);

// The plan for the whole grammar as a change of the grammar file, on the results it resolves.
struct SarifFix {
  std::vector<TextEdit> edits;                     // by byte offsets in the grammar file
  std::set<std::pair<int, std::string>> resolves;  // (state, token as the report spells it)
};

// With `fix` (null when there is none), each result that it resolves carries it in `fixes`.
void write_sarif(const std::vector<ConflictRecord>& records, const FileNames& names,
                 const SarifFix* fix = nullptr);

}  // namespace lrexplain

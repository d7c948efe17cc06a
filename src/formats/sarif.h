// formats/sarif.h: the conflicts as one SARIF 2.1.0 log, for the tools that read static
// analysis results: a result per conflict at the place of the gcc format, its id as the
// fingerprint, and the JSON format's object in its properties. Writes to the out sink.
#pragma once

#include <string>
#include <vector>

#include "formats/record.h"

namespace lrexplain {

// A file name as a URI reference: the bytes other than letters, digits and "-._~/" written
// as %XX.
std::string uri_reference(const std::string& name);

void write_sarif(const std::vector<ConflictRecord>& records, const FileNames& names);

}  // namespace lrexplain

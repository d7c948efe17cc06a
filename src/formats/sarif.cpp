#include "formats/sarif.h"

#include <cstdio>

#include "formats/gcc.h"
#include "formats/json.h"
#include "support/process.h"

namespace lrexplain {

namespace {

constexpr char kHead[] =
    "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\","
    "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"lrexplain\",\"rules\":["
    "{\"id\":\"conflicts-sr\",\"shortDescription\":{\"text\":\"shift/reduce conflict\"}},"
    "{\"id\":\"conflicts-rr\",\"shortDescription\":{\"text\":\"reduce/reduce conflict\"}}]}},"
    "\"results\":[";

bool is_unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~' || c == '/';
}

std::string location(const Place& place) {
  return "{\"physicalLocation\":{\"artifactLocation\":{\"uri\":" +
         json_string(uri_reference(*place.file)) +
         "},\"region\":{\"startLine\":" + std::to_string(place.position.line) +
         ",\"startColumn\":" + std::to_string(place.position.column) + "}}}";
}

// SARIF's "fixes": the plan's edits, each a deletion of bytes and the text put in their place.
std::string fixes(const SarifFix& fix, const FileNames& names) {
  std::string out =
      ",\"fixes\":[{\"description\":{\"text\":\"Precedence for the whole grammar\"},"
      "\"artifactChanges\":[{\"artifactLocation\":{\"uri\":" +
      json_string(uri_reference(names.grammar)) + "},\"replacements\":[";
  for (const TextEdit& edit : fix.edits) {
    if (&edit != &fix.edits.front()) out += ",";
    out += "{\"deletedRegion\":{\"byteOffset\":" + std::to_string(edit.from) +
           ",\"byteLength\":" + std::to_string(edit.to - edit.from) +
           "},\"insertedContent\":{\"text\":" + json_string(edit.text) + "}}";
  }
  return out + "]}]}]";
}

std::string result(const ConflictRecord& record, const FileNames& names, const SarifFix* fix) {
  bool shift = record.kind == ConflictKind::kShiftReduce;
  std::string out = "{\"ruleId\":";
  out += shift ? "\"conflicts-sr\"" : "\"conflicts-rr\"";
  out += ",\"level\":\"warning\",\"message\":{\"text\":" + json_string(gcc_message({&record})) +
         "},\"locations\":[" + location(place_of(record, record.options[0], names)) + "]";
  out += ",\"partialFingerprints\":{\"lrexplainId/v1\":" + json_string(record.id) + "}";
  if (fix != nullptr && fix->resolves.count({record.state, record.token}) > 0)
    out += fixes(*fix, names);
  return out + ",\"properties\":{\"lrexplain\":" + json_record(record, names) + "}}";
}

}  // namespace

std::string uri_reference(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (is_unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

void write_sarif(const std::vector<ConflictRecord>& records, const FileNames& names,
                 const SarifFix* fix) {
  emit("%s", kHead);
  for (std::size_t k = 0; k < records.size(); ++k) {
    emit("%s%s", k == 0 ? "" : ",", result(records[k], names, fix).c_str());
  }
  emit("]}]}\n");
}

}  // namespace lrexplain

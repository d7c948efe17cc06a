/*
 * Builds the SARIF log by joining strings, without a JSON tree. write_sarif emits a fixed head
 * that ends inside the open results array, then one object per record, then the closing brackets.
 * Each result combines the gcc format's message and place, the record's id, any fixes and the JSON
 * format's object. Names and free text pass through json_string, and file names through
 * uri_reference before that.
 */
#include "formats/sarif.h"

#include <cstdio>

#include "formats/gcc.h"
#include "formats/json.h"
#include "support/process.h"

namespace lrexplain {

namespace {

// Leaves four brackets open (log, runs, run, results), which the last emit of write_sarif closes.
// The two rule ids must stay equal to the ruleId values in result().
constexpr char kHead[] =
    "{\"$schema\":\"https://json.schemastore.org/sarif-2.1.0.json\",\"version\":\"2.1.0\","
    "\"runs\":[{\"tool\":{\"driver\":{\"name\":\"lrexplain\",\"rules\":["
    "{\"id\":\"conflicts-sr\",\"shortDescription\":{\"text\":\"shift/reduce conflict\"}},"
    "{\"id\":\"conflicts-rr\",\"shortDescription\":{\"text\":\"reduce/reduce conflict\"}}]}},"
    "\"results\":[";

// The slash is kept so that a path still reads as a path; ranges are spelled out, so the locale
// has no say.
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

// One of SARIF's "fixes": edits of the grammar file, each a deletion of bytes and the text put
// in their place.
std::string fix_object(const std::string& description, const std::vector<TextEdit>& edits,
                       const FileNames& names) {
  std::string out = "{\"description\":{\"text\":" + json_string(description) +
                    "},\"artifactChanges\":[{\"artifactLocation\":{\"uri\":" +
                    json_string(uri_reference(names.grammar)) + "},\"replacements\":[";
  for (const TextEdit& edit : edits) {
    // Comparing addresses finds the first element because `edit` is a reference into the vector; a
    // copy would never match.
    if (&edit != &edits.front()) out += ",";
    // `to` is exclusive: from 120 to 125 deletes 5 bytes, and equal offsets make a pure insertion.
    out += "{\"deletedRegion\":{\"byteOffset\":" + std::to_string(edit.from) +
           ",\"byteLength\":" + std::to_string(edit.to - edit.from) +
           "},\"insertedContent\":{\"text\":" + json_string(edit.text) + "}}";
  }
  return out + "]}]}";
}

// The result's fixes: the plan for the whole grammar where it resolves the conflict, then the
// conflict's own fixes as its Fix part prints them.
std::string fixes(const ConflictRecord& record, const SarifFix* plan, const FileNames& names) {
  std::vector<std::string> objects;
  if (plan != nullptr && plan->resolves.count({record.state, record.token}) > 0)
    objects.push_back(fix_object("Precedence for the whole grammar", plan->edits, names));
  for (const FixChange& change : record.changes)
    objects.push_back(fix_object(change.description, change.edits, names));
  // Without fixes the property is left out altogether, comma included.
  if (objects.empty()) return "";
  std::string out = ",\"fixes\":[";
  for (const std::string& object : objects)
    out += (&object == &objects.front() ? "" : ",") + object;
  return out + "]";
}

std::string result(const ConflictRecord& record, const FileNames& names, const SarifFix* fix) {
  bool shift = record.kind == ConflictKind::kShiftReduce;
  std::string out = "{\"ruleId\":";
  out += shift ? "\"conflicts-sr\"" : "\"conflicts-rr\"";
  // Option 0 is the losing reduction, so the result points at its rule, or at the report's state
  // line when the rule's place is unknown.
  out += ",\"level\":\"warning\",\"message\":{\"text\":" + json_string(gcc_message({&record})) +
         "},\"locations\":[" + location(place_of(record, record.options[0], names)) + "]";
  out += ",\"partialFingerprints\":{\"lrexplainId/v1\":" + json_string(record.id) + "}";
  out += fixes(record, fix, names);
  return out + ",\"properties\":{\"lrexplain\":" + json_record(record, names) + "}}";
}

}  // namespace

std::string uri_reference(const std::string& name) {
  std::string out;
  // Unsigned, so that byte 0xE9 prints as %E9; a negative value would print more digits than the
  // buffer holds.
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

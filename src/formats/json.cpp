/*
 * Builds one JSON object per conflict by appending text, without a tree in between. json_record
 * lays out the conflict and calls option_object for each option, which nests the derivation;
 * strings pass through json_string, whose escapes keep the object on one line. Members that are
 * unknown or empty are mostly left out, so a reader has to allow for missing keys.
 */
#include "formats/json.h"

#include <cstdio>

#include "support/process.h"

namespace lrexplain {

namespace {

// The length of the valid UTF-8 sequence at `at`, 0 when none starts there: no overlong form,
// no surrogate, nothing above U+10FFFF.
std::size_t utf8_length(std::string_view bytes, std::size_t at) {
  // Read as unsigned, since a plain char may be negative and would then fail the comparisons with
  // 0xF0 and the like.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
  unsigned char lead = byte(0);
  // A continuation byte, or 0xC0 and 0xC1, which could only begin overlong forms, gives 0. For C3
  // A9 the lead gives 2 and A9 passes the mask test below, so the result is 2; C3 as the last byte
  // gives 0 before anything past the end is read.
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
  return length;
}

void append_escape(std::string& out, unsigned char byte) {
  char escape[7];
  std::snprintf(escape, sizeof escape, "\\u%04x", byte);
  out += escape;
}

// Begins with a comma, so it cannot be an object's first member; each caller opens its object with
// a member written by hand. The name is not escaped.
std::string field(const char* name, const std::string& value) {
  return std::string(",\"") + name + "\":" + json_string(value);
}

std::string field(const char* name, int value) {
  return std::string(",\"") + name + "\":" + std::to_string(value);
}

std::string place_fields(const std::string& file, SourcePosition position) {
  return field("file", file) + field("line", position.line) + field("column", position.column);
}

// The derivation as nested objects, one per expansion: its rule, its sides and, under "child",
// the expansion of its symbol at "expanded"; the last has the "dot" instead.
std::string derivation_object(const std::vector<DerivationStep>& steps) {
  // Each step opens an object inside the one before, so the closing braces are collected and added
  // at the end. Two steps give {...,"child":{...,"dot":N}}.
  std::string out, closing;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const DerivationStep& step = steps[k];
    out += "{\"rule\":" + std::to_string(step.rule) + field("lhs", step.lhs) + ",\"symbols\":[";
    for (std::size_t s = 0; s < step.symbols.size(); ++s) {
      out += (s > 0 ? "," : "") + json_string(step.symbols[s]);
    }
    out += "]";
    if (k + 1 < steps.size()) {
      out += field("expanded", step.child) + ",\"child\":";
    } else {
      out += field("dot", step.dot);
    }
    closing += "}";
  }
  return out + closing;
}

std::string option_object(const OptionRecord& option, const FileNames& names) {
  std::string out = "{\"action\":";
  out += option.shift ? "\"shift\"" : "\"reduce\"";
  if (option.rule != kNone) out += field("rule", option.rule);
  if (!option.rule_text.empty()) out += field("rule_text", option.rule_text);
  if (!option.item.empty()) out += field("item", option.item);
  out += std::string(",\"chosen\":") + (option.chosen ? "true" : "false");
  if (option.position.line != 0) out += place_fields(names.grammar, option.position);
  if (!option.example.empty()) out += field("example", option.example);
  if (!option.derivation.empty()) {
    out += field("form", option.form) + ",\"derivation\":" + derivation_object(option.derivation);
  }
  return out + "}";
}

}  // namespace

std::string json_string(std::string_view bytes) {
  std::string out = "\"";
  for (std::size_t at = 0; at < bytes.size();) {
    unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20) {
      append_escape(out, byte);
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else if (std::size_t length = utf8_length(bytes, at); length > 0) {
      out.append(bytes.substr(at, length));
      at += length;
      continue;
    } else {
      append_escape(out, byte);
    }
    ++at;
  }
  return out + "\"";
}

std::string json_record(const ConflictRecord& record, const FileNames& names) {
  Place place = place_of(record, record.options[0], names);
  std::string out = "{\"id\":" + json_string(record.id);
  out += field("kind", kind_name(record.kind));
  out += field("state", record.state) + field("token", record.token);
  out += place_fields(*place.file, place.position) + field("report_line", record.state_line);
  out += field("chosen", record.kind == ConflictKind::kShiftReduce ? "shift" : "reduce");
  out += ",\"options\":[";
  for (std::size_t k = 0; k < record.options.size(); ++k) {
    if (k > 0) out += ",";
    out += option_object(record.options[k], names);
  }
  out += "]";
  if (!record.verdict.empty()) out += field("verdict", record.verdict);
  // Written even when empty, because the empty input can be the one that is rejected.
  if (record.verdict == "loses-inputs") out += field("rejected", record.rejected);
  if (!record.fix.empty()) out += field("fix", record.fix);
  if (!record.fix_text.empty()) out += field("fix_text", record.fix_text);
  if (!record.changes.empty()) {
    out += ",\"fix_edits\":[";
    for (const FixChange& change : record.changes) {
      // Compares addresses, not contents, so two equal changes still get a comma between them.
      if (&change != &record.changes.front()) out += ",";
      out += "{\"description\":" + json_string(change.description) + ",\"edits\":[";
      for (const TextEdit& edit : change.edits) {
        if (&edit != &change.edits.front()) out += ",";
        // The end is exclusive: from 10 to 14 gives length 4, and equal ends give 0, an insertion.
        out += "{\"offset\":" + std::to_string(edit.from) +
               ",\"length\":" + std::to_string(edit.to - edit.from) + field("text", edit.text) +
               "}";
      }
      out += "]}";
    }
    out += "]";
  }
  return out + "}";
}

void write_json(const ConflictRecord& record, const FileNames& names) {
  emit("%s\n", json_record(record, names).c_str());
}

}  // namespace lrexplain

/*
 * Writes each finding as one JSON object on its own line, and the totals as a last object. Board
 * names appear twice, as text and as the hex of their raw bytes, so the exact bytes survive the
 * text conversion. Values a place lacks are written as null.
 */
#include "pcbcheck/json_report.h"

#include <string>

namespace {

// Returns ready-made JSON, either a quoted string or null, so callers paste it in as it is.
std::string_view UploadName(Area area) {
  switch (area) {
    case Area::kPublicUpload:
      return "\"public\"";
    case Area::kPrivateUpload:
      return "\"private\"";
    case Area::kNone:
    case Area::kListed:
      break;
  }
  return "null";
}

}  // namespace

void JsonReport::WriteString(std::string_view text) {
  // Every byte below 0x20 becomes its screen glyph on the way to UTF-8, so
  // only the quote and the backslash need an escape.
  WriteBytes("\"");
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '"' && text[i] != '\\') continue;
    // Each run of plain bytes goes through WriteText, which does the conversion; only the escape
    // itself goes out through WriteBytes.
    WriteText(text.substr(start, i - start));
    WriteBytes(text[i] == '"' ? "\\\"" : "\\\\");
    start = i + 1;
  }
  WriteText(text.substr(start));
  WriteBytes("\"");
}

// Two lower-case digits per byte, high nibble first: 0xB3 gives "b3".
void JsonReport::WriteHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "\"";
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  hex += '"';
  WriteBytes(hex);
}

// When there is no name, both |key| and |key|_bytes are null, so every finding object has the same
// keys.
void JsonReport::WriteName(std::string_view key, std::string_view name, bool present) {
  WriteBytes(",\"" + std::string(key) + "\":");
  if (!present) {
    WriteBytes("null,\"" + std::string(key) + "_bytes\":null");
    return;
  }
  WriteString(name);
  WriteBytes(",\"" + std::string(key) + "_bytes\":");
  WriteHex(name);
}

void JsonReport::WriteFinding(const Finding& finding) {
  const Place& place = finding.place;
  WriteBytes("{\"severity\":\"" + std::string(SeverityName(finding.severity)) + "\",\"check\":\"" +
             std::string(finding.check) + "\",\"conference\":" +
             (place.conference >= 0 ? std::to_string(place.conference) : std::string("null")));
  // A conference name exists only for a real conference, so -1 gives nulls.
  WriteName("conference_name", place.conference_name, place.conference >= 0);
  WriteBytes(",\"directory\":" +
             (place.directory > 0 ? std::to_string(place.directory) : std::string("null")) +
             ",\"upload\":" + std::string(UploadName(place.area)));
  WriteName("file", place.file, !place.file.empty());
  WriteBytes(",\"line\":" + (place.line > 0 ? std::to_string(place.line) : std::string("null")) +
             ",\"message\":");
  WriteString(finding.message);
  WriteBytes(",\"action\":");
  WriteString(finding.action);
  WriteBytes("}\n");
}

// Errors, warnings and notes come from the report's own counters, not from |counts|.
void JsonReport::WriteTotals(const CheckCounts& counts) {
  WriteBytes("{\"totals\":{\"conferences\":" + std::to_string(counts.conferences) +
             ",\"directories\":" + std::to_string(counts.directories) + ",\"entries\":" +
             std::to_string(counts.entries) + ",\"errors\":" + std::to_string(errors()) +
             ",\"warnings\":" + std::to_string(warnings()) +
             ",\"notes\":" + std::to_string(notes()) + "}}\n");
}

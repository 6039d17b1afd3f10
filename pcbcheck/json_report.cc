#include "pcbcheck/json_report.h"

#include <string>

namespace {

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
    WriteText(text.substr(start, i - start));
    WriteBytes(text[i] == '"' ? "\\\"" : "\\\\");
    start = i + 1;
  }
  WriteText(text.substr(start));
  WriteBytes("\"");
}

void JsonReport::WriteFinding(const Finding& finding) {
  const Place& place = finding.place;
  WriteBytes("{\"severity\":\"" + std::string(SeverityName(finding.severity)) + "\",\"check\":\"" +
             std::string(finding.check) + "\",\"conference\":");
  if (place.conference >= 0) {
    WriteBytes(std::to_string(place.conference) + ",\"conference_name\":");
    WriteString(place.conference_name);
  } else {
    WriteBytes("null,\"conference_name\":null");
  }
  WriteBytes(",\"directory\":" +
             (place.directory > 0 ? std::to_string(place.directory) : std::string("null")) +
             ",\"upload\":" + std::string(UploadName(place.area)) + ",\"file\":");
  if (place.file.empty()) {
    WriteBytes("null");
  } else {
    WriteString(place.file);
  }
  WriteBytes(",\"line\":" + (place.line > 0 ? std::to_string(place.line) : std::string("null")) +
             ",\"message\":");
  WriteString(finding.message);
  WriteBytes(",\"action\":");
  WriteString(finding.action);
  WriteBytes("}\n");
}

void JsonReport::WriteTotals(const CheckCounts& counts) {
  WriteBytes("{\"totals\":{\"conferences\":" + std::to_string(counts.conferences) +
             ",\"directories\":" + std::to_string(counts.directories) + ",\"entries\":" +
             std::to_string(counts.entries) + ",\"errors\":" + std::to_string(errors()) +
             ",\"warnings\":" + std::to_string(warnings()) +
             ",\"notes\":" + std::to_string(notes()) + "}}\n");
}

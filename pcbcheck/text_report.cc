/*
 * Writes the readable form, one line per finding: the severity padded to a column, the place, the
 * message and the action. A part's heading is written just before that part's first finding. A
 * blank line goes before each later heading, and before the totals once any heading was written.
 */
#include "pcbcheck/text_report.h"

#include <string>

namespace {

std::string Counted(uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string PlaceText(const Place& place) {
  std::string text;
  auto add = [&text](std::string_view part) {
    if (!text.empty()) text += ", ";
    text += part;
  };
  // A negative conference number leaves the conference out.
  if (place.conference >= 0) add("conf " + std::to_string(place.conference));
  switch (place.area) {
    case Area::kNone:
      break;
    case Area::kListed:
      add("dir " + std::to_string(place.directory));
      break;
    case Area::kPublicUpload:
      // Directory 0 of the public uploads gets no number.
      add(place.directory > 0 ? "dir " + std::to_string(place.directory) + " (public uploads)"
                              : std::string("public uploads"));
      break;
    case Area::kPrivateUpload:
      add("private uploads");
      break;
  }
  if (!place.file.empty()) add(place.file);
  if (place.line > 0) add("line " + std::to_string(place.line));
  // A place with none of these parts is the whole board.
  if (text.empty()) text = "board";
  return text;
}

void TextReport::WriteFinding(const Finding& finding) {
  if (!pending_heading_.empty()) {
    if (!first_heading_) WriteBytes("\n");
    first_heading_ = false;
    WriteText(pending_heading_);
    WriteBytes("\n");
    pending_heading_.clear();
  }
  std::string line = "  " + std::string(SeverityName(finding.severity));
  // Pads the severity to eleven columns so that places line up; e.g. "  warning" (9 characters)
  // gets two blanks.
  line.resize(11, ' ');
  line += PlaceText(finding.place) + ": " + finding.message + ".";
  if (!finding.action.empty()) line += " " + finding.action + ".";
  WriteText(line);
  WriteBytes("\n");
}

void TextReport::WriteTotals(const CheckCounts& counts) {
  // When no finding was written there was no heading either, so the totals come without a blank
  // line before them.
  if (!first_heading_) WriteBytes("\n");
  WriteBytes(Counted(counts.conferences, "conference", "conferences") + ", " +
             Counted(counts.directories, "directory", "directories") + ", " +
             Counted(counts.entries, "entry", "entries") + ": " +
             Counted(errors(), "error", "errors") + ", " +
             Counted(warnings(), "warning", "warnings") + ", " + Counted(notes(), "note", "notes") +
             "\n");
}

/*
 * Counts each finding by severity and hands it to the form's WriteFinding unless quiet. Finish and
 * CannotCheck both close the output, so one of them ends the report.
 */
#include "pcbcheck/report.h"

#include "common/text/cp437.h"

Report::Report(bool quiet) : quiet_(quiet) {
  out_.Create("");  // the standard output: nothing to open, cannot fail
}

void Report::Add(const Finding& finding) {
  switch (finding.severity) {
    case Severity::kError:
      ++errors_;
      break;
    case Severity::kWarning:
      ++warnings_;
      break;
    case Severity::kNote:
      ++notes_;
      break;
  }
  if (!quiet_) WriteFinding(finding);
}

void Report::Finish(const CheckCounts& counts) {
  WriteTotals(counts);
  out_.Close();
}

void Report::CannotCheck(const Finding& why) {
  WriteCannotCheck(why);
  out_.Close();
}

void Report::WriteText(std::string_view cp437) {
  // Runs of plain ASCII go out as they are; every other byte through the
  // table.
  size_t start = 0;
  for (size_t i = 0; i < cp437.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(cp437[i]);
    // Printable ASCII 0x20-0x7E stays in the pending run; e.g. "A\x01B" writes "A", then the
    // table's text for 0x01, then "B".
    if (c >= 0x20 && c < 0x7F) continue;
    out_.WriteBytes(cp437.substr(start, i - start));
    out_.WriteBytes(cp437::kUtf8[c]);
    start = i + 1;
  }
  out_.WriteBytes(cp437.substr(start));
}

std::string_view SeverityName(Severity severity) {
  switch (severity) {
    case Severity::kError:
      return "error";
    case Severity::kWarning:
      return "warning";
    case Severity::kNote:
      break;
  }
  // A value outside the three cases also gets "note".
  return "note";
}

// The report as JSON lines, for scripts and web pages: one object per
// finding,
//   {"severity":"error","check":"file-missing","conference":0,
//    "conference_name":"Main Board","directory":3,"upload":null,
//    "file":"C:\\PCB\\MAIN\\DIR3","line":12,"message":"...","action":"..."}
// (one line each), and last
//   {"totals":{"conferences":3,"directories":13,"entries":52,"errors":1,
//    "warnings":0,"notes":2}}
// Absent places are null; "upload" is "public" or "private" for the upload
// directories.  Texts are UTF-8.
#ifndef PCBCHECK_JSON_REPORT_H_
#define PCBCHECK_JSON_REPORT_H_

#include <string_view>

#include "pcbcheck/report.h"

class JsonReport : public Report {
 public:
  using Report::Report;
  void StartPart(std::string_view) override {}

 private:
  void WriteFinding(const Finding& finding) override;
  void WriteTotals(const CheckCounts& counts) override;
  // A JSON string of the code page 437 |text|, quotes included.
  void WriteString(std::string_view text);
};

#endif  // PCBCHECK_JSON_REPORT_H_

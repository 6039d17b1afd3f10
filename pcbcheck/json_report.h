// The report as JSON lines, for scripts and web pages: one object per
// finding,
//   {"severity":"error","check":"file-missing","conference":0,
//    "conference_name":"Main Board","conference_name_bytes":"4d61...",
//    "directory":3,"upload":null,"file":"C:\\PCB\\MAIN\\DIR3",
//    "file_bytes":"433a...","line":12,"message":"...","action":"..."}
// (one line each), and last
//   {"totals":{"conferences":3,"directories":13,"entries":52,"errors":1,
//    "warnings":0,"notes":2}}
// A board that cannot be checked at all gives one line of the first form
// instead, with the check "cnames-unusable", and no totals.
// Absent places are null; "upload" is "public" or "private" for the upload
// directories.  Texts are UTF-8; each name is given also as its bytes as
// stored (two lowercase hexadecimal digits a byte), so that a script can
// find the file whatever its name holds.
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
  void WriteCannotCheck(const Finding& why) override { WriteFinding(why); }
  // A JSON string of the code page 437 |text|, quotes included.
  void WriteString(std::string_view text);
  // |bytes| as a JSON string of hexadecimal digits.
  void WriteHex(std::string_view bytes);
  // ,"key":"name","key_bytes":"hex" (both null when not |present|).
  void WriteName(std::string_view key, std::string_view name, bool present);
};

#endif  // PCBCHECK_JSON_REPORT_H_

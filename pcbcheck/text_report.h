// The readable report: findings grouped under headings, one line each,
//   error    conf 0, dir 3, C:\PCB\MAIN\DIR3, line 12: <what>. <To do>.
// and a last line with the totals,
//   3 conferences, 13 directories, 52 entries: 1 error, 0 warnings, 2 notes
#ifndef PCBCHECK_TEXT_REPORT_H_
#define PCBCHECK_TEXT_REPORT_H_

#include <string>

#include "pcbcheck/report.h"

class TextReport : public Report {
 public:
  using Report::Report;

 private:
  void WriteFinding(const Finding& finding) override;
  void WriteTotals(const CheckCounts& counts) override;
  bool first_heading_ = true;
};

// The place of a finding as the report writes it (code page 437):
// "conf 0, dir 3, C:\PCB\MAIN\DIR3, line 12".
std::string PlaceText(const Place& place);

#endif  // PCBCHECK_TEXT_REPORT_H_

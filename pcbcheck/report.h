// The report on the standard output, in one of two forms: readable lines
// for the sysop (text_report.h) or JSON lines for scripts (json_report.h).
// Both count the findings by severity and end with the totals; with |quiet|
// they write the totals only.
//
// The board's texts are code page 437; reports are UTF-8 (they are read on
// a terminal, in a mail or by a script), so every text is converted on the
// way out, control bytes shown as their screen glyphs.
#ifndef PCBCHECK_REPORT_H_
#define PCBCHECK_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/text_output.h"
#include "pcbcheck/finding.h"

// What the check went through, for the last line of the report.
struct CheckCounts {
  uint32_t conferences = 0;
  uint32_t directories = 0;
  uint64_t entries = 0;
};

class Report : public FindingSink {
 public:
  // Writes to the standard output.
  explicit Report(bool quiet);
  ~Report() override = default;

  // Starts a part of the report (a conference, the disk folders); its
  // heading is written before its first finding, and not at all when the
  // part has none.
  virtual void StartPart(std::string_view heading) { pending_heading_ = heading; }
  void Add(const Finding& finding) final;
  // Writes the totals and flushes the output (a failed write is a runtime
  // error 101).
  void Finish(const CheckCounts& counts);
  // Instead of Finish, when the board cannot be checked at all: writes
  // what |why| says where the report's form has room for it (--quiet or
  // not), and flushes the output.
  void CannotCheck(const Finding& why);

  uint64_t errors() const { return errors_; }
  uint64_t warnings() const { return warnings_; }
  uint64_t notes() const { return notes_; }

 protected:
  virtual void WriteFinding(const Finding& finding) = 0;
  virtual void WriteTotals(const CheckCounts& counts) = 0;
  // Nothing by default: the message on standard error says it.
  virtual void WriteCannotCheck(const Finding&) {}
  // Writes |cp437| converted to UTF-8.
  void WriteText(std::string_view cp437);
  void WriteBytes(std::string_view utf8) { out_.WriteBytes(utf8); }

  std::string pending_heading_;

 private:
  TextOutput out_;
  bool quiet_;
  uint64_t errors_ = 0;
  uint64_t warnings_ = 0;
  uint64_t notes_ = 0;
};

// "error", "warning" or "note".
std::string_view SeverityName(Severity severity);

#endif  // PCBCHECK_REPORT_H_

#include "pcbcheck/dir_lines.h"

#include <array>
#include <cstring>
#include <string>

#include "common/line_tests.h"
#include "common/text.h"

namespace {

// What a caller's 80-column screen shows without wrapping.
constexpr uint64_t kScreenWidth = 78;
// A problem is reported on this many lines of a file, then counted.
constexpr uint32_t kShownPerKind = 10;

// The problems that a file can have on many lines.
enum Kind {
  kNulByte,
  kWideLine,
  kHugeLine,
  kSize,
  kDate,
  kLowerCase,
  kNoDescription,
  kColourCode,
  kContinuation,
  kKinds,
};

struct KindInfo {
  Severity severity;
  std::string_view check;
  std::string_view what;  // for the count of the lines not shown
};

constexpr std::array<KindInfo, kKinds> kKindInfo = {{
    {Severity::kWarning, "nul-byte", "a NUL byte"},
    {Severity::kNote, "line-too-long", "wider than 78 columns"},
    {Severity::kWarning, "line-too-long", "longer than 255 bytes"},
    {Severity::kWarning, "entry-size", "a size that is not a number"},
    {Severity::kWarning, "entry-date", "a date that cannot be"},
    {Severity::kNote, "entry-lower-case", "a file name in lower case"},
    {Severity::kWarning, "entry-no-description", "an entry without a description"},
    {Severity::kWarning, "colour-code-in-columns", "an @X code left of the date"},
    {Severity::kWarning, "continuation-bar", "a continuation line without its \"|\""},
}};

bool IsHexDigit(unsigned char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The columns a line takes on the screen: its bytes less the four of every
// @X code (PCBoard shows "@X" and two hexadecimal digits as a colour).
uint64_t ScreenWidth(const DirLine& line) {
  uint64_t width = line.length;
  std::string_view text = line.text.view();
  for (size_t at = text.find("@X"); at != std::string_view::npos && at + 3 < text.size();
       at = text.find("@X", at)) {
    if (IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3])) {
      width -= 4;
      at += 4;
    } else {
      at += 2;
    }
  }
  return width;
}

bool IsBlank(unsigned char c) { return c == ' '; }

// Columns 1 to |count| hold blanks only.
bool BlankUpTo(const ShortString& text, int count) {
  if (text.length() < count) return false;
  for (int i = 0; i < count; ++i) {
    if (!IsBlank(text[i])) return false;
  }
  return true;
}

// Something other than blanks, tabs, NULs and end marks: text a reader
// would see.
bool HoldsText(const ShortString& text) {
  for (int i = 0; i < text.length(); ++i) {
    unsigned char c = text[i];
    if (c != ' ' && c != '\t' && c != '\0' && c != 0x1A && c != '\r') return true;
  }
  return false;
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

int DaysInMonth(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",
                                   "May",     "June",     "July",      "August",
                                   "September", "October", "November", "December"};

// What is wrong with the date MM-DD-YY of an entry line; empty when it is a
// real date.  Years 70-99 are 19xx and 00-69 20xx, as the programs read them.
std::string DateProblem(std::string_view date) {
  if (date.size() < 8) return "cannot be read";
  for (size_t i : {0, 1, 3, 4, 6, 7}) {
    if (!IsDigit(date[i])) return "cannot be read";
  }
  auto number = [&date](size_t at) { return (date[at] - '0') * 10 + (date[at + 1] - '0'); };
  const int month = number(0), day = number(3), yy = number(6);
  const int year = yy < 70 ? 2000 + yy : 1900 + yy;
  if (month < 1 || month > 12) return "cannot be: month " + std::to_string(month);
  if (day < 1) return "cannot be: day 0";
  if (day > DaysInMonth(month, year)) {
    return "cannot be: " + std::string(kMonthNames[month - 1]) + " " + std::to_string(year) +
           " has " + std::to_string(DaysInMonth(month, year)) + " days";
  }
  return std::string();
}

class LineChecker {
 public:
  LineChecker(const Place& place, FindingSink& findings, EntryHandler& entries)
      : place_(place), findings_(findings), entries_(entries) {}

  void Check(const DirLine& line);
  // The lines behind the end mark: counted, not checked.
  void CountHidden(const DirLine& line);
  // The findings that sum up the file.
  void Finish(bool ended_at_mark, uint64_t mark_line, bool failed);

  uint64_t entry_count() const { return entry_count_; }

 private:
  void Report(Severity severity, std::string_view check, uint64_t line, std::string message,
              std::string action);
  // A finding of a kind that may repeat on many lines.
  void ReportKind(Kind kind, std::string message, std::string action);
  // |code_column|: where the @X code stood that the line lost to become an
  // entry; 0 for a line that is an entry as it stands.
  void CheckEntry(const ShortString& text, int code_column);
  void CheckLength(const DirLine& line);
  // Hands the entry on to the duplicate and disk checks.
  void HandOn(const ShortString& text);
  bool IsContinuation(const ShortString& text);

  const Place& place_;
  FindingSink& findings_;
  EntryHandler& entries_;

  uint64_t number_ = 0;        // the line being checked
  bool in_entry_ = false;      // the line before belongs to an entry
  uint64_t entry_count_ = 0;
  struct Count {
    uint64_t lines = 0;
    uint64_t last = 0;
  };
  std::array<Count, kKinds> kinds_{};
  Count lf_only_, lone_cr_;
  uint64_t first_lf_only_ = 0, first_lone_cr_ = 0;
  bool unended_last_line_ = false;
  uint64_t hidden_lines_ = 0;  // lines with text behind the end mark
  uint64_t hidden_entries_ = 0;
};

void LineChecker::Report(Severity severity, std::string_view check, uint64_t line,
                         std::string message, std::string action) {
  Finding finding;
  finding.severity = severity;
  finding.check = check;
  finding.place = place_;
  finding.place.line = line;
  finding.message = std::move(message);
  finding.action = std::move(action);
  findings_.Add(finding);
}

void LineChecker::ReportKind(Kind kind, std::string message, std::string action) {
  Count& count = kinds_[kind];
  ++count.lines;
  count.last = number_;
  if (count.lines > kShownPerKind) return;
  Report(kKindInfo[kind].severity, kKindInfo[kind].check, number_, std::move(message),
         std::move(action));
}

void LineChecker::Check(const DirLine& line) {
  ++number_;
  if (line.end == LineEnd::kLf && lf_only_.lines++ == 0) first_lf_only_ = number_;
  if (line.lone_crs > 0 && lone_cr_.lines++ == 0) first_lone_cr_ = number_;
  unended_last_line_ = line.end == LineEnd::kNone;
  if (line.first_nul > 0) {
    ReportKind(kNulByte, "a NUL byte in column " + std::to_string(line.first_nul) + " (a damaged line)",
               "Remove it and check what the line says");
  }
  if (line.length > kScreenWidth) CheckLength(line);

  const ShortString& text = line.text;
  if (IsEntryLine(text)) {
    CheckEntry(text, 0);
    return;
  }
  // Entries that the line tests miss, but a caller still sees.
  if (text.length() == 33 && IsEntryLine(text + " ")) {
    ReportKind(kNoDescription,
               "the entry of " + TrimBlanks(text.Copy(1, 12)).str() +
                   " has no description (33 columns): the programs of the suite do not count it",
               "Add a description from column 34, or let halbrix repair it (FIXSIMTEL)");
    HandOn(text);
    return;
  }
  if (text.length() >= 34 && text.Is(24, ' ') && IsDigit(text.At(25))) {
    ShortString zero_padded = text;
    zero_padded.Set(24, '0');
    if (IsEntryLine(zero_padded)) {
      ReportKind(kDate,
                 "the date " + Quoted(DirDate(text)) +
                     " has a blank for the month's first digit: the programs of the suite do "
                     "not count the entry",
                 "Write the month with two digits, " + Quoted(DirDate(zero_padded)));
      HandOn(text);
      return;
    }
  }
  if (size_t at = text.view().substr(0, 23).find("@X"); at != std::string_view::npos) {
    ShortString stripped = StripColourCodes(text);
    if (IsEntryLine(stripped)) {
      CheckEntry(stripped, static_cast<int>(at) + 1);
      return;
    }
  }
  if (IsContinuation(text)) return;
  in_entry_ = false;
}

void LineChecker::CheckLength(const DirLine& line) {
  if (line.length > ShortString::kMaxLength) {
    ReportKind(kHugeLine,
               "the line is " + std::to_string(line.length) +
                   " bytes long: the programs of the suite read only its first 255",
               "Break it into lines of at most 78 columns");
    return;
  }
  uint64_t width = ScreenWidth(line);
  if (width <= kScreenWidth) return;
  ReportKind(kWideLine,
             "the line is " + std::to_string(width) + " columns wide; 78 fit a caller's screen",
             "Shorten it, or go on in a continuation line");
}

// A line that goes on with the description of the entry above: "|" in
// column 32 after 31 blanks.  Without the "|" (but with text), it is
// reported, unless it is an uploader line.
bool LineChecker::IsContinuation(const ShortString& text) {
  if (!in_entry_ || !BlankUpTo(text, 31) || text.length() < 32) return false;
  if (text.Is(32, '|')) return true;
  if (!HoldsText(text.Copy(32, 255)) || IsUploaderLine(text)) return true;
  ReportKind(kContinuation, "a continuation line without \"|\" in column 32",
             "Put \"|\" in column 32 and the text from column 34");
  return true;
}

// The size column (13-21) without its blanks, when it holds plain digits.
bool SizeIsNumber(const ShortString& text) {
  ShortString field = Trim(text.Copy(13, 9));
  if (field.empty()) return false;
  for (int i = 0; i < field.length(); ++i) {
    if (!IsDigit(field[i])) return false;
  }
  return true;
}

void LineChecker::CheckEntry(const ShortString& text, int code_column) {
  in_entry_ = true;
  if (code_column > 0) {
    ReportKind(kColourCode,
               "an @X code in column " + std::to_string(code_column) +
                   ", left of the date, shifts the entry's columns: the programs of the suite "
                   "do not see the entry",
               "Move the code into the description, from column 34");
  } else if (size_t at = text.view().substr(0, 23).find("@X"); at != std::string_view::npos) {
    ReportKind(kColourCode,
               "an @X code in column " + std::to_string(at + 1) + ", left of the date",
               "Move it into the description, from column 34");
  }
  const ShortString name = TrimBlanks(text.Copy(1, 12));
  for (int i = 0; i < name.length(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') {
      ReportKind(kLowerCase, "the file name " + Quoted(name) + " is in lower case",
                 "Write it in capitals, or let halbrix repair it (FIXSIMTEL)");
      break;
    }
  }
  if (!SizeIsNumber(text)) {
    ReportKind(kSize,
               "the size column holds " + Quoted(text.Copy(13, 9)) +
                   ", not a number: the programs of the suite count the file as 0 bytes",
               "Write the size in digits only, its last digit in column 21");
  }
  if (HasDirDate(text)) {
    std::string problem = DateProblem(DirDate(text));
    if (!problem.empty()) {
      ReportKind(kDate, "the date " + Quoted(DirDate(text)) + " " + problem,
                 "Write the upload date as MM-DD-YY");
    }
  }
  HandOn(text);
}

void LineChecker::HandOn(const ShortString& text) {
  in_entry_ = true;
  ++entry_count_;
  const ShortString name = TrimBlanks(text.Copy(1, 12));
  if (name.empty()) return;
  ListedEntry entry;
  entry.name = name.view();
  entry.size = SizeIsNumber(text) ? EntrySize(text) : -1;
  entry.line = number_;
  entry.deleted = !HasDirDate(text) && text.view().substr(23, 6) == "DELETE";
  entries_.OnEntry(entry);
}

void LineChecker::CountHidden(const DirLine& line) {
  if (!HoldsText(line.text)) return;
  ++hidden_lines_;
  if (IsEntryLine(line.text)) ++hidden_entries_;
}

void LineChecker::Finish(bool ended_at_mark, uint64_t mark_line, bool failed) {
  if (failed) {
    Report(Severity::kError, "dir-file-unreadable", number_ + 1,
           "reading the file failed here: the rest of it was not checked",
           "Check the disk; copy the file from a backup");
  }
  for (int kind = 0; kind < kKinds; ++kind) {
    const Count& count = kinds_[kind];
    if (count.lines <= kShownPerKind) continue;
    Report(kKindInfo[kind].severity, kKindInfo[kind].check, count.last,
           std::to_string(count.lines - kShownPerKind) + " more lines with " +
               std::string(kKindInfo[kind].what) + ", the last is line " +
               std::to_string(count.last),
           "See the lines above");
  }
  if (lf_only_.lines > 0) {
    Report(Severity::kWarning, "line-end", first_lf_only_,
           std::to_string(lf_only_.lines) + (lf_only_.lines == 1 ? " line ends" : " lines end") +
               " in LF alone, without CR (the first is line " + std::to_string(first_lf_only_) +
               ")",
           "Convert the file's line ends to CR LF");
  }
  if (lone_cr_.lines > 0) {
    Report(Severity::kWarning, "line-end", first_lone_cr_,
           std::to_string(lone_cr_.lines) + (lone_cr_.lines == 1 ? " line holds" : " lines hold") +
               " a CR that ends nothing (the first is line " + std::to_string(first_lone_cr_) +
               ")",
           "Remove the stray CRs, or end those lines with CR LF");
  }
  if (unended_last_line_ && !ended_at_mark) {
    Report(Severity::kWarning, "line-end", number_,
           "the last line does not end with CR LF: a line added to the file joins it",
           "End the last line with CR LF");
  }
  if (hidden_lines_ > 0) {
    std::string message = "text after the end mark (0x1A): PCBoard never shows the " +
                          (hidden_lines_ == 1 ? std::string("line")
                                              : std::to_string(hidden_lines_) + " lines") +
                          " behind it";
    if (hidden_entries_ > 0) {
      message += " (" + std::to_string(hidden_entries_) +
                 (hidden_entries_ == 1 ? " file entry)" : " file entries)");
    }
    Report(hidden_entries_ > 0 ? Severity::kError : Severity::kWarning, "text-after-end-mark",
           mark_line, message, "Remove the 0x1A byte, or the text behind it");
  }
}

}  // namespace

uint64_t CheckDirLines(DirFileReader& reader, const Place& place, FindingSink& findings,
                       EntryHandler& entries) {
  LineChecker checker(place, findings, entries);
  DirLine line;
  uint64_t lines = 0;
  bool mark_ends_line = false;  // the mark came right after a line's text
  while (reader.Next(line)) {
    checker.Check(line);
    ++lines;
    mark_ends_line = line.end == LineEnd::kEndMark;
  }
  const bool failed = reader.failed();
  const bool ended_at_mark = reader.at_end_mark();
  const uint64_t mark_line = mark_ends_line ? lines : lines + 1;
  if (ended_at_mark) {
    reader.ResumeAfterEndMark();
    while (reader.Next(line)) checker.CountHidden(line);
  }
  checker.Finish(ended_at_mark, mark_line, failed || reader.failed());
  return checker.entry_count();
}

#include "pcbcheck/dir_lines.h"

#include <array>
#include <string>

#include "common/board/dir_columns.h"
#include "common/board/line_tests.h"
#include "common/text/byte_scan.h"
#include "common/text/colour_codes.h"
#include "common/text/text.h"
#include "pcbcheck/repeats.h"

namespace {

// What a caller's 80-column screen shows without wrapping.
constexpr uint64_t kScreenWidth = dir_columns::kLastColumn;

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

constexpr std::array<RepeatedProblem, kKinds> kKindInfo = {{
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

// Something other than blanks, tabs, NULs and end marks: text a reader
// would see.
bool HoldsText(std::string_view text) {
  for (unsigned char c : text) {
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

const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

// The date MM-DD-YY of an entry line is a day of the calendar.
bool IsRealDate(std::string_view date) {
  if (date.size() < 8) return false;
  const auto digit = [&date](size_t at) { return static_cast<unsigned>(date[at] - '0'); };
  for (size_t i : {0, 1, 3, 4, 6, 7}) {
    if (digit(i) > 9) return false;
  }
  const unsigned month = digit(0) * 10 + digit(1), day = digit(3) * 10 + digit(4);
  if (month < 1 || month > 12 || day < 1) return false;
  if (day <= 28) return true;  // nearly always
  const unsigned yy = digit(6) * 10 + digit(7);
  return day <= static_cast<unsigned>(DaysInMonth(
                    static_cast<int>(month), static_cast<int>(yy < 70 ? 2000 + yy : 1900 + yy)));
}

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

// Columns |first| to |first + count - 1| of |text|, fewer at its end.
std::string_view Columns(std::string_view text, size_t first, size_t count) {
  return first > text.size() ? std::string_view() : text.substr(first - 1, count);
}

// |name| (a part of columns 1-12 of |text|, an entry line of at least 34
// columns) holds a letter a-z.  One block covers the columns.
bool HasLowerCase(std::string_view text, std::string_view name) {
  using byte_scan::Block;
  static_assert(dir_columns::kNameWidth <= byte_scan::kBlock);
  const Block bytes = byte_scan::Load(text.data());
  uint32_t bits = byte_scan::MarkBits(reinterpret_cast<Block>(
      (bytes >= static_cast<unsigned char>('a')) & (bytes <= static_cast<unsigned char>('z'))));
  const size_t first = static_cast<size_t>(name.data() - text.data());
  bits >>= first;
  return (bits & ((1u << name.size()) - 1)) != 0;
}

// The "@X" of a colour code in columns 1-23, left of the date: its column,
// or 0.  Any "@X" counts, as StripColourCodes takes one.
int ColourCodeLeftOfDate(std::string_view text) {
  constexpr size_t kLeftOfDate = dir_columns::kDate - 1;  // columns
  static_assert(kLeftOfDate <= 2 * byte_scan::kBlock);
  if (text.size() >= kLeftOfDate) {
    // Nearly every line has no "@" there: two blocks tell.
    auto at_signs = [&text](size_t at) {
      return byte_scan::MarkBits(
          reinterpret_cast<byte_scan::Block>(byte_scan::Load(text.data() + at) == '@'));
    };
    if ((at_signs(0) | at_signs(kLeftOfDate - byte_scan::kBlock)) == 0) return 0;
  }
  size_t at = Columns(text, 1, kLeftOfDate).find("@X");
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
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
  // Counts a line with a problem of |kind|; true when it is to be
  // reported on its own (the first few of the file are), so that the text
  // of the finding is made only then.
  bool Shown(Kind kind);
  void ReportKind(Kind kind, std::string message, std::string action);
  // |code_column|: where the @X code stood that the line lost to become an
  // entry; 0 for a line that is an entry as it stands.
  void CheckEntry(std::string_view text, int code_column);
  void CheckOddities(const DirLine& line);
  void CheckLength(const DirLine& line);
  void CheckOtherLine(std::string_view text);
  // Hands the entry of |text| (at least 34 columns long) on to the
  // duplicate and disk checks; |size| is -1 when the size column holds no
  // number.
  void HandOn(std::string_view text, std::string_view name, int64_t size);
  void HandOn(std::string_view text) { HandOn(text, EntryName(text), EntryBytes(text)); }
  bool IsContinuation(std::string_view text);

  const Place& place_;
  FindingSink& findings_;
  EntryHandler& entries_;

  uint64_t number_ = 0;    // the line being checked
  bool in_entry_ = false;  // the line before belongs to an entry
  uint64_t entry_count_ = 0;
  std::array<RepeatCount, kKinds> kinds_{};
  uint64_t lf_only_ = 0, lone_cr_ = 0;  // lines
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

bool LineChecker::Shown(Kind kind) { return kinds_[kind].Count(number_); }

void LineChecker::ReportKind(Kind kind, std::string message, std::string action) {
  Report(kKindInfo[kind].severity, kKindInfo[kind].check, number_, std::move(message),
         std::move(action));
}

void LineChecker::Check(const DirLine& line) {
  ++number_;
  if (line.end != LineEnd::kCrLf || line.lone_crs > 0 || line.first_nul > 0) CheckOddities(line);
  if (line.length > kScreenWidth) CheckLength(line);

  const std::string_view text = line.text;
  // Most lines go on with an entry's description.  Their columns 1-31 are
  // blank, so they are never entry lines: that test is left out for them.
  if (IsContinuation(text)) return;
  if (IsEntryLine(text)) {
    CheckEntry(text, 0);
    return;
  }
  CheckOtherLine(text);
}

// Line ends that are not CR LF, stray CRs and NULs.
void LineChecker::CheckOddities(const DirLine& line) {
  if (line.end == LineEnd::kLf && lf_only_++ == 0) first_lf_only_ = number_;
  if (line.lone_crs > 0 && lone_cr_++ == 0) first_lone_cr_ = number_;
  unended_last_line_ = line.end == LineEnd::kNone;
  if (line.first_nul > 0) {
    if (Shown(kNulByte))
      ReportKind(kNulByte,
                 "a NUL byte in column " + std::to_string(line.first_nul) + " (a damaged line)",
                 "Remove it and check what the line says");
  }
}

// A line that is neither an entry nor a continuation may still be an entry
// that the line tests miss, but a caller sees.
void LineChecker::CheckOtherLine(std::string_view text) {
  constexpr size_t kDescription = dir_columns::kDescription;
  constexpr size_t kDateAt = dir_columns::kDate - 1;
  if (text.size() == kDescription - 1 && IsEntryLine(ShortString(text) + " ")) {
    if (Shown(kNoDescription))
      ReportKind(kNoDescription,
                 "the entry of " + std::string(EntryName(text)) +
                     " has no description (33 columns): the programs of the suite do not count it",
                 "Add a description from column 34, or let halbrix repair it (FIXSIMTEL)");
    HandOn(text);
    return;
  }
  if (text.size() >= kDescription && text[kDateAt] == ' ' && IsDigit(text[kDateAt + 1])) {
    ShortString zero_padded(text);
    zero_padded.Set(dir_columns::kDate, '0');
    if (IsEntryLine(zero_padded)) {
      if (Shown(kDate))
        ReportKind(kDate,
                   "the date " + Quoted(DirDate(text)) +
                       " has a blank for the month's first digit: PCBoard shows the entry; only "
                       "vortain and quendo skip it",
                   "Write the month with two digits, " + Quoted(DirDate(zero_padded)));
      HandOn(text);
      return;
    }
  }
  if (int column = ColourCodeLeftOfDate(text); column > 0) {
    const ShortString stripped = StripColourCodes(ShortString(text));
    if (IsEntryLine(stripped)) {
      CheckEntry(stripped, column);
      return;
    }
  }
  in_entry_ = false;
}

void LineChecker::CheckLength(const DirLine& line) {
  if (line.length > ShortString::kMaxLength) {
    if (Shown(kHugeLine))
      ReportKind(kHugeLine,
                 "the line is " + std::to_string(line.length) +
                     " bytes long: the programs of the suite read only its first 255",
                 "Break it into lines of at most 78 columns");
    return;
  }
  // The whole line is at hand: it is at most 255 bytes long.  Nearly every
  // line holds no "@" at all, which one inline search tells.
  const std::string_view text = line.text;
  const char* end = text.data() + text.size();
  const uint64_t width = byte_scan::FindEither(text.data(), end, '@', '@') == end
                             ? text.size()
                             : ScreenColumns(text);
  if (width <= kScreenWidth) return;
  if (Shown(kWideLine))
    ReportKind(kWideLine,
               "the line is " + std::to_string(width) + " columns wide; 78 fit a caller's screen",
               "Shorten it, or go on in a continuation line");
}

// A line that goes on with the description of the entry above: "|" in
// column 32 after 31 blanks.  Without the "|" (but with text), it is
// reported, unless it is an uploader line.
bool LineChecker::IsContinuation(std::string_view text) {
  if (!in_entry_ || !GoesOnWithEntry(text)) return false;
  if (IsContinuationBar(text)) return true;
  if (!HoldsText(text.substr(dir_columns::kContinuationBar - 1)) || IsUploaderLine(text)) {
    return true;
  }
  if (Shown(kContinuation))
    ReportKind(kContinuation, "a continuation line without \"|\" in column 32",
               "Put \"|\" in column 32 and the text from column 34");
  return true;
}

void LineChecker::CheckEntry(std::string_view text, int code_column) {
  if (code_column > 0) {
    if (Shown(kColourCode))
      ReportKind(kColourCode,
                 "an @X code in column " + std::to_string(code_column) +
                     ", left of the date, shifts the entry's columns: the programs of the suite "
                     "do not see the entry",
                 "Move the code into the description, from column 34");
  } else if (int column = ColourCodeLeftOfDate(text); column > 0) {
    if (Shown(kColourCode))
      ReportKind(kColourCode,
                 "an @X code in column " + std::to_string(column) + ", left of the date",
                 "Move it into the description, from column 34");
  }
  const std::string_view name = EntryName(text);
  if (HasLowerCase(text, name)) {
    if (Shown(kLowerCase))
      ReportKind(kLowerCase, "the file name " + Quoted(name) + " is in lower case",
                 "Write it in capitals, or let halbrix repair it (FIXSIMTEL)");
  }
  const int64_t size = EntryBytes(text);
  if (size < 0) {
    if (Shown(kSize))
      ReportKind(kSize,
                 "the size column holds " +
                     Quoted(Columns(text, dir_columns::kSizeFirst,
                                    dir_columns::kSizeLast - dir_columns::kSizeFirst + 1)) +
                     ", not a number: the programs of the suite count the file as 0 bytes",
                 "Write the size in digits only, its last digit in column 21");
  }
  if (HasDirDate(text) && !IsRealDate(DirDate(text))) {
    if (Shown(kDate))
      ReportKind(kDate, "the date " + Quoted(DirDate(text)) + " " + DateProblem(DirDate(text)),
                 "Write the upload date as MM-DD-YY");
  }
  HandOn(text, name, size);
}

void LineChecker::HandOn(std::string_view text, std::string_view name, int64_t size) {
  in_entry_ = true;
  ++entry_count_;
  if (name.empty()) return;
  ListedEntry entry;
  entry.name = name;
  entry.readable_end = text.data() + text.size();
  entry.size = size;
  entry.line = number_;
  entry.deleted = IsDeletedEntry(text);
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
    Finding finding;
    if (kinds_[kind].SumUp(kKindInfo[kind], place_, &finding)) findings_.Add(finding);
  }
  if (lf_only_ > 0) {
    Report(Severity::kWarning, "line-end", first_lf_only_,
           std::to_string(lf_only_) + (lf_only_ == 1 ? " line ends" : " lines end") +
               " in LF alone, without CR (the first is line " + std::to_string(first_lf_only_) +
               ")",
           "Convert the file's line ends to CR LF");
  }
  if (lone_cr_ > 0) {
    Report(Severity::kWarning, "line-end", first_lone_cr_,
           std::to_string(lone_cr_) + (lone_cr_ == 1 ? " line holds" : " lines hold") +
               " a CR that ends nothing (the first is line " + std::to_string(first_lone_cr_) + ")",
           "Remove the stray CRs, or end those lines with CR LF");
  }
  if (unended_last_line_ && !ended_at_mark) {
    Report(Severity::kWarning, "line-end", number_,
           "the last line does not end with CR LF: a line added to the file joins it",
           "End the last line with CR LF");
  }
  if (hidden_lines_ > 0) {
    std::string message =
        "text after the end mark (0x1A): PCBoard never shows the " +
        (hidden_lines_ == 1 ? std::string("line") : std::to_string(hidden_lines_) + " lines") +
        " behind it";
    if (hidden_entries_ > 0) {
      message += " (" + std::to_string(hidden_entries_) +
                 (hidden_entries_ == 1 ? " file entry)" : " file entries)");
    }
    // halbrix rewrites the file from the lines PCBoard reads: the rest is
    // gone after its next run.
    const std::string_view them = hidden_lines_ == 1 ? "it" : "them";
    message += ", and halbrix's next run removes " + std::string(them);
    Report(hidden_entries_ > 0 ? Severity::kError : Severity::kWarning, "text-after-end-mark",
           mark_line, message,
           "Recover " + std::string(them) +
               " first if wanted, by deleting the end mark; else delete the text behind it");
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
  entries.OnLinesDone();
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

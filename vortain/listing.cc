#include "vortain/listing.h"

#include <cerrno>

#include "common/board/line_tests.h"
#include "common/run/run_end.h"
#include "common/text/byte_scan.h"
#include "common/text/dates.h"
#include "common/text/text.h"
#include "common/text/wrap.h"
#include "vortain/headings.h"

namespace {

// Files of the last 30 days carry a "+" in the all-files list.
constexpr uint16_t kNewFileDays = 30;

// The date of the latest dated line of a pass.  In the new-files mode a
// continuation line has no date of its own and is judged by the date of the
// entry above it; lines before the first dated line (a directory's banner)
// have none and are left out.
class DateMemory {
 public:
  void Note(const ShortString& line) {
    if (!HasDirDate(line)) return;
    date_ = DirDate(line);
    known_ = true;
  }
  bool IsWithin(uint16_t days) const { return known_ && IsWithinDays(date_, days); }

 private:
  ShortString date_;
  bool known_ = false;
};

// Writes one kept line of a directory file as the format switches say;
// |is_entry| tells whether it is a file entry (IsEntryLine).  |Output| is
// the list, or the lines held for it.
template <typename Output>
void WriteEntryLine(const ListSettings& settings, Output& list, ShortString& line, bool is_entry) {
  if (settings.short_format && !is_entry) return;
  // Every uploader line holds a ":" and every colour code starts with "@";
  // most lines hold neither and need neither test.
  const char* end = line.data() + line.size();
  const bool marked = byte_scan::FindEither(line.data(), end, ':', '@') != end;
  if (marked && IsUploaderLine(line)) return;
  if (settings.mix_case) line = MixCase(line);
  // Lines with a colour code are the only ones copied to be rewritten.
  if (marked && line.Contains("@X")) line = StripColourCodes(line);
  list.WriteLine(line);
}

// Lists one line of a directory file as the mode says.  |within| tells, in
// the new-files mode, whether the line lies under a recent enough date;
// |is_entry| whether it is a file entry (IsEntryLine).
template <typename Output>
void ListLine(const ListSettings& s, Output& list, ShortString& line, bool within,
              bool is_entry) {
  if (s.NewFilesOnly()) {
    // The new-files mode keeps the lines under a recent enough date.
    if (!within) return;
    if (line.Is(32, '|')) line.Set(32, ' ');
    if (!IsListableLine(line) || line.empty()) return;
  } else {
    // The all-files mode keeps every listable line and marks new entries:
    // only an entry with a real date can be new; a DELETE entry is listed
    // unmarked.
    if (!IsListableLine(line)) return;
    if (line.Is(32, '|')) line.Set(32, ' ');
    if (is_entry && HasDirDate(line) && IsWithinDays(DirDate(line), kNewFileDays)) {
      line.Set(33, '+');
    }
  }
  // Neither rewrite below changes what makes a line an entry.
  if (s.sizes_in_kb && is_entry) line = SizeInKLine(line);
  WriteEntryLine(s, list, line, is_entry);
}

// Where a line stands in a pass: whether the new-files mode keeps it, and
// whether it is an entry that the list counts.
struct LineStanding {
  bool within;
  bool counted;
};

LineStanding Stand(const ShortString& line, bool new_only, uint16_t days, DateMemory& memory) {
  bool within = true;
  if (new_only) {
    memory.Note(line);
    within = memory.IsWithin(days);
  }
  return {within, within && IsEntryLine(line)};
}

void WriteNoNewFilesNotice(TextOutput& list) {
  list.WriteLine("");
  list.WriteLine(CenterText("-=- No New Files in This Area -=-", 79));
  list.WriteLine("");
}

}  // namespace

ShortString SummaryRow(uint16_t number, const ShortString& section, int32_t entries,
                       int64_t bytes) {
  return "  " + LongToStrRight(number, 4) + "     " + PadRight(section, 36) +
         LongToStrRight(entries, 9) + PadLeft(LongToStrGrouped(bytes), 17);
}

bool CountListedEntries(TextInput& dir_file, const ListSettings& settings,
                        DirectoryCounters& counters, HeldLines* held) {
  counters = DirectoryCounters();
  const bool new_only = settings.NewFilesOnly();
  const uint16_t days = settings.NewFileDays();
  DateMemory memory;
  ShortString line;
  if (held != nullptr) held->Clear();
  while (!dir_file.AtEndOfText()) {
    dir_file.ReadTextLine(line);
    const LineStanding standing = Stand(line, new_only, days, memory);
    if (standing.counted) {
      counters.entries = Wrap32(int64_t{counters.entries} + 1);
      counters.bytes += EntrySize(line);
    }
    if (held != nullptr) ListLine(settings, *held, line, standing.within, standing.counted);
  }
  counters.no_entries = counters.entries == 0;
  // The list's own reader ends lines at CR where this one ends them at LF:
  // the held lines stand only when the two read this file alike.
  const bool all_held = held != nullptr && held->complete() && dir_file.ReadersAgreeSoFar();
  if (!dir_file.Close()) FatalError("Unable to Close Input File");
  return all_held;
}

void ListDirectory(ListCycle& cycle, TextInput* dir_file, const ShortString& section,
                   const DirectoryCounters& counters) {
  const ListSettings& s = cycle.settings;
  if (counters.entries > 0) {
    cycle.work.WriteLine(
        SummaryRow(cycle.directory_number, section, counters.entries, counters.bytes));
  }
  // Kilobytes are truncated per directory, so the total is the sum of the
  // figures the summary table shows, not the byte total divided once.  The
  // totals are 32-bit and wrap past 2^31 (some 2 TB of kilobytes).
  const int32_t kilobytes = Wrap32(counters.bytes / 1024);
  cycle.totals.files = Wrap32(int64_t{cycle.totals.files} + counters.entries);
  cycle.totals.kilobytes = Wrap32(int64_t{cycle.totals.kilobytes} + kilobytes);

  const SectionValues values{s.board_name, section, kilobytes, counters.entries,
                             cycle.directory_number, counters.bytes, s.header_style};
  WriteSectionHeading(cycle.list, values);

  const bool new_only = s.NewFilesOnly();
  if (new_only && counters.no_entries) WriteNoNewFilesNotice(cycle.list);
  if (dir_file == nullptr) {
    cycle.held.WriteTo(cycle.list);
  } else {
    const uint16_t days = s.NewFileDays();
    DateMemory memory;
    ShortString line;
    while (!dir_file->AtEof()) {
      dir_file->ReadLine(line);
      const LineStanding standing = Stand(line, new_only, days, memory);
      ListLine(s, cycle.list, line, standing.within, standing.counted);
    }
    if (!dir_file->Close()) RuntimeError(DosErrorFromErrno(errno));
  }
  cycle.list.WriteLine("");
  WriteSectionClosing(cycle.list, values);
}

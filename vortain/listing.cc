#include "vortain/listing.h"

#include <cerrno>

#include "common/byte_scan.h"
#include "common/dates.h"
#include "common/line_tests.h"
#include "common/run_end.h"
#include "common/text.h"
#include "common/wrap.h"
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

// The all-files mode keeps every listable line and marks new entries.  Both
// modes tell, for a kept line, whether it is a file entry.
bool KeepInFullList(ShortString& line, bool& is_entry) {
  if (!IsListableLine(line)) return false;
  if (line.Is(32, '|')) line.Set(32, ' ');
  is_entry = IsEntryLine(line);
  // Only an entry with a real date can be new; a DELETE entry is listed
  // unmarked.
  if (is_entry && HasDirDate(line) && IsWithinDays(DirDate(line), kNewFileDays)) {
    line.Set(33, '+');
  }
  return true;
}

// The new-files mode keeps the lines under a recent enough date.
bool KeepInNewList(ShortString& line, DateMemory& memory, uint16_t days, bool& is_entry) {
  memory.Note(line);
  if (!memory.IsWithin(days)) return false;
  if (line.Is(32, '|')) line.Set(32, ' ');
  if (!IsListableLine(line) || line.empty()) return false;
  is_entry = IsEntryLine(line);
  return true;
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

void CountListedEntries(TextInput& dir_file, const ListSettings& settings,
                        DirectoryCounters& counters) {
  counters = DirectoryCounters();
  const bool new_only = settings.NewFilesOnly();
  const uint16_t days = settings.NewFileDays();
  DateMemory memory;
  ShortString line;
  while (!dir_file.AtEndOfText()) {
    dir_file.ReadTextLine(line);
    if (new_only) {
      memory.Note(line);
      if (!memory.IsWithin(days)) continue;
    }
    if (!IsEntryLine(line)) continue;
    counters.entries = Wrap32(int64_t{counters.entries} + 1);
    counters.bytes += EntrySize(line);
  }
  counters.no_entries = counters.entries == 0;
  if (!dir_file.Close()) FatalError("Unable to Close Input File");
}

void ListDirectory(ListCycle& cycle, TextInput& dir_file, const ShortString& section,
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
  const uint16_t days = s.NewFileDays();
  if (new_only && counters.no_entries) WriteNoNewFilesNotice(cycle.list);
  DateMemory memory;
  ShortString line;
  while (!dir_file.AtEof()) {
    dir_file.ReadLine(line);
    bool entry = false;
    bool keep = new_only ? KeepInNewList(line, memory, days, entry) : KeepInFullList(line, entry);
    if (!keep) continue;
    // Neither rewrite below changes what makes a line an entry.
    if (s.sizes_in_kb && entry) line = SizeInKLine(line);
    WriteEntryLine(s, cycle.list, line, entry);
  }
  cycle.list.WriteLine("");
  if (!dir_file.Close()) RuntimeError(DosErrorFromErrno(errno));
  WriteSectionClosing(cycle.list, values);
}

void WriteEntryLine(const ListSettings& settings, TextOutput& list, ShortString& line,
                    bool is_entry) {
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

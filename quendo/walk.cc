#include "quendo/walk.h"

#include "common/board/line_tests.h"
#include "common/run/config_line.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "common/text/wrap.h"
#include "quendo/rows.h"

namespace {

class ConferenceWalk {
 public:
  ConferenceWalk(const TotalsSettings& settings, RecordFile& cnames, TextOutput& work,
                 RunTotals& totals)
      : settings_(settings), cnames_(cnames), work_(work), totals_(totals) {}

  void HandleConference(uint16_t number);

 private:
  // Counts the directory files that the conference's DIR.LST names.
  void CountListedDirectories(const ConferenceRecord& conference);
  void CountPublicUploads(const ConferenceRecord& conference);
  void AddDirectory(const DirectoryCount& count, const ShortString& description);

  const TotalsSettings& settings_;
  RecordFile& cnames_;
  TextOutput& work_;
  RunTotals& totals_;
  // One reader (and its buffer) serves every directory file of the walk.
  TextInput directory_;

  // The current conference.
  uint16_t position_ = 0;  // directories counted so far
  int32_t files_ = 0;
  int32_t kilobytes_ = 0;
};

void ConferenceWalk::HandleConference(uint16_t number) {
  ConferenceRecord conference;
  if (!cnames_.Read(number, conference.bytes)) FatalError(" Can't read from cnames file");
  position_ = 0;
  files_ = 0;
  kilobytes_ = 0;
  CountListedDirectories(conference);
  if (settings_.public_uploads) CountPublicUploads(conference);
  totals_.files = Wrap32(int64_t{totals_.files} + files_);
  totals_.kilobytes = Wrap32(int64_t{totals_.kilobytes} + kilobytes_);
  if (settings_.verbose) {
    work_.WriteLine(TotalRow(files_, kilobytes_));
    work_.WriteLine("");
  } else {
    work_.WriteLine(ConferenceRow(number, conference, files_, kilobytes_));
  }
}

void ConferenceWalk::CountListedDirectories(const ConferenceRecord& conference) {
  // A conference whose DIR.LST path is blank has no directories; opening
  // the blank path would read the standard input instead.
  ShortString dir_list_path = TrimmedField(conference.DirListField());
  RecordFile dir_list;
  if (!dir_list_path.empty() && !dir_list.Open(dir_list_path, DirListRecord::kSize)) {
    FatalError(" Can't open Dir List file " + conference.DirListField());
  }
  if (settings_.verbose) work_.WriteLine(ConferenceHeadingRow(conference));
  if (!dir_list.IsOpen()) return;

  DirListRecord record;
  // Record by record to the end of the file: an incomplete last record is
  // a failed read, after the whole records before it have been counted.
  for (uint64_t index = 0; index * DirListRecord::kSize < dir_list.SizeInBytes(); ++index) {
    if (!dir_list.Read(index, record.bytes)) RuntimeError(kDiskReadError);
    ShortString path = FieldPath(record.PathField());
    if (!directory_.Open(path)) FatalError("Can't read directory file " + record.PathField());
    // The position before it is raised: the first directory shows 0.
    console::WriteLine(PadLeft(IntToStr(static_cast<int16_t>(position_)), 5) + " - " +
                       record.Description());
    AddDirectory(CountDirectoryFiles(directory_, path), TrimRight(record.Description()));
  }
}

void ConferenceWalk::CountPublicUploads(const ConferenceRecord& conference) {
  // The upload directory is optional, so a blank or missing file is skipped
  // without a word; it shows no console line either.
  ShortString path = TrimmedField(conference.PublicUploadField());
  if (path.empty() || !directory_.Open(path)) return;
  AddDirectory(CountDirectoryFiles(directory_, path), "Public Uploads Directory");
}

void ConferenceWalk::AddDirectory(const DirectoryCount& count, const ShortString& description) {
  ++position_;
  files_ = Wrap32(int64_t{files_} + count.entries);
  // Each directory is truncated to whole kilobytes before the sum.
  kilobytes_ = Wrap32(int64_t{kilobytes_} + count.bytes / 1024);
  if (settings_.verbose) {
    work_.WriteLine(DirectoryRow(position_, description, count.entries, count.bytes));
  }
}

}  // namespace

DirectoryCount CountDirectoryFiles(TextInput& file, std::string_view path) {
  DirectoryCount count;
  ShortString scratch;
  // The first line is read before the end is tested: an empty file yields
  // the end-of-text byte alone, which is no entry.
  do {
    const std::string_view line = file.ReadTextLineView(scratch);
    if (IsListableLine(line) && IsEntryLine(line)) {
      count.entries = Wrap32(int64_t{count.entries} + 1);
      count.bytes += EntrySize(line);
    }
  } while (!file.AtEndOfText());
  if (!file.Close()) FatalError("Can't close directory file " + ShortString(path));
  return count;
}

void WalkProcessList(const TotalsSettings& settings, RecordFile& cnames, TextOutput& work,
                     RunTotals& totals) {
  ConferenceWalk walk(settings, cnames, work, totals);
  // An empty list names no conference.
  // Items are separated by any byte of code 44 (",") or less, so blanks,
  // tabs and commas all work, and runs of them count as one.
  int items = WordCount(settings.process_list, ',');
  for (int i = 1; i <= items; ++i) {
    const NumberSpan span = ParseNumberSpan(ExtractWord(settings.process_list, i, ','));
    // 32-bit counter: a range ending at 65535 must still stop.
    for (uint32_t number = span.first; number <= span.last; ++number) {
      walk.HandleConference(static_cast<uint16_t>(number));
    }
  }
}

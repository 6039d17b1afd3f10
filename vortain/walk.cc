#include "vortain/walk.h"

#include <cstdint>

#include "common/board/records.h"
#include "common/run/config_line.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "vortain/listing.h"

namespace {

constexpr const char* kPublicUploadsName = "Public Uploads Directory";

// How a selection numbers the directory it lists.  The numbers differ only
// when the directory file cannot be opened and the walk stops there: the
// public upload directory is then numbered one above what was left behind.
enum class Numbering {
  kAllDirectories,  // the number becomes k once the file is open
  kSingleEntry,     // k - 1 while the file is opened, k after
  kRange,           // k from the start
};

void ShowProgress(uint16_t number, std::string_view name) {
  console::WriteLine(PadLeft(WordToStr(number), 5) + " - " + ShortString(name));
}

// Counts the entries of the directory file open in |dir_file|, lists it as
// the section |section| and shows its progress line.  The lines of the
// section are held from the count; when they could not all be, the file
// at |path| is read again, and false when it cannot be opened again.
bool CountAndList(ListCycle& cycle, TextInput& dir_file, const ShortString& path,
                  const ShortString& section) {
  DirectoryCounters counters;
  const bool held = CountListedEntries(dir_file, cycle.settings, counters, &cycle.held);
  if (!held && !dir_file.Open(path)) return false;
  ListDirectory(cycle, held ? nullptr : &dir_file, section, counters);
  ShowProgress(cycle.directory_number, section);
  return true;
}

// Lists the directory of DIR.LST record |index| under |number|; false when
// its file cannot be opened, which ends the walk.
bool ListNumberedDirectory(ListCycle& cycle, TextInput& dir_file, uint64_t index,
                           uint16_t number, Numbering numbering) {
  DirListRecord record;
  if (!cycle.dir_list.Read(index, record.bytes)) RuntimeError(kDiskReadError);
  if (numbering == Numbering::kSingleEntry) cycle.directory_number = number - 1;
  if (numbering == Numbering::kRange) cycle.directory_number = number;

  const ShortString path = FieldPath(record.PathField());
  if (!dir_file.Open(path)) return false;
  cycle.directory_number = number;
  return CountAndList(cycle, dir_file, path, record.Description());
}

void WalkAllDirectories(ListCycle& cycle, TextInput& dir_file) {
  // Record by record to the end of the file: an incomplete last record is a
  // read past the end.
  for (uint64_t index = 0; index * DirListRecord::kSize < cycle.dir_list.SizeInBytes(); ++index) {
    if (!ListNumberedDirectory(cycle, dir_file, index, static_cast<uint16_t>(index + 1),
                               Numbering::kAllDirectories)) {
      return;
    }
  }
}

// A selected number that DIR.LST does not hold is reported and skipped; the
// directory numbers of the list stay as they were.
bool ListSelectedDirectory(ListCycle& cycle, TextInput& dir_file, uint16_t number,
                           Numbering numbering) {
  uint64_t records = cycle.dir_list.SizeInBytes() / DirListRecord::kSize;
  if (number == 0 || number > records) {
    console::WriteLine("Directory " + WordToStr(number) + " is not in DIR.LST, skipped");
    return true;
  }
  return ListNumberedDirectory(cycle, dir_file, number - 1u, number, numbering);
}

// Lists one INCDIRS entry: a directory number, or a range "low-high" listed
// upwards (nothing when low is above high).  False when the walk ends.
bool ListSelectionEntry(ListCycle& cycle, TextInput& dir_file, const ShortString& entry) {
  const NumberSpan span = ParseNumberSpan(entry);
  if (!span.range) {
    return ListSelectedDirectory(cycle, dir_file, span.first, Numbering::kSingleEntry);
  }
  for (uint32_t number = span.first; number <= span.last; ++number) {
    if (!ListSelectedDirectory(cycle, dir_file, static_cast<uint16_t>(number),
                               Numbering::kRange)) {
      return false;
    }
  }
  return true;
}

// INCDIRS entries are separated by "," and, as every byte up to ",", by
// blanks too; they are listed in the order written, repeats included.
void WalkSelection(ListCycle& cycle, TextInput& dir_file) {
  const ShortString& selection = cycle.settings.incdirs;
  const int entries = WordCount(selection, ',');
  for (int i = 1; i <= entries; ++i) {
    if (!ListSelectionEntry(cycle, dir_file, ExtractWord(selection, i, ','))) return;
  }
}

}  // namespace

void WalkDirectories(ListCycle& cycle) {
  cycle.directory_number = 0;
  TextInput dir_file;
  if (cycle.settings.incdirs_seen) {
    WalkSelection(cycle, dir_file);
  } else {
    WalkAllDirectories(cycle, dir_file);
  }
}

void ListPublicUploads(ListCycle& cycle) {
  if (!cycle.settings.public_upload) return;
  const ShortString path = TrimmedField(cycle.conference.PublicUploadField());
  if (path.empty()) return;  // the conference has no public upload directory
  TextInput upload_file;
  if (!upload_file.Open(path)) FatalError("Cant'open public upload dirfile");
  ++cycle.directory_number;
  if (!CountAndList(cycle, upload_file, path, kPublicUploadsName)) {
    FatalError("Cant'open public upload dirfile");
  }
}

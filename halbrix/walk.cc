#include "halbrix/walk.h"

#include <cerrno>

#include "common/files/file_layer.h"
#include "common/run/config_line.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "halbrix/names.h"

namespace {

void CloseRecordFile(RecordFile& file) {
  if (!file.Close()) RuntimeError(DosErrorFromErrno(errno));
}

// A directory file named like its own work files would be destroyed by its
// rewrite; it is left alone and reported instead.
bool SkipClashingName(const ShortString& path, const ShortString& naming, HeadingBatch& batch) {
  if (!ClashesWithWorkFiles(path)) return false;
  batch.AddNotice("Skipped " + naming + ", its name clashes with the work files");
  return true;
}

void HeadConference(uint16_t number, const HeadingSettings& settings) {
  ConferenceRecord conference = ReadConferenceRecord(number, settings);
  HeadingBatch batch(settings);
  try {
    uint32_t last = HeadDirectories(conference, batch);
    HeadPublicUploads(conference, last, settings, batch);
  } catch (const RunEnd&) {
    batch.Finish();
    throw;
  }
  batch.Finish();
}

}  // namespace

void HeadConferences(const ShortString& process_list, const HeadingSettings& settings) {
  // "-" is no word separator under ",", so a first word that holds one
  // makes the whole text one range; only its first two numbers count.
  if (ExtractWord(process_list, 1, ',').Contains("-")) {
    const NumberSpan span = ParseNumberSpan(process_list);
    // A 32-bit counter: a range ending at 65535 must still stop.
    for (uint32_t n = span.first; n <= span.last; ++n) {
      HeadConference(static_cast<uint16_t>(n), settings);
    }
    return;
  }
  int count = WordCount(process_list, ',');
  for (int k = 1; k <= count; ++k) {
    // A word that is not a number reads as 0 and heads conference 0; in a
    // list even "1-5" is such a word.
    HeadConference(static_cast<uint16_t>(StrToInt(ExtractWord(process_list, k, ','))), settings);
  }
}

ConferenceRecord ReadConferenceRecord(uint16_t number, const HeadingSettings& settings) {
  RecordFile file;
  if (!file.Open(settings.cnames_path, ConferenceRecord::kSize)) {
    FatalError(" Can't open conference file " + settings.cnames_path);
  }
  ConferenceRecord conference;
  if (!file.Read(number, conference.bytes)) {
    FatalError("Found a blank conference number. Pls. revise your cfg. File");
  }
  CloseRecordFile(file);
  return conference;
}

uint32_t HeadDirectories(const ConferenceRecord& conference, HeadingBatch& batch) {
  ShortString list_path = ConferencePath(conference.DirListField());
  if (list_path.empty()) return 0;  // a conference without listed directories
  RecordFile list;
  if (!list.Open(list_path, DirListRecord::kSize)) {
    FatalError(" Can't open Dir List file " + conference.DirListField());
  }
  uint32_t number = 0;
  while (static_cast<uint64_t>(number) * DirListRecord::kSize < list.SizeInBytes()) {
    DirListRecord record;
    if (!list.Read(number, record.bytes)) {
      batch.AddNotice("Unable to read dir.lst file for conference " + conference.NameArea() +
                      ", skipped");
      break;
    }
    ++number;
    ShortString path = FieldPath(record.PathField());
    ShortString naming = record.PathField();
    if (SkipClashingName(path, naming, batch)) continue;
    batch.AddDirectory(path, naming, record.Description(), number, DirectoryKind::kListed);
  }
  CloseRecordFile(list);
  return number;
}

void HeadPublicUploads(const ConferenceRecord& conference, uint32_t last_number,
                       const HeadingSettings& settings, HeadingBatch& batch) {
  if (!settings.public_uploads) return;
  ShortString path = ConferencePath(conference.PublicUploadField());
  if (path.empty() || SkipClashingName(path, path, batch)) return;
  // The two lead bytes of the name area are not part of the name; they go
  // before the trimming so that the name keeps all its letters.
  ShortString description = TrimmedField(conference.NameBytes()) + " Public Uploads";
  batch.AddDirectory(path, path, description, last_number + 1, DirectoryKind::kPublicUpload);
}

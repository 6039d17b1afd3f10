// The description of a file to add, from the first place that has one:
//
//   1. the archive's FILE_ID.DIZ, then its DESC.SDI (top level only; the
//      kind of archive told from its bytes);
//   2. the file's entry in its folder's list (FILES.BBS, or --list);
//   3. the text given with --describe;
//   4. "No description available", with a warning.
//
// Every text is cleaned (description_text.h) before it is used; one that
// is empty after cleaning counts as none, with a note.  What the reading
// met on the way (a member too large, encrypted or damaged, unar missing)
// is reported as notices; none of it stops the file from being added.
#ifndef PCBADD_DESCRIPTION_H_
#define PCBADD_DESCRIPTION_H_

#include <string>
#include <string_view>
#include <vector>

#include "pcbadd/archive_members.h"
#include "pcbadd/description_text.h"
#include "pcbadd/file_list.h"
#include "pcbadd/libarchive_reader.h"
#include "pcbadd/notice.h"
#include "pcbadd/unar_reader.h"

inline constexpr std::string_view kNoDescription = "No description available";

struct FileToAdd {
  std::string host_path;
  // The name the folder's list would give the file: its host name.
  std::string list_name;
  // The list of the file's folder, and its name for messages ("FILES.BBS");
  // null when the folder has none.
  const FileList* list = nullptr;
  std::string list_label = "FILES.BBS";
};

struct DescriptionOptions {
  CleanOptions clean;
  bool has_describe = false;  // --describe was given
  std::string describe;       // its text
  ArchiveLimits limits;
};

enum class DescriptionSource { kFileIdDiz, kDescSdi, kFileList, kDescribe, kNone };

struct Description {
  // The file cannot be added at all: it is missing, a folder, a FIFO, a
  // device ("is a folder" ...).  Then nothing else is set.
  std::string file_problem;
  DescriptionSource source = DescriptionSource::kNone;
  // Cleaned lines separated by "\n"; never empty when file_problem is.
  std::string text;
};

class DescriptionReader {
 public:
  explicit DescriptionReader(DescriptionOptions options);

  // The description of |file|, and what was met on the way in |notices|
  // (added to; may be null).  The file is opened without waiting (a FIFO
  // or a device is refused at once) and read only if it is a regular
  // file.
  Description Read(const FileToAdd& file, std::vector<Notice>* notices);
  // The same for the regular file |fd| that is open already.
  Description ReadOpen(int fd, const FileToAdd& file, std::vector<Notice>* notices);

 private:
  // Sets |description| from the archive |fd|; false when it has none.
  bool FromArchive(int fd, Description* description, std::vector<Notice>* notices);
  // Cleans |raw| into |description|; false when nothing is left.
  bool Take(std::string_view raw, DescriptionSource source, Description* description);

  DescriptionOptions options_;
  LibarchiveReader libarchive_;
  UnarReader unar_;
  ArchiveFindings findings_;
};

// One description with a reader of its own: for a single file.  A run over
// many files keeps one DescriptionReader, whose buffers then last.
Description ReadDescription(const FileToAdd& file, const DescriptionOptions& options,
                            std::vector<Notice>* notices);

// Where the description came from, for reports: "FILE_ID.DIZ",
// "DESC.SDI", "list", "--describe", "none".
std::string_view SourceName(DescriptionSource source);

#endif  // PCBADD_DESCRIPTION_H_

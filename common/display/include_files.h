// Opening the files that "%path" lines name, on the host.
//
// A display file is text from outside: its include lines may name any
// path.  Only files below the folders of the mapped drives (PCB_DRIVE_X)
// and below the folder of the display file itself are opened; the path is
// resolved (symbolic links, "." and "..") before it is judged, so a link or
// a "..\" cannot lead out.  Everything else is refused with a reason.
#ifndef COMMON_DISPLAY_INCLUDE_FILES_H_
#define COMMON_DISPLAY_INCLUDE_FILES_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/display/display.h"

namespace display {

// Opens includes through the file layer: DOS paths, drive mapping,
// case-blind names.  The identity is the file's device and inode.
class FileIncludeOpener : public IncludeOpener {
 public:
  // Allows the folders of the drives mapped now.
  FileIncludeOpener();

  // Allows, besides the drives, the folder that holds the display file
  // |dos_path| (links resolved) until the next call; none for an empty
  // path.
  void SetDisplayFile(std::string_view dos_path);

  std::unique_ptr<ByteSource> Open(std::string_view path, FileIdentity* identity,
                                   std::string* error) override;

 private:
  bool Allowed(const std::string& resolved) const;

  std::vector<std::string> drive_folders_;  // resolved
  std::string file_folder_;                 // resolved; empty for none
};

}  // namespace display

#endif  // COMMON_DISPLAY_INCLUDE_FILES_H_

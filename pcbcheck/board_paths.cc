/*
 * Checks and rewrites the DOS paths a board's files hold. A letter followed by a colon marks a
 * drive path. PathTrouble reports an unmapped drive before it reports a climb out of the drive.
 * FolderHostPath and JoinDosPath drop or add the backslash between a folder and a name.
 */
#include "pcbcheck/board_paths.h"

#include <cstdlib>

#include "common/files/file_layer.h"
#include "common/run/run_end.h"

namespace {

bool HasDrive(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  char c = path[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Clearing bit 0x20 upper-cases a letter that HasDrive accepted, so 'c' (0x63) becomes 'C' (0x43),
// and c: and C: read the same variable.
char DriveLetter(std::string_view path) { return static_cast<char>(path[0] & ~0x20); }

// True when the ".." of the path after its drive climb above the drive's
// root.  A path without a backslash after the colon ("C:DIR1") starts at
// the root too, as the file layer maps it.
bool ClimbsOut(std::string_view path) {
  int depth = 0;
  size_t i = 2;
  // The <= lets the part after the last separator be checked too: for "C:\..\X" an empty part
  // comes first, then "..", which drops depth to -1 and returns true.
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(i, end - i);
    if (part == "..") {
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    i = end + 1;
  }
  return false;
}

}  // namespace

bool LeavesItsDrive(std::string_view dos_path) { return HasDrive(dos_path) && ClimbsOut(dos_path); }

std::string PathTrouble(std::string_view dos_path) {
  if (!HasDrive(dos_path)) return std::string();
  const char letter = DriveLetter(dos_path);
  const std::string variable = std::string("PCB_DRIVE_") + letter;
  const char* drive = std::getenv(variable.c_str());
  if (drive == nullptr || *drive == '\0') {
    return std::string("drive ") + letter + ": is not mapped (" + variable + " is not set)";
  }
  if (ClimbsOut(dos_path)) {
    return std::string("its \"..\" climb above the root of drive ") + letter + ":";
  }
  return std::string();
}

std::string FolderHostPath(std::string_view dos_path) {
  std::string_view path = dos_path;
  // The root's own separator is kept: "C:\FILES\" becomes "C:\FILES", but "C:\" and "\" stay as
  // they are.
  const size_t root = HasDrive(path) ? 3 : 1;
  while (path.size() > root && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return HostPath(path, AccessTime::kKeep);
}

std::string JoinDosPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // No backslash is added after a colon, so "C:" and "X" give "C:X".
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
    path += '\\';
  }
  path.append(name);
  return path;
}

/*
 * Maps the DOS paths named in the board's files onto the host and tests them. CheckDrive inspects
 * the folder that a drive's variable names, and DriveStates caches that result per letter.
 * PathTrouble and WhyNotOpened build on it to explain a path that leads nowhere. BoardFolders
 * gathers the board's roots once, when it is built. Outside then tests a drive path only for ".."
 * climbing above its root, and a host path by normalising it lexically against the current
 * directory captured at construction.
 */
#include "common/board/board_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>

#include "common/files/file_layer.h"
#include "common/files/folder_listing.h"

namespace {

// Clearing bit 0x20 upper-cases an ASCII letter, so "c:" and "C:" name the same drive; each caller
// first checks the path with HasDrive.
char DriveLetter(std::string_view path) { return static_cast<char>(path[0] & ~0x20); }

// True when the ".." of the path after its drive climb above the drive's
// root.  A path without a backslash after the colon ("C:DIR1") starts at
// the root too, as the file layer maps it.
bool ClimbsOut(std::string_view path) {
  int depth = 0;
  // Starting at 2 skips the letter and colon; because the loop runs up to i == size, the final
  // part is examined too.
  size_t i = 2;
  while (i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(i, end - i);
    if (part == "..") {
      // For C:\A\..\..\X the depth goes 1, 0, then -1, which returns true; C:\A\..\X ends at depth
      // 1.
      if (--depth < 0) return true;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    i = end + 1;
  }
  return false;
}

// |path| (with "/" or "\") made absolute against |current| and without
// "." and "..": the folders it names as written, no link followed.  Empty
// when |path| is relative and the current directory unknown.
std::string Normalized(std::string_view path, std::string_view current) {
  std::string full;
  // Either separator makes the path absolute; any other path has the current directory put in
  // front.
  if (path.empty() || (path[0] != '/' && path[0] != '\\')) {
    if (current.empty()) return std::string();
    full = current;
    full += '/';
  }
  full.append(path);
  std::vector<std::string_view> parts;
  const std::string_view text = full;
  size_t i = 0;
  while (i <= text.size()) {
    size_t end = text.find_first_of("\\/", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view part = text.substr(i, end - i);
    if (part == "..") {
      // A ".." at the root is dropped, so /../etc normalises to /etc.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string normal;
  for (std::string_view part : parts) {
    normal += '/';
    normal.append(part);
  }
  // A path that cancels out entirely, such as /a/.., becomes "/".
  return normal.empty() ? std::string("/") : normal;
}

bool IsInside(const std::string& path, const std::string& root) {
  if (root == "/") return true;
  // The match must end at a separator: root /bbs holds /bbs/x but not /bbsother.
  return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  // A getcwd failure yields an empty string, which Normalized treats as an unknown current
  // directory.
  return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

}  // namespace

DriveState CheckDrive(std::string_view dos_path, std::string* trouble) {
  if (!HasDrive(dos_path)) return DriveState::kNoDrive;
  if (std::string advice = UnmappedDriveAdvice(dos_path); !advice.empty()) {
    *trouble = std::move(advice);
    return DriveState::kUnmapped;
  }
  const char letter = DriveLetter(dos_path);
  const std::string variable = DriveVariable(letter);
  const std::string drive = std::string("drive ") + letter + ":";
  const char* folder = std::getenv(variable.c_str());
  const std::string stands = drive + " stands for " + folder + " (" + variable + "), which ";
  // Anything other than a folder ends in kMissing, with a sentence naming the folder and its
  // variable.
  switch (IdentifyFile(folder, nullptr)) {
    case FileKind::kMissing:
      *trouble = stands + "does not exist";
      return DriveState::kMissing;
    case FileKind::kFile:
    case FileKind::kOther:
      *trouble = stands + "is no folder";
      return DriveState::kMissing;
    case FileKind::kFolder:
      break;
  }
  // An empty folder is reported on its own, because an unmounted mount point looks like one.
  if (IsEmptyFolder(folder, AccessTime::kKeep)) {
    *trouble = stands + "is empty: is the drive mounted?";
    return DriveState::kEmpty;
  }
  return DriveState::kUsable;
}

uint32_t DriveBit(std::string_view dos_path) {
  // For example, D:\X gives 1 << 3, which is 8.
  return HasDrive(dos_path) ? uint32_t{1} << (DriveLetter(dos_path) - 'A') : 0;
}

DriveState DriveStates::Check(std::string_view dos_path, std::string* trouble) {
  const uint32_t bit = DriveBit(dos_path);
  if (bit == 0) return DriveState::kNoDrive;
  // countr_zero turns the bit back into the letter's index, so bit value 8 gives slot 3, drive D:.
  Known& drive = drives_[std::countr_zero(bit)];
  if (!drive.checked) {
    // Each letter is checked at most once; later calls copy the stored trouble, which is empty for
    // a usable drive.
    drive.state = CheckDrive(dos_path, &drive.trouble);
    drive.checked = true;
  }
  *trouble = drive.trouble;
  return drive.state;
}

std::string PathTrouble(std::string_view dos_path) {
  std::string trouble;
  switch (CheckDrive(dos_path, &trouble)) {
    case DriveState::kNoDrive:
      return std::string();
    case DriveState::kUnmapped:
    case DriveState::kMissing:
    case DriveState::kEmpty:
      return trouble;
    case DriveState::kUsable:
      break;
  }
  // Reached only when the drive is usable, so the climb is the only trouble left to report.
  if (ClimbsOut(dos_path)) {
    return std::string("its \"..\" climb above the root of drive ") + DriveLetter(dos_path) + ":";
  }
  return std::string();
}

OpenFailure WhyNotOpened(std::string_view dos_path, int dos_error) {
  OpenFailure failure;
  // Only a folder, FIFO, device or socket sets in_the_way; the code below turns that into the
  // cause.
  failure.obstacle = FindObstacle(HostPath(dos_path, AccessTime::kKeep));
  switch (failure.obstacle) {
    case Obstacle::kNone:
      failure.cause = DosErrorText(dos_error);
      break;
    case Obstacle::kFolder:
      failure.in_the_way = "a folder";
      break;
    case Obstacle::kFifo:
      failure.in_the_way = "a FIFO (named pipe)";
      break;
    case Obstacle::kDevice:
      failure.in_the_way = "a device";
      break;
    case Obstacle::kSocket:
      failure.in_the_way = "a socket";
      break;
    case Obstacle::kLinkLoop:
      failure.cause = "its symbolic links lead round in a loop";
      break;
    case Obstacle::kBrokenLink:
      failure.cause = "it is a symbolic link to nothing";
      break;
    case Obstacle::kNoPermission:
      failure.cause = "permission denied";
      break;
  }
  if (!failure.in_the_way.empty()) {
    failure.cause = "it is " + std::string(failure.in_the_way) + ", not a file";
  }
  // The path's trouble is added whatever the obstacle, so both can be reported together.
  failure.trouble = PathTrouble(dos_path);
  return failure;
}

// The current directory is captured once, so Outside judges relative paths against it even if the
// process changes directory later.
BoardFolders::BoardFolders(std::string_view cnames) : current_(CurrentDirectory()) {
  auto add = [this](const std::string& folder) {
    const std::string named = Normalized(folder, current_);
    if (named.empty()) return;
    roots_.push_back(named);
    char real[PATH_MAX];
    // The resolved form is kept as well because Outside compares paths as written, without
    // following links; a board folder reached through a link then matches either form.
    if (::realpath(named.c_str(), real) != nullptr && named != real) roots_.push_back(real);
  };
  const std::string host = HostPath(cnames, AccessTime::kKeep);
  const size_t slash = host.rfind('/');
  // The folder keeps its trailing slash, which Normalized drops; a bare file name falls back to
  // ".".
  add(slash == std::string::npos ? std::string(".") : host.substr(0, slash + 1));
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const char* folder = std::getenv(DriveVariable(letter).c_str());
    // An unset or empty variable adds no root.
    if (folder != nullptr && *folder != '\0') add(folder);
  }
}

std::string BoardFolders::Outside(std::string_view dos_path) const {
  // The system reads a path up to its first NUL: so must the test.
  dos_path = dos_path.substr(0, dos_path.find('\0'));
  if (HasDrive(dos_path)) {
    // A drive path is tested only for climbing above its root; when its variable is set, its
    // folder is already one of roots_.
    if (!ClimbsOut(dos_path)) return std::string();
    return std::string("its \"..\" climb above the root of drive ") + DriveLetter(dos_path) + ":";
  }
  const std::string path = Normalized(dos_path, current_);
  if (path.empty()) return "it is relative, and the current directory is unknown";
  for (const std::string& root : roots_) {
    if (IsInside(path, root)) return std::string();
  }
  return "it leads to " + path +
         ", out of the board (the folder of CNAMES.@@@ and the folders of the mapped drives)";
}

std::string FolderHostPath(std::string_view dos_path) {
  std::string_view path = dos_path;
  const size_t root = HasDrive(path) ? 3 : 1;
  while (path.size() > root && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return HostPath(path, AccessTime::kKeep);
}

std::string JoinDosPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // No backslash follows a colon, so "C:" and "X.DIR" give C:X.DIR; an empty folder gives the name
  // alone.
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
    path += '\\';
  }
  path.append(name);
  return path;
}

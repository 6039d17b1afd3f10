/*
 * Opens the command line's files and words their failures. Standard input is taken as a duplicated
 * descriptor, and any other name goes through the file layer's stream opening. When that fails,
 * the host path is identified to choose between a folder message, a not-a-file message and the DOS
 * error's text with any drive advice. The other functions give the names the outputs show, test an
 * open handle for a regular file, print messages to standard error and word a failed write's
 * errno.
 */
#include "pcbview/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/files/folder_listing.h"
#include "common/run/run_end.h"

namespace {

constexpr std::string_view kStandardInputName = "standard input";

// Today's words for an errno: strerror's text, starting in lower case.
std::string ErrnoText(int number) {
  std::string text = std::strerror(number);
  // Lowers only an ASCII capital first letter by adding 32, so "No such file or directory" reads
  // "no such file or directory"; an empty text is left as it is.
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
  return text;
}

}  // namespace

bool OpenInput(const std::string& name, FileHandle* file, std::string* error) {
  if (name == kStandardInput) {
    // A copy of the descriptor: the file closes it, standard input stays.
    *file = FileHandle(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    // errno is read straight after the failed fcntl, before another call can change it.
    if (!file->valid()) *error = "cannot be read: " + ErrnoText(errno);
    return file->valid();
  }
  int dos_error = 0;
  *file = OpenStreamForReading(name, &dos_error);
  if (file->valid()) return true;
  // The host path's kind chooses the message. A folder is checked first, then access denied on
  // something that is neither a file, a pipe nor a device; otherwise the DOS error's own text is
  // used.
  FileIdentity identity;
  const FileKind kind = IdentifyFile(HostPath(name), &identity);
  if (kind == FileKind::kFolder) {
    *error = "is a folder";
  } else if (dos_error == kAccessDenied && kind == FileKind::kOther) {
    *error = "is not a file, a pipe or a device";
  } else {
    *error = DosErrorText(dos_error);
    if (std::string advice = UnmappedDriveAdvice(name); !advice.empty()) *error += "; " + advice;
  }
  return false;
}

bool IsRegularFile(const FileHandle& file) {
  struct stat info;
  return ::fstat(file.fd(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name with a drive is kept whole. Otherwise only what follows the last slash or backslash is
// kept, unless there is no slash or the name ends in one, in which case it is kept as given. For
// example, "/srv/pcb/BLT1" gives "BLT1", and "gen/" stays "gen/".
std::string PublicName(std::string_view name) {
  if (name == kStandardInput) return std::string(kStandardInputName);
  if (HasDrive(name)) return std::string(name);
  const size_t slash = name.find_last_of("/\\");
  if (slash == std::string_view::npos || slash + 1 == name.size()) return std::string(name);
  return std::string(name.substr(slash + 1));
}

std::string GivenName(std::string_view name) {
  return name == kStandardInput ? std::string(kStandardInputName) : std::string(name);
}

void Complain(std::string_view name, std::string_view what) {
  // %.*s prints exactly size() bytes, since a string_view need not end in a null.
  std::fprintf(stderr, "pcbview: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data());
}

// A cause of 0 means no errno was recorded for the failed write.
std::string WriteErrorText(int cause) {
  return cause == 0 ? "disk write error" : ErrnoText(cause);
}

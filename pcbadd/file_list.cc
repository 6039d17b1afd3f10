/*
 * Reads a folder's list of descriptions, in FILES.BBS layout or DIR file layout, into a map from
 * the name in capitals to its description text. Load reads the whole file under a size limit and
 * hands it to Parse, which joins continuation lines onto their entry. Find looks a name up
 * whatever its case. OpenProblem turns a failed open into a message.
 */
#include "pcbadd/file_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/board/dir_columns.h"
#include "common/board/line_tests.h"
#include "common/files/file_layer.h"
#include "common/run/run_end.h"
#include "common/text/text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = UpperChar(c);
  return upper;
}

std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace

// stat is tried only after access is refused, to tell a folder, FIFO, device or socket from a
// plain permission error.
std::string OpenProblem(const std::string& host_path, int dos_error) {
  struct stat info;
  if (dos_error == kAccessDenied && ::stat(host_path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO (named pipe)";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device";
    if (S_ISSOCK(info.st_mode)) return "is a socket";
  }
  return DosErrorText(dos_error);
}

bool FileList::Load(const std::string& host_path, std::string* problem) {
  int error = 0;
  FileHandle file = OpenHostFileForReading(host_path, &error);
  if (!file.valid()) {
    *problem = OpenProblem(host_path, error);
    return false;
  }
  std::string text;
  size_t length = 0;
  for (;;) {
    // When less than 64 KiB of room is left, the buffer grows by 256 KiB, so each read gets a
    // large chunk; the resize after the loop drops the unused tail.
    if (text.size() - length < 64 * 1024) text.resize(text.size() + 256 * 1024);
    const ssize_t got = ::read(file.fd(), text.data() + length, text.size() - length);
    // A read cut short by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *problem = DosErrorText(kDiskReadError);
      return false;
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
    // Checked after each read, so an over-long list is refused whole rather than parsed cut short.
    if (length > kMaxBytes) {
      *problem = "larger than " + std::to_string(kMaxBytes >> 20) + " MB";
      return false;
    }
  }
  text.resize(length);
  Parse(text);
  return true;
}

void FileList::Parse(std::string_view text) {
  entries_.clear();
  if (size_t end = text.find('\x1A'); end != std::string_view::npos) text = text.substr(0, end);
  std::string* entry = nullptr;  // the entry that lines go on with
  bool dir_layout = false;       // that entry is a DIR file entry
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // A blank line closes the entry, so indented lines after it attach to nothing.
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      entry = nullptr;
      continue;
    }
    // A continuation line with no open entry is dropped: at the start, after a blank line, or
    // after a duplicate name.
    if (IsBlank(line.front()) || line.front() == '|') {
      if (entry == nullptr) continue;
      std::string_view more = SkipBlanks(line);
      if (!more.empty() && more.front() == '|') {
        more.remove_prefix(1);
        // One blank after the "|" goes: "| the next" adds "the next".
        if (!more.empty() && more.front() == ' ') more.remove_prefix(1);
      } else if (dir_layout) {
        // A DIR file's line without its "|" is no description (an
        // "Uploaded by:" line, say).
        continue;
      }
      entry->append("\n").append(more);
      continue;
    }
    dir_layout = IsEntryLine(line);
    std::string_view name, description;
    if (dir_layout) {
      name = line.substr(0, dir_columns::kNameWidth);
      name = name.substr(0, name.find_first_of(" \t"));
      description = line.substr(dir_columns::kDescription - 1);
    } else {
      name = line.substr(0, line.find_first_of(" \t"));
      description = SkipBlanks(line.substr(name.size()));
    }
    // try_emplace keeps the first entry for a name; a duplicate and its continuation lines are
    // ignored because |entry| is left null.
    auto [it, added] = entries_.try_emplace(UpperName(name), description);
    entry = added ? &it->second : nullptr;
  }
}

const std::string* FileList::Find(std::string_view name) const {
  // Both stored and sought names pass through UpperName, so "readme.txt" finds "README.TXT".
  auto it = entries_.find(UpperName(name));
  return it == entries_.end() ? nullptr : &it->second;
}

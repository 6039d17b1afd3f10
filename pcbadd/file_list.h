// A folder's list of descriptions: FILES.BBS (or the list --list names),
// the usual form on shareware CD-ROMs and on other BBS programs:
//
//   SAMPLE.ZIP  A sample program, version 1.0
//               that goes on in a line that starts with blanks
//   |and in one that starts with "|"
//   OTHER.ARJ   Another file
//
// A line that starts with a name starts an entry: the name, blanks, the
// description.  A line that starts with blanks or "|" goes on with the
// entry above; an empty line ends it.  A list written in PCBoard's own DIR
// layout (name, size, date, then the description from column 34, "|" in
// column 32 of a continuation line) is read as well: the size and date are
// not part of the description.  The text ends at a 0x1A.
#ifndef PCBADD_FILE_LIST_H_
#define PCBADD_FILE_LIST_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

class FileList {
 public:
  // The largest list read.  A CD-ROM's whole list takes a few megabytes.
  static constexpr size_t kMaxBytes = 32 << 20;

  // Reads the list at |host_path|; false and |problem| (e.g. "is a
  // folder", "file not found", "larger than 32 MB") when it cannot be
  // read.
  bool Load(const std::string& host_path, std::string* problem);
  // Reads the list from its bytes.
  void Parse(std::string_view text);

  // The description of |name| as the list holds it (not cleaned; its
  // lines separated by "\n"), the name compared ignoring ASCII letter
  // case; null when the list has no entry for it.  The first entry of a
  // name listed twice wins.
  const std::string* Find(std::string_view name) const;
  size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> entries_;  // by name in capitals
};

// Why |host_path| could not be opened for reading, in words ("is a
// folder", "is a FIFO (named pipe)", "is a device", "file not found" ...),
// from the DOS error that the open gave.
std::string OpenProblem(const std::string& host_path, int dos_error);

#endif  // PCBADD_FILE_LIST_H_

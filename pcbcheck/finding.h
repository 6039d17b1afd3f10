// What the check finds: one problem of the board, where it is and what to
// do about it.  The walk hands every finding to a sink the moment it is
// found, in the order of the walk (conference by conference, directory by
// directory, line by line), so that nothing piles up in memory.
#ifndef PCBCHECK_FINDING_H_
#define PCBCHECK_FINDING_H_

#include <cstdint>
#include <string>
#include <string_view>

enum class Severity {
  kError,    // callers see something wrong: a download fails, a list is cut
  kWarning,  // worth a look
  kNote,
};

// Which kind of directory a place lies in.
enum class Area {
  kNone,           // the conference or the board as a whole
  kListed,         // a directory of the conference's DIR.LST
  kPublicUpload,   // the public upload directory (one past the last listed)
  kPrivateUpload,  // the private upload directory (the sysop's)
};

struct Place {
  int conference = -1;          // -1: the board as a whole
  std::string conference_name;  // code page 437, as stored
  Area area = Area::kNone;
  int directory = 0;  // the directory number; 0 for none
  std::string file;   // the file or folder, as the board names it
  uint64_t line = 0;  // from 1; 0 for the file as a whole
};

struct Finding {
  Severity severity = Severity::kNote;
  std::string_view check;  // a short fixed name, e.g. "file-missing"
  Place place;
  std::string message;  // what is wrong
  std::string action;   // what to do about it
};

class FindingSink {
 public:
  virtual ~FindingSink() = default;
  virtual void Add(const Finding& finding) = 0;
};

#endif  // PCBCHECK_FINDING_H_

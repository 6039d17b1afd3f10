// What reading a file's description or naming it has to tell the sysop: a
// warning (the entry is not what the sysop may expect) or a note.  Each
// carries a stable code for machine-readable reports and a sentence for
// people.
#ifndef PCBADD_NOTICE_H_
#define PCBADD_NOTICE_H_

#include <string>
#include <string_view>
#include <vector>

struct Notice {
  enum class Level { kNote, kWarning };
  Level level = Level::kWarning;
  std::string_view code;  // e.g. "description-too-large"; a literal
  std::string text;       // e.g. "FILE_ID.DIZ: description too large (...)"
};

inline void AddNotice(std::vector<Notice>* notices, Notice::Level level, std::string_view code,
                      std::string text) {
  if (notices != nullptr) notices->push_back(Notice{level, code, std::move(text)});
}

#endif  // PCBADD_NOTICE_H_

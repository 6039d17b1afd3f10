// Where the fields of PCBoard's fixed records lie: a conference record of
// CNAMES.@@@ and a directory record of DIR.LST.  Every reader of those
// records takes its offsets from here.
//
// CNAMES.@@@ starts with a 2-byte record size; record k starts at byte
// 2 + k * size.  The batch programs read the file in 548-byte blocks from
// its first byte instead, and look at the same offsets in a block: each
// field they see starts two bytes before PCBoard's (records.h).
#ifndef COMMON_BOARD_RECORD_FIELDS_H_
#define COMMON_BOARD_RECORD_FIELDS_H_

#include <cstddef>
#include <string_view>

// A text field of a record: NUL-terminated inside its width.
struct TextField {
  size_t offset;
  size_t width;
  std::string_view name;  // as messages name it
};

namespace cnames {
// PCBoard 15's record, and the smallest that holds every field below; a
// later release may make records longer, with these fields first.
inline constexpr size_t kRecordSize = 548;
// The record size in front of the first record.
inline constexpr size_t kHeaderSize = 2;

inline constexpr TextField kName{0, 14, "conference name"};
// Six one-byte flags from byte 14: public first, then auto-rejoin, view
// members, private uploads, private messages, echo mail.
inline constexpr size_t kPublicFlag = 14;
// Three 16-bit little-endian numbers from byte 20: the security a caller
// needs to join, the security added on joining, the time added.
inline constexpr size_t kRequiredSecurity = 20;
inline constexpr TextField kConferenceNews{123, 32, "conference news"};
inline constexpr size_t kPublicUploadSort = 155;  // the sort type of the DIR file after it
inline constexpr TextField kPublicUploadDir{156, 29, "public upload DIR file"};
inline constexpr TextField kPublicUploadFolder{185, 26, "public upload location"};
inline constexpr size_t kPrivateUploadSort = 211;
inline constexpr TextField kPrivateUploadDir{212, 29, "private upload DIR file"};
inline constexpr TextField kPrivateUploadFolder{241, 26, "private upload location"};
inline constexpr TextField kDirectoriesMenu{453, 29, "directories menu"};
inline constexpr TextField kDirList{482, 33, "DIR.LST"};
inline constexpr TextField kDownloadPaths{515, 33, "DLPATH.LST"};
}  // namespace cnames

namespace dir_list {
// Record k - 1 is directory k; no header.  The documents do not say
// whether the text fields are NUL-terminated or blank-padded: both are
// read.
inline constexpr size_t kRecordSize = 96;

inline constexpr TextField kDirFile{0, 30, "DIR file"};
inline constexpr TextField kDiskPath{30, 30, "disk path"};
inline constexpr TextField kDescription{60, 35, "description"};
// 0 none, 1 name ascending, 2 date ascending, 3 name descending, 4 date
// descending.
inline constexpr size_t kSort = 95;
}  // namespace dir_list

#endif  // COMMON_BOARD_RECORD_FIELDS_H_

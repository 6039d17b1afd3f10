// The columns of a DIR file line, counted from 1 as a caller's screen
// counts them: where the programs that read an entry look, and where the
// programs that write one put each field.
//
//   FILENAME.ZIP   123456  03-15-26  Description of the file ...
//                                  | a continuation line of it
#ifndef COMMON_BOARD_DIR_COLUMNS_H_
#define COMMON_BOARD_DIR_COLUMNS_H_

namespace dir_columns {

inline constexpr int kNameWidth = 12;  // the name, left-aligned in 1-12
inline constexpr int kSizeFirst = 13;  // the size in bytes, right-aligned
inline constexpr int kSizeLast = 21;   // in 13-21
inline constexpr int kDate = 24;       // MM-DD-YY (or DELETED) from here
inline constexpr int kDateWidth = 8;
inline constexpr int kContinuationBar = 32;  // the "|" of a continuation line
inline constexpr int kDescription = 34;      // the description from here
// The last column of a line that a caller's 80-column screen shows without
// wrapping; PCBoard keeps DIR lines to it.
inline constexpr int kLastColumn = 78;

}  // namespace dir_columns

#endif  // COMMON_BOARD_DIR_COLUMNS_H_

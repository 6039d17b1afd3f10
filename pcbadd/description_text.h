// Cleaning a description that comes from outside (a FILE_ID.DIZ, a
// FILES.BBS entry, the command line) before it goes into a DIR file, where
// PCBoard shows it to every caller who lists the directory.
//
//   - The text ends at its first 0x1A (the DOS end of text).
//   - Valid UTF-8 with at least one character beyond ASCII is taken for
//     UTF-8 and turned into code page 437; a character that the code page
//     has no glyph for (the pictures of control bytes, like U+263A,
//     included) becomes "?", a byte-order mark goes.  Anything else
//     is code page 437 already and kept as it is (box drawing included).
//   - CR LF, LF and a lone CR end a line; a tab becomes blanks up to the
//     next multiple of 8.
//   - ANSI escape sequences (ESC "[" ... final byte, ESC and a final byte,
//     and the string sequences ESC "]" ... ended by BEL or ESC "\"), every
//     other control character, and 0x7F go.
//   - PCBoard's @-macros go (display_macros.h: "@HANGUP@", "@CLS@",
//     "@USER:20@" ...), and so do "@X" colour codes unless |keep_colours|.
//     Removing one never leaves another behind: "@@X1FX1F" leaves "@"
//     and nothing more.
//   - Blanks at the end of a line go; blank lines at the start and at the
//     end go; a run of blank lines inside becomes one.
#ifndef PCBADD_DESCRIPTION_TEXT_H_
#define PCBADD_DESCRIPTION_TEXT_H_

#include <string>
#include <string_view>

struct CleanOptions {
  bool keep_colours = false;  // --keep-colors: keep valid "@X" codes
};

// True when |text| is valid UTF-8 (no overlong forms, no surrogates) and
// holds at least one multi-byte character.
bool LooksLikeUtf8(std::string_view text);

// Cleans |raw| into |out| (whose old text is replaced, its memory reused):
// lines of code page 437 separated by "\n", none after the last; empty when
// nothing is left.
void CleanDescription(std::string_view raw, const CleanOptions& options, std::string* out);

#endif  // PCBADD_DESCRIPTION_TEXT_H_

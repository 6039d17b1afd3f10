// The display interpreter: a PCBoard display file (a bulletin, a menu, a
// DIR file, a master list, an ANSI screen) in, the 80-column screen that an
// ANSI caller sees out, one row at a time.
//
// Bytes are code page 437 glyphs, every one of them (a NUL shows as a
// blank), except these:
//   - CR LF, a lone LF and a lone CR end a line; 0x1A ends the file (so a
//     SAUCE record behind it, sauce.h, is never shown);
//   - "@X" + two hexadecimal digits (either case) sets the colour: the
//     first digit is the background, the second the foreground; @X00 saves
//     the current colour and @XFF restores it;
//   - @-macros (display_macros.h): actions such as @CLS@, @POS:nn@ and
//     @CLREOL@, and information macros filled from a table of values;
//   - ANSI control sequences, "ESC [" to a final byte (ansi_sequence.h),
//     as the DOS driver ANSI.SYS shows them on an 80 x 25 screen: colours
//     (SGR), cursor moves, save and restore, clear screen and clear to the
//     end of the line; every other sequence, and one cut off, shows
//     nothing.  An ESC not followed by "[" is its glyph;
//   - a line "%path" shows that file at that point (a DIR file's heading),
//     nested to kMaxIncludeDepth, with a guard against loops and a bound on
//     all that one display includes.
// @X codes, macros and ANSI sequences mix freely: they draw on one screen
// with one colour.  A glyph past column 80 wraps to the next row, as on
// the caller's screen; 80 glyphs and a line end make one row.
//
// The screen model (screen.h): the file is one long page, as PCBoard sends
// it, seen through the caller's 25 rows.  A line end on the last row
// scrolls the top row off the screen, and then it is final: it goes to the
// DisplaySink.  ANSI cursor moves reach only the 25 rows on the screen and
// stop at its edges, so art drawn top to bottom, with cursor-forward or
// with moves up inside the screen, lands where the caller saw it, and no
// move can reach far outside.  A clear screen (@CLS@ or ESC[2J) is a page
// break, and the cleared screen starts empty and black; a More? prompt
// marked as a page end makes the rows above it final too.  (A model of the
// whole file as one grid would let a move up reach rows that scrolled off
// long ago and hold the file in memory; a bare 25-row screen would lose
// every row that scrolls.)
//
// The interpreter reads through a fixed buffer and a screen of 25 rows:
// memory stays the same whatever the size of the file, the length of its
// lines or of its sequences, and nothing is allocated per line.
#ifndef COMMON_DISPLAY_DISPLAY_H_
#define COMMON_DISPLAY_DISPLAY_H_

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/display/cells.h"
#include "common/display/display_macros.h"
#include "common/files/file_layer.h"

namespace display {

constexpr int kMaxIncludeDepth = 8;
// The most that the includes of one display may add, nested or not: files
// that include each other many times over would otherwise grow
// exponentially within the depth limit.  Past either bound, an include
// gives a notice instead.
constexpr int kMaxIncludes = 1000;
constexpr uint64_t kMaxIncludedBytes = uint64_t{64} << 20;
// Where the bytes of a display file come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to |size| bytes into |buffer|; 0 at the end, -1 when reading fails.
  virtual ssize_t Read(char* buffer, size_t size) = 0;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(FileHandle file) : file_(std::move(file)) {}
  ssize_t Read(char* buffer, size_t size) override;

 private:
  FileHandle file_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  ssize_t Read(char* buffer, size_t size) override;

 private:
  std::string_view bytes_;
};

// Opens the file that a "%path" line names.
class IncludeOpener {
 public:
  virtual ~IncludeOpener() = default;
  // The file's bytes and |identity|, the same for every path naming the
  // same file (the loop guard compares them); null and a short reason
  // ("file not found") in |error| when it is not opened.
  // (include_files.h opens them on the host.)
  virtual std::unique_ptr<ByteSource> Open(std::string_view path, FileIdentity* identity,
                                           std::string* error) = 0;
};

struct DisplayOptions {
  const MacroTable* macros = nullptr;  // null: the sample values
  bool raw_macros = false;  // show the information macros as written
  bool mark_pages = false;  // @MORE@, @PAUSE@, @WAIT@ end a page
  // Told the text of each notice that an include gives (one that cannot be
  // opened, a loop, too deep, past the bounds, or cut short), for the
  // caller's own messages.  May be empty.
  std::function<void(std::string_view notice)> on_notice = nullptr;
};

// Shows one display file on |sink|, from the default colour at column 1,
// and finishes its last row.  |identity| is the file's key for the loop
// guard.  False when reading the file itself failed (what was read is
// shown); an include that is not shown in full gives a one-line notice on
// the screen (light red, in parentheses) and to |options.on_notice|.
bool ShowDisplay(ByteSource& source, const FileIdentity& identity, const DisplayOptions& options,
                 IncludeOpener& includes, DisplaySink& sink);

}  // namespace display

#endif  // COMMON_DISPLAY_DISPLAY_H_

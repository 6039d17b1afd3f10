#include "common/display/display.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "common/display/ansi_sequence.h"
#include "common/display/screen.h"
#include "common/run/run_end.h"
#include "common/text/colour_codes.h"

namespace display {

namespace {

constexpr size_t kBufferSize = 64 * 1024;
// Every code, macro and include line is looked at whole: while the file has
// more, at least this many bytes are in the buffer ahead of the reader.
constexpr size_t kLookahead = 512;
// The longest "%path" line that is an include; a longer one is text.
constexpr size_t kMaxIncludeLine = 260;
// Notices about includes stand out from the file: light red on black.
constexpr uint8_t kNoticeAttribute = 0x0C;

constexpr char kEndOfFile = 0x1A;
constexpr char kEscape = 0x1B;

// The bytes that end a run of plain glyphs.
struct SpecialBytes {
  bool table[256] = {};
  constexpr SpecialBytes() {
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    table[static_cast<unsigned char>(kEndOfFile)] = true;
    table[static_cast<unsigned char>('@')] = true;
    table[static_cast<unsigned char>(kEscape)] = true;
  }
};
constexpr SpecialBytes kSpecial;

// An included file read through the bytes that the includes have left:
// once they are used up, it ends early.
class BoundedSource : public ByteSource {
 public:
  BoundedSource(ByteSource& file, uint64_t& left) : file_(file), left_(left) {}

  ssize_t Read(char* buffer, size_t size) override {
    if (left_ == 0) {
      // Anything still to come is cut off.
      char probe;
      if (!cut_ && file_.Read(&probe, 1) > 0) cut_ = true;
      return 0;
    }
    const ssize_t n = file_.Read(buffer, static_cast<size_t>(std::min<uint64_t>(size, left_)));
    if (n > 0) left_ -= static_cast<uint64_t>(n);
    return n;
  }
  bool cut() const { return cut_; }

 private:
  ByteSource& file_;
  uint64_t& left_;
  bool cut_ = false;
};

// Reads one file (and, through itself, its includes) onto the screen.
class Interpreter {
 public:
  Interpreter(const DisplayOptions& options, IncludeOpener& includes, Screen& screen)
      : options_(options), includes_(includes), screen_(screen) {
    if (options_.macros == nullptr) options_.macros = &samples_.emplace();
  }

  // False when reading |source| failed.
  bool Run(ByteSource& source, const FileIdentity& identity);

 private:
  // A fixed buffer with the lookahead kept filled.
  struct Reader {
    ByteSource& source;
    std::unique_ptr<char[]> bytes{new char[kBufferSize]};
    size_t pos = 0;
    size_t end = 0;
    bool at_end = false;
    bool failed = false;

    size_t Ahead() const { return end - pos; }
    void Fill();
  };

  // Each returns the bytes it used at r.pos, 0 when the bytes there are not
  // what it handles.
  size_t ColourCode(const Reader& r);
  size_t Macro(const Reader& r);
  size_t Include(const Reader& r);

  // Shows the file that an include line names, or a notice.
  void ShowInclude(const std::string& path);
  static std::string BytesBound();

  void PutText(std::string_view text) { screen_.PutRun(text.data(), text.size()); }
  void Notice(const std::string& text);

  DisplayOptions options_;
  IncludeOpener& includes_;
  Screen& screen_;
  std::optional<MacroTable> samples_;
  std::vector<FileIdentity> open_files_;  // identities, outermost first
  int includes_shown_ = 0;
  uint64_t bytes_left_ = kMaxIncludedBytes;  // of all includes together
};

void Interpreter::Reader::Fill() {
  if (at_end || Ahead() >= kLookahead) return;
  std::memmove(bytes.get(), bytes.get() + pos, Ahead());
  end -= pos;
  pos = 0;
  while (end < kBufferSize) {
    ssize_t n = source.Read(bytes.get() + end, kBufferSize - end);
    if (n <= 0) {
      at_end = true;
      failed = n < 0;
      return;
    }
    end += static_cast<size_t>(n);
  }
}

bool Interpreter::Run(ByteSource& source, const FileIdentity& identity) {
  open_files_.emplace_back(identity);
  Reader r{source};
  AnsiSequence sequence;
  bool line_start = true;
  for (;;) {
    r.Fill();
    if (r.pos == r.end) break;
    const char* at = r.bytes.get() + r.pos;
    if (sequence.active()) {
      // A sequence longer than the buffer goes on.
      r.pos += sequence.Take(at, r.Ahead());
      if (!sequence.active()) sequence.Apply(screen_);
      continue;
    }
    const char c = *at;
    if (c == '\r' || c == '\n') {
      screen_.EndLine();
      r.pos += (c == '\r' && r.Ahead() > 1 && at[1] == '\n') ? 2 : 1;
      line_start = true;
      continue;
    }
    if (c == kEndOfFile) break;
    if (line_start && c == '%') {
      line_start = false;
      if (size_t used = Include(r)) {
        r.pos += used;
        line_start = true;
        continue;
      }
    }
    line_start = false;
    if (c == kEscape) {
      // "ESC [" begins a control sequence; an ESC cut off by the end of
      // the file is dropped; any other ESC is its glyph.
      if (r.Ahead() > 1 && at[1] == '[') {
        sequence.Begin();
        r.pos += 2;
        r.pos += sequence.Take(at + 2, r.Ahead());
        if (!sequence.active()) sequence.Apply(screen_);
      } else {
        if (r.Ahead() > 1 && at[1] != kEndOfFile) screen_.Put(static_cast<uint8_t>(c));
        r.pos += 1;
      }
      continue;
    }
    if (c == '@') {
      size_t used = ColourCode(r);
      if (used == 0) used = Macro(r);
      if (used == 0) {
        screen_.Put('@');
        used = 1;
      }
      r.pos += used;
      continue;
    }
    // A run of plain glyphs, up to the next byte that means something.
    const char* end = r.bytes.get() + r.end;
    const char* p = at + 1;
    while (p < end && !kSpecial.table[static_cast<unsigned char>(*p)]) ++p;
    screen_.PutRun(at, static_cast<size_t>(p - at));
    r.pos += static_cast<size_t>(p - at);
  }
  open_files_.pop_back();
  return !r.failed;
}

size_t Interpreter::ColourCode(const Reader& r) {
  const std::string_view at(r.bytes.get() + r.pos, std::min(r.Ahead(), kColourCodeLength));
  if (!StartsWithColourCode(at)) return 0;
  const uint8_t attribute = ColourCodeAttribute(at);
  if (attribute == 0x00) {
    screen_.SaveColour();
  } else if (attribute == 0xFF) {
    screen_.RestoreColour();
  } else {
    screen_.SetAttribute(attribute);
  }
  return kColourCodeLength;
}

size_t Interpreter::Macro(const Reader& r) {
  MacroToken token;
  std::string_view text(r.bytes.get() + r.pos, std::min(r.Ahead(), kLookahead));
  if (!ParseMacroToken(text, &token)) return 0;
  switch (ActionOf(token)) {
    case MacroAction::kClearScreen:
      screen_.ClearScreen();
      return token.length;
    case MacroAction::kPosition:
      screen_.MoveTo(token.width);
      return token.length;
    case MacroAction::kClearToEnd:
      screen_.ClearToEnd();
      return token.length;
    case MacroAction::kPageEnd:
      if (options_.mark_pages) screen_.MarkPageEnd();
      return token.length;
    case MacroAction::kSilent:
      return token.length;
    case MacroAction::kNone:
      break;
  }
  // Raw: the information macros are shown as written; the actions above
  // still act, so the screen keeps its layout.
  if (options_.raw_macros) return 0;
  const std::string* value = options_.macros->Find(token.name);
  if (value == nullptr) return 0;
  FittedField field = FitField(*value, token.width, token.align);
  screen_.PutBlanks(field.left);
  PutText(field.text);
  screen_.PutBlanks(field.right);
  return token.length;
}

size_t Interpreter::Include(const Reader& r) {
  // The line "%path": the path runs to the line end (trailing blanks
  // dropped) and holds no blank or control byte; anything else is text.
  const char* at = r.bytes.get() + r.pos;
  const size_t limit = std::min(r.Ahead(), kMaxIncludeLine);
  size_t end = 1;
  while (end < limit && at[end] != '\r' && at[end] != '\n' && at[end] != kEndOfFile) ++end;
  if (end == limit && end < r.Ahead()) return 0;  // too long to be a path
  size_t path_end = end;
  while (path_end > 1 && at[path_end - 1] == ' ') --path_end;
  if (path_end == 1) return 0;
  for (size_t i = 1; i < path_end; ++i) {
    if (static_cast<unsigned char>(at[i]) <= ' ' || at[i] == 0x7F) return 0;
  }
  size_t used = end;
  if (used < r.Ahead() && at[used] == '\r') ++used;
  if (used < r.Ahead() && at[used] == '\n' && (used == end || at[used - 1] == '\r')) ++used;
  // The 0x1A of an end mark stays for the loop to see.
  if (end < r.Ahead() && at[end] == kEndOfFile) used = end;

  const std::string path(at + 1, path_end - 1);
  ShowInclude(path);
  return used;
}

void Interpreter::ShowInclude(const std::string& path) {
  if (open_files_.size() > static_cast<size_t>(kMaxIncludeDepth)) {
    Notice("not shown, includes nest too deep: " + path);
    return;
  }
  if (includes_shown_ == kMaxIncludes) {
    Notice("not shown, more than " + std::to_string(kMaxIncludes) + " includes: " + path);
    return;
  }
  if (bytes_left_ == 0) {
    Notice("not shown, includes passed " + BytesBound() + ": " + path);
    return;
  }
  FileIdentity identity;
  std::string error;
  std::unique_ptr<ByteSource> file = includes_.Open(path, &identity, &error);
  if (!file) {
    Notice("cannot show " + path + ": " + error);
    return;
  }
  for (const FileIdentity& open : open_files_) {
    if (open == identity) {
      Notice("not shown again, an include loop: " + path);
      return;
    }
  }
  ++includes_shown_;
  BoundedSource source(*file, bytes_left_);
  const bool complete = Run(source, identity);
  if (!screen_.AtRowStart()) screen_.EndLine();
  if (source.cut()) {
    Notice("not shown in full, includes passed " + BytesBound() + ": " + path);
  } else if (!complete) {
    Notice("cannot read all of " + path);
  }
}

std::string Interpreter::BytesBound() {
  return std::to_string(kMaxIncludedBytes >> 20) + " MB";
}

void Interpreter::Notice(const std::string& text) {
  if (options_.on_notice) options_.on_notice(text);
  if (!screen_.AtRowStart()) screen_.EndLine();
  const std::string line = "(" + text + ")";
  const std::string_view shown = std::string_view(line).substr(0, kColumns);
  screen_.PutRunIn(kNoticeAttribute, shown.data(), shown.size());
  screen_.EndLine();
}

}  // namespace

ssize_t FileSource::Read(char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(file_.fd(), buffer, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

ssize_t MemorySource::Read(char* buffer, size_t size) {
  size_t n = std::min(size, bytes_.size());
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<ssize_t>(n);
}

bool ShowDisplay(ByteSource& source, const FileIdentity& identity, const DisplayOptions& options,
                 IncludeOpener& includes, DisplaySink& sink) {
  Screen screen(sink);
  Interpreter interpreter(options, includes, screen);
  bool complete = interpreter.Run(source, identity);
  screen.Finish();
  return complete;
}

}  // namespace display

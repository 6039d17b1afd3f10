#include "pcbadd/description_text.h"

#include <cstdint>

#include "common/text/cp437.h"
#include "pcbadd/screen_codes.h"

namespace {

constexpr char kEndOfText = 0x1A;
constexpr char kEscape = 0x1B;
constexpr char kBell = 0x07;
constexpr size_t kTabWidth = 8;

// The length of the UTF-8 character at the start of |text| (not empty);
// 0 when it is not one.  Overlong forms, surrogates and code points past
// U+10FFFF are no characters.
size_t Utf8Length(std::string_view text) {
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The lines of a description as they are cleaned, one byte at a time.
class Cleaner {
 public:
  Cleaner(const CleanOptions& options, std::string* out) : options_(options), out_(*out) {
    out_.clear();
  }

  // A byte of code page 437 text, escape sequences included.
  void Put(unsigned char c) {
    switch (escape_) {
      case Escape::kNone:
        break;
      case Escape::kStart:
        if (c >= 0x20 && c <= 0x2F) return;  // an intermediate byte
        if (c == '[') {
          escape_ = Escape::kControl;
          return;
        }
        if (c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X') {
          escape_ = Escape::kString;
          return;
        }
        escape_ = Escape::kNone;
        if (c >= 0x30 && c <= 0x7E) return;  // its final byte
        break;                               // no sequence: the byte is text
      case Escape::kControl:
        if (c >= 0x20 && c <= 0x3F) return;  // parameters and intermediates
        escape_ = Escape::kNone;
        if (c >= 0x40 && c <= 0x7E) return;
        break;
      case Escape::kString:
        if (c == kBell) {
          escape_ = Escape::kNone;
          return;
        }
        if (c == kEscape) {
          escape_ = Escape::kStringEscape;
          return;
        }
        // A string that a line end reaches was never ended: it takes that
        // line's rest, not the whole description.
        if (c != '\r' && c != '\n') return;
        escape_ = Escape::kNone;
        break;
      case Escape::kStringEscape:
        escape_ = Escape::kNone;
        if (c == '\\') return;
        escape_ = Escape::kStart;
        Put(c);
        return;
    }
    PutText(c);
  }

  // An escape sequence that the text leaves open goes with it.
  void Finish() { EndLine(); }

 private:
  enum class Escape { kNone, kStart, kControl, kString, kStringEscape };

  void PutText(unsigned char c) {
    if (c == '\n') {
      if (!after_cr_) EndLine();
      after_cr_ = false;
      return;
    }
    after_cr_ = c == '\r';
    if (c == '\r') {
      EndLine();
      return;
    }
    if (c == kEscape) {
      escape_ = Escape::kStart;
      return;
    }
    if (c == '\t') {
      do {
        line_.push_back(' ');
      } while (line_.size() % kTabWidth != 0);
      return;
    }
    if (c < 0x20 || c == 0x7F) return;
    line_.push_back(static_cast<char>(c));
    if (c == '@') {
      DropMacroEndingHere();
    } else if (line_.size() >= kept_ + kColourCodeLength &&
               StartsWithColourCode(std::string_view(line_).substr(line_.size() -
                                                                   kColourCodeLength))) {
      if (options_.keep_colours) {
        kept_ = line_.size();
      } else {
        line_.resize(line_.size() - kColourCodeLength);
      }
    }
  }

  // The line ends in "@": when that closes a macro, the macro goes.  Every
  // byte before was checked when it came, so a macro can only end here, and
  // it opens at the "@" before (a name holds no "@").
  void DropMacroEndingHere() {
    const std::string_view line(line_);
    const size_t closing = line.size() - 1;
    if (closing == 0) return;
    const size_t opening = line.rfind('@', closing - 1);
    if (opening == std::string_view::npos || opening < kept_) return;
    if (MacroTokenLength(line.substr(opening)) == line.size() - opening) line_.resize(opening);
  }

  void EndLine() {
    size_t end = line_.size();
    while (end > 0 && line_[end - 1] == ' ') --end;
    if (end == 0) {
      blank_before_ = !out_.empty();
    } else {
      if (!out_.empty()) out_.append(blank_before_ ? "\n\n" : "\n");
      out_.append(line_, 0, end);
      blank_before_ = false;
    }
    line_.clear();
    kept_ = 0;
  }

  const CleanOptions& options_;
  std::string& out_;
  std::string line_;
  size_t kept_ = 0;  // the end of the last colour code kept in |line_|
  Escape escape_ = Escape::kNone;
  bool after_cr_ = false;
  bool blank_before_ = false;  // blank lines came since the last line out
};

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  bool wide = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = Utf8Length(text.substr(i));
    if (length == 0) return false;
    wide = wide || length > 1;
    i += length;
  }
  return wide;
}

void CleanDescription(std::string_view raw, const CleanOptions& options, std::string* out) {
  if (size_t end = raw.find(kEndOfText); end != std::string_view::npos) raw = raw.substr(0, end);
  Cleaner cleaner(options, out);
  if (!LooksLikeUtf8(raw)) {
    for (char c : raw) cleaner.Put(static_cast<unsigned char>(c));
    cleaner.Finish();
    return;
  }
  if (raw.substr(0, 3) == "\xEF\xBB\xBF") raw.remove_prefix(3);
  std::string glyph;
  for (size_t i = 0; i < raw.size();) {
    const size_t length = Utf8Length(raw.substr(i));
    const std::string_view character = raw.substr(i, length);
    i += length;
    if (length == 1) {
      cleaner.Put(static_cast<unsigned char>(character[0]));
    } else {
      // The pictures of the control bytes (U+263A for 0x01, U+2190 for the
      // escape byte) are no glyphs here: they cannot stand in a line as
      // those bytes.
      cleaner.Put(cp437::FromUtf8(character, &glyph) ? static_cast<unsigned char>(glyph[0])
                                                     : '?');
    }
  }
  cleaner.Finish();
}

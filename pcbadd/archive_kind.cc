/*
 * Tells an archive's kind from its leading bytes by testing fixed marks in turn and returning the
 * first kind that matches, or kNone when none does; ArchiveKindName gives each kind's word for
 * messages. ARC, whose mark is one byte, is tried only after every other test fails.
 */
#include "pcbadd/archive_kind.h"

namespace {

bool StartsWith(std::string_view head, std::string_view magic) {
  // substr clamps to the head's size, so a head shorter than the mark, such as "PK" tested against
  // a four-byte mark, compares unequal instead of failing.
  return head.substr(0, magic.size()) == magic;
}

bool Has(std::string_view head, size_t at, std::string_view magic) {
  // The size test comes first because substr throws when |at| lies past the end: a 100-byte head
  // tested for the tar mark at 257 just returns false.
  return head.size() >= at + magic.size() && head.substr(at, magic.size()) == magic;
}

// An LZH member header: its method "-lh5-" (or "-lz?-") at byte 2.
bool IsLzh(std::string_view head) {
  return head.size() >= 7 && head[2] == '-' && head[3] == 'l' &&
         (head[4] == 'h' || head[4] == 'z') && head[6] == '-';
}

// ARC has a one-byte mark only (0x1A, then the method), so the member
// name behind it must look like one too: printable, NUL-ended, at most
// twelve characters.
bool IsArc(std::string_view head) {
  if (head.size() < 29 || head[0] != 0x1A) return false;
  const auto method = static_cast<unsigned char>(head[1]);
  if (method < 1 || method > 11) return false;
  size_t length = 0;
  // The name ends at a NUL within thirteen bytes: "README.TXT" gives length 10 and passes, while
  // an empty name or thirteen bytes with no NUL fail at the return.
  while (length < 13 && head[2 + length] != '\0') {
    const auto c = static_cast<unsigned char>(head[2 + length]);
    if (c <= 0x20 || c >= 0x7F) return false;
    ++length;
  }
  return length > 0 && length < 13;
}

}  // namespace

ArchiveKind DetectArchiveKind(std::string_view head) {
  if (StartsWith(head, "PK\x03\x04") || StartsWith(head, "PK\x05\x06") ||
      StartsWith(head, "PK\x07\x08") || StartsWith(head, "PK00PK\x03\x04"))
    return ArchiveKind::kZip;
  // The length is given because the mark holds a NUL, where a plain literal would stop.
  if (StartsWith(head, std::string_view("Rar!\x1A\x07\x00", 7)) ||
      StartsWith(head, std::string_view("Rar!\x1A\x07\x01\x00", 8)))
    return ArchiveKind::kRar;
  if (StartsWith(head, "7z\xBC\xAF\x27\x1C")) return ArchiveKind::kSevenZip;
  if (StartsWith(head, std::string_view("MSCF\0\0\0\0", 8))) return ArchiveKind::kCab;
  if (StartsWith(head, "\x60\xEA")) return ArchiveKind::kArj;
  if (StartsWith(head, "ZOO ") && Has(head, 20, "\xDC\xA7\xC4\xFD")) return ArchiveKind::kZoo;
  if (IsLzh(head)) return ArchiveKind::kLzh;
  if (Has(head, 257, "ustar")) return ArchiveKind::kTar;
  if (StartsWith(head, "\x1F\x8B") || (StartsWith(head, "BZh") && head.size() > 3 &&
                                       head[3] >= '1' && head[3] <= '9') ||
      StartsWith(head, std::string_view("\xFD" "7zXZ\0", 6)) ||
      StartsWith(head, "\x28\xB5\x2F\xFD"))
    return ArchiveKind::kCompressed;
  if (IsArc(head)) return ArchiveKind::kArc;
  return ArchiveKind::kNone;
}

std::string_view ArchiveKindName(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::kNone:
      return "";
    case ArchiveKind::kZip:
      return "ZIP";
    case ArchiveKind::kLzh:
      return "LZH";
    case ArchiveKind::kRar:
      return "RAR";
    case ArchiveKind::kSevenZip:
      return "7z";
    case ArchiveKind::kCab:
      return "CAB";
    case ArchiveKind::kTar:
      return "tar";
    case ArchiveKind::kCompressed:
      return "compressed";
    case ArchiveKind::kArj:
      return "ARJ";
    case ArchiveKind::kArc:
      return "ARC";
    case ArchiveKind::kZoo:
      return "ZOO";
  }
  return "";
}

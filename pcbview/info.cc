/*
 * Writes the --info lines for a SAUCE record. Each field is labelled and its code page 437 bytes
 * are turned into UTF-8 glyphs one by one. The date is reformatted when it is eight digits, and
 * each comment gets its own line. A null record writes one fixed line instead.
 */
#include "pcbview/info.h"

#include <string>
#include <string_view>

#include "common/text/cp437.h"
#include "common/text/text.h"

namespace {

// |label|, then |value| from code page 437, every byte as its glyph (no
// control byte reaches the terminal).
void WriteField(OutputFile& out, std::string_view label, std::string_view value) {
  std::string line(label);
  line += ": ";
  for (char c : value) line += cp437::kUtf8[static_cast<unsigned char>(c)];
  line += '\n';
  out.WriteBytes(line);
}

// Only a value of exactly eight digits is reformatted: "19940501" becomes "1994-05-01". Any other
// length, or any non-digit, returns the stored text unchanged.
std::string DateText(const std::string& stored) {
  if (stored.size() != 8) return stored;
  for (char c : stored) {
    if (!IsDigit(static_cast<unsigned char>(c))) return stored;
  }
  return stored.substr(0, 4) + "-" + stored.substr(4, 2) + "-" + stored.substr(6, 2);
}

}  // namespace

void WriteInfo(OutputFile& out, const display::SauceRecord* record) {
  if (record == nullptr) {
    out.WriteBytes("No SAUCE record\n");
    return;
  }
  WriteField(out, "Title", record->title);
  WriteField(out, "Author", record->author);
  WriteField(out, "Group", record->group);
  WriteField(out, "Date", DateText(record->date));
  for (const std::string& comment : record->comments) WriteField(out, "Comment", comment);
}

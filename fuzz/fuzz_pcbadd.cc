// Fuzzes the description reader of pcbadd: arbitrary bytes as an archive
// (of any kind its first bytes name), as a raw description, as a FILES.BBS
// list and as lsar's listing; every entry made from them must be lines
// that the suite reads as an entry and its continuation lines.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/board/line_tests.h"
#include "common/files/file_layer.h"
#include "pcbadd/description.h"
#include "pcbadd/description_text.h"
#include "pcbadd/entry_lines.h"
#include "pcbadd/file_list.h"
#include "pcbadd/lsar_listing.h"
#include "pcbadd/screen_codes.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckEntry(std::string_view description, int max_lines) {
  const EntryText entry = EntryLines("SAMPLE.ZIP", 12345, "03-15-95", description,
                                     EntryOptions{max_lines});
  Check(!entry.lines.empty() && static_cast<int>(entry.lines.size()) <= max_lines);
  Check(IsEntryLine(entry.lines[0]));
  for (size_t i = 0; i < entry.lines.size(); ++i) {
    const std::string& line = entry.lines[i];
    Check(line.size() <= 255 && ScreenColumns(line) <= 78);
    for (char c : line) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (i > 0) Check(line.compare(0, 32, std::string(31, ' ') + "|") == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static DescriptionReader* reader = [] {
    // No helper programs: ARJ, ARC and ZOO take the path without unar.
    ::setenv("PATH", "", 1);
    return new DescriptionReader(DescriptionOptions{});
  }();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The bytes as an archive, through a file that lives in memory.
  FileHandle file(::memfd_create("fuzz", 0));
  if (file.valid() && WriteAllBytes(file.fd(), input)) {
    FileToAdd add;
    add.list_name = "SAMPLE.ZIP";
    std::vector<Notice> notices;
    const Description description = reader->ReadOpen(file.fd(), add, &notices);
    Check(!description.text.empty());
    CheckEntry(description.text, 10);
  }

  // The bytes as a description, as they come and with the colour codes.
  const bool keep = size > 0 && (data[0] & 1) != 0;
  std::string cleaned;
  CleanDescription(input, CleanOptions{keep}, &cleaned);
  if (!cleaned.empty()) CheckEntry(cleaned, size > 1 ? 1 + data[1] % 20 : 10);
  // Nothing a caller's screen would act on is left, but the colour codes
  // kept on purpose (which the display reads before any macro).
  for (size_t at = cleaned.find('@'); at != std::string::npos; at = cleaned.find('@', at + 1)) {
    const std::string_view rest = std::string_view(cleaned).substr(at);
    if (StartsWithColourCode(rest)) {
      Check(keep);
    } else {
      Check(MacroTokenLength(rest) == 0);
    }
  }

  FileList list;
  list.Parse(input);
  ReadLsarListing(input, [](const LsarMember& member) { Check(member.name.size() < (1u << 24)); });
  return 0;
}

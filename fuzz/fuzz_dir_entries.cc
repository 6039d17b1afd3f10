// Fuzzes the reader of DIR files as entries: the input is written to a file
// and read as items through buffers of several sizes.  Every way must give
// the same items; together they must hold every line that the line reader
// gives up to the end mark, in order and numbered from 1; an entry must
// start with an entry line and hold only lines that go on with it; a
// heading must be no entry line and an include must start with "%".
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/board/dir_entries.h"
#include "common/board/dir_file_reader.h"
#include "common/board/line_tests.h"

namespace {

const std::string& InputPath() {
  static const std::string path = "/tmp/fuzz_dir_entries_" + std::to_string(::getpid());
  return path;
}

// The items of the file, one line of text each, and the lines they hold;
// |dropped| tells whether an entry had more lines than it keeps.
std::vector<std::string> Items(size_t buffer, std::vector<std::string>* lines, bool* dropped) {
  DirEntryReader reader(buffer);
  int error = 0;
  if (!reader.Open(InputPath(), &error)) std::abort();
  std::vector<std::string> items;
  DirItem item;
  uint64_t next_line = 1;
  while (reader.Next(item)) {
    if (item.line() != next_line || item.line_count() == 0) std::abort();
    const std::string_view first = item.text();
    switch (item.kind()) {
      case DirItemKind::kHeading:
        if (IsEntryLine(first) || item.line_count() != 1) std::abort();
        break;
      case DirItemKind::kInclude:
        if (first.empty() || first[0] != '%' || item.line_count() != 1) std::abort();
        if (item.IncludePath().size() >= first.size()) std::abort();
        break;
      case DirItemKind::kEntry:
        if (!IsEntryLine(first)) std::abort();
        if (item.Date().size() > 8 || item.Name().size() > 12 || item.Size() > 999999999) {
          std::abort();
        }
        (void)item.Deleted();
        (void)item.Description();
        break;
    }
    std::string text = std::to_string(item.line()) + ":" + std::to_string(item.more_lines());
    for (size_t i = 0; i < item.line_count(); ++i) {
      const std::string_view line = item.LineText(i);
      if (line.size() > 255) std::abort();
      if (i > 0 && (!GoesOnWithEntry(line) || item.LineKind(i) == ItemLineKind::kFirst)) {
        std::abort();
      }
      if (item.LineKind(i) == ItemLineKind::kContinuation) (void)ContinuationText(line);
      text += "|" + std::to_string(static_cast<int>(item.LineKind(i))) +
              (item.LineCut(i) ? "c" : "") + ":" + std::string(line);
      lines->emplace_back(line);
    }
    items.push_back(text);
    *dropped |= item.more_lines() > 0;
    next_line += item.line_count() + item.more_lines();
    if (items.size() > 1000000) std::abort();  // no progress
  }
  if (reader.failed()) std::abort();
  return items;
}

// The lines of the file up to its end mark, as the line reader gives them.
std::vector<std::string> Lines() {
  DirFileReader reader;
  int error = 0;
  if (!reader.Open(InputPath(), &error)) std::abort();
  std::vector<std::string> lines;
  DirLine line;
  while (reader.Next(line)) lines.emplace_back(line.text);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::vector<std::string> lines;
  bool dropped = false;
  const std::vector<std::string> items =
      Items(DirFileReader::kDefaultBufferSize, &lines, &dropped);
  // An entry of more lines than it keeps is the one case where its lines
  // are fewer than the file's.
  if (!dropped && lines != Lines()) std::abort();
  for (size_t buffer : {size_t{1}, size_t{7}}) {
    std::vector<std::string> again;
    bool again_dropped = false;
    if (Items(buffer, &again, &again_dropped) != items) std::abort();
  }
  std::remove(InputPath().c_str());
  return 0;
}

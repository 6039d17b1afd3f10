// Builds a small board from the fuzz input and runs pcbcheck's whole check
// on it, in process: CNAMES.@@@ in PCBoard's layout, a DIR.LST, a
// DLPATH.LST and the DIR files DIR1 and DIR2, split at "@@NEXT@@" (missing
// parts are empty files), plus a folder FILES with two files.  A crash, a
// sanitizer report, a leak or a hang is a failure; every finding, and a
// board that cannot be read, is a normal end.
//
// Drive C: is the board's private directory on tmpfs, the current
// directory during the run.  The check only reads, and only inside the
// board: climbing out of drive C: with "..", or out of the board with a
// relative or a host path, is one of the things it must catch without
// opening anything, so "..", "." and "\" stay.  What the check cannot
// tell is left out: "/" becomes "_" (the host's own separator needs no
// test of its own), and so does every ":" but that of "C:" (other drives
// are not mapped).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/board/record_fields.h"
#include "common/run/run_end.h"
#include "fuzz/board_input.h"
#include "pcbcheck/board_check.h"
#include "pcbcheck/json_report.h"
#include "pcbcheck/options.h"

namespace {

const char* const kPartNames[] = {"CNAMES.@@@", "DIR.LST", "DLPATH.LST", "DIR1", "DIR2"};

const std::filesystem::path& BoardFolder() {
  return fuzz_board::PrivateDirectory("fuzz_pcbcheck");
}

// Keeps the path in bytes [begin, end) of |bytes| inside the board.
void KeepInside(std::string& bytes, size_t begin, size_t end) {
  end = end < bytes.size() ? end : bytes.size();
  if (begin >= end) return;
  const bool on_c = end - begin >= 2 && (bytes[begin] & ~0x20) == 'C' && bytes[begin + 1] == ':';
  for (size_t i = begin; i < end; ++i) {
    char& c = bytes[i];
    if (c == '/' || (c == ':' && !(on_c && i == begin + 1))) c = '_';
  }
}

void KeepFieldsInside(std::string& bytes, size_t header, size_t record_size,
                      std::initializer_list<std::pair<size_t, size_t>> fields) {
  if (record_size == 0) return;
  for (size_t record = header; record < bytes.size(); record += record_size) {
    for (auto [offset, width] : fields) KeepInside(bytes, record + offset, record + offset + width);
  }
}

void KeepLinesInside(std::string& bytes) {
  size_t begin = 0;
  while (begin < bytes.size()) {
    size_t end = bytes.find('\n', begin);
    if (end == std::string::npos) end = bytes.size();
    KeepInside(bytes, begin, end);
    begin = end + 1;
  }
}

void WriteBoard(const std::vector<std::string>& parts) {
  fuzz_board::WriteParts(BoardFolder(), parts, kPartNames);
  std::error_code ignored;
  std::filesystem::create_directory(BoardFolder() / "FILES", ignored);
  std::ofstream(BoardFolder() / "FILES" / "A.ZIP", std::ios::binary) << "data";
  std::ofstream(BoardFolder() / "FILES" / ".DIR1.ab12cd.pcbnew", std::ios::binary) << "";
}

void RemoveBoardFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(BoardFolder(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("PCB_DRIVE_C", BoardFolder().c_str(), 1);
  std::atexit(RemoveBoardFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = fuzz_board::SplitParts(
      std::string_view(reinterpret_cast<const char*>(data), size), std::size(kPartNames));
  std::string& cnames = parts[0];
  const size_t record_size = cnames.size() >= 2 ? static_cast<unsigned char>(cnames[0]) |
                                                      static_cast<unsigned char>(cnames[1]) << 8
                                                : 0;
  auto span = [](const TextField& field) { return std::make_pair(field.offset, field.width); };
  KeepFieldsInside(cnames, cnames::kHeaderSize, record_size,
                   {span(cnames::kPublicUploadDir), span(cnames::kPublicUploadFolder),
                    span(cnames::kPrivateUploadDir), span(cnames::kPrivateUploadFolder),
                    span(cnames::kDirList), span(cnames::kDownloadPaths)});
  KeepFieldsInside(parts[1], 0, dir_list::kRecordSize,
                   {span(dir_list::kDirFile), span(dir_list::kDiskPath)});
  KeepLinesInside(parts[2]);

  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(BoardFolder());
  WriteBoard(parts);
  Options options;
  options.cnames = "C:\\CNAMES.@@@";
  options.disk = size % 2 == 0;  // both ways, by the input's length
  try {
    JsonReport report(false);
    BoardCheck check(options, report);
    std::string problem;
    if (check.Open(&problem)) {
      check.Run();
      report.Finish(check.counts());
    }
  } catch (const RunEnd&) {
    // Writing the report failed: a normal end.
  }
  std::filesystem::current_path(started_in);
  return 0;
}

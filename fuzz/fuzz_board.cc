// Builds a whole small board from the fuzz input and runs one cycle of each
// program on it, in process.  A fatal error or a runtime error is a normal
// end of a run; a crash, a sanitizer report, a leak or a hang is not.
//
// The input is split at "@@NEXT@@" into a configuration, CNAMES.@@@,
// DIR.LST and the directory files DIR1 and DIR2 (missing parts are empty
// files).  Everything happens in a private directory on tmpfs (the
// directory file rewrite forces its data to disk), which is the current
// directory during the runs.  The board's paths are kept inside it: the
// bytes "/", "\" and ":" of the configuration and of the path fields
// become "_", so every path names a file in that directory.  The archiver
// is an outside program and is never started: COMPRESSPATH is defused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/board/record_fields.h"
#include "common/files/text_input.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "fuzz/board_input.h"
#include "halbrix/config.h"
#include "halbrix/cycle.h"
#include "quendo/cycle.h"
#include "quendo/settings.h"
#include "vortain/cycle.h"
#include "vortain/settings.h"

namespace {

constexpr const char* kConfigName = "FUZZ.CFG";
const char* const kPartNames[] = {kConfigName, "CNAMES.@@@", "DIR.LST", "DIR1", "DIR2"};

const std::filesystem::path& BoardDirectory() {
  return fuzz_board::PrivateDirectory("fuzz_board");
}

void KeepInside(std::string& bytes, size_t begin, size_t end) {
  for (size_t i = begin; i < end && i < bytes.size(); ++i) {
    if (bytes[i] == '/' || bytes[i] == '\\' || bytes[i] == ':') bytes[i] = '_';
  }
}

// Path fields of every block of a fixed-record file.
void KeepFieldsInside(std::string& bytes, size_t record_size,
                      std::initializer_list<std::pair<size_t, size_t>> fields) {
  for (size_t record = 0; record < bytes.size(); record += record_size) {
    for (auto [offset, width] : fields) KeepInside(bytes, record + offset, record + offset + width);
  }
}

void DefuseArchiver(std::string& config) {
  const ShortString keyword = "COMPRESSPATH";
  for (size_t i = 0; i + keyword.length() <= config.size(); ++i) {
    if (UpperCase(std::string_view(config).substr(i, keyword.length())).view() == keyword.view()) {
      config[i] = '_';
    }
  }
}

void WriteBoard(const std::vector<std::string>& parts) {
  fuzz_board::WriteParts(BoardDirectory(), parts, kPartNames);
}

template <typename Cycle>
void RunOneCycle(const std::vector<std::string>& parts, Cycle cycle) {
  WriteBoard(parts);
  try {
    cycle();
  } catch (const RunEnd&) {
    // A fatal or runtime error, or an early stop: the run ended in order.
  }
}

void RemoveBoardDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(BoardDirectory(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SOURCE_DATE_EPOCH", "1773576000", 1);
  ::setenv("TZ", "UTC", 1);
  BoardDirectory();
  std::atexit(RemoveBoardDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts =
      fuzz_board::SplitParts(std::string_view(reinterpret_cast<const char*>(data), size),
                            std::size(kPartNames));
  KeepInside(parts[0], 0, parts[0].size());
  DefuseArchiver(parts[0]);
  // The fields the batch programs read, at their offsets in a block.
  auto span = [](const TextField& field) { return std::make_pair(field.offset, field.width); };
  KeepFieldsInside(parts[1], cnames::kRecordSize,
                   {span(cnames::kPublicUploadDir), span(cnames::kDirList)});
  KeepFieldsInside(parts[2], dir_list::kRecordSize, {span(dir_list::kDirFile)});

  // The board directory is the current directory only while the programs
  // run, so that libFuzzer's own files land where it was started.
  const std::filesystem::path started_in = std::filesystem::current_path();
  std::filesystem::current_path(BoardDirectory());
  RunOneCycle(parts, [] {
    ListSettings settings;
    RunListCycle(kConfigName, settings);
  });
  RunOneCycle(parts, [] {
    HeadingSettings settings;
    RunHeadingCycle(kConfigName, settings);
  });
  RunOneCycle(parts, [] {
    TotalsSettings settings;
    RunTotalsCycle(1, kConfigName, settings);
  });
  std::filesystem::current_path(started_in);
  return 0;
}

// Fuzzes both line readers: the input is written to a file and read back
// through buffers of several sizes; every way of reading must give the same
// lines, each at most 255 bytes, and must end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "common/text_input.h"

namespace {

const std::string& InputPath() {
  static const std::string path = "/tmp/fuzz_readers_" + std::to_string(::getpid());
  return path;
}

std::vector<std::string> Read(size_t buffer, bool standard) {
  TextInput in(buffer);
  if (!in.Open(InputPath())) std::abort();
  std::vector<std::string> lines;
  ShortString line;
  while (standard ? !in.AtEof() : !in.AtEndOfText()) {
    if (standard) {
      in.ReadLine(line);
    } else {
      in.ReadTextLine(line);
    }
    if (line.length() > 255) std::abort();
    lines.push_back(line.str());
    if (lines.size() > 100000) std::abort();  // no progress
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  for (bool standard : {false, true}) {
    std::vector<std::string> whole = Read(64 * 1024, standard);
    if (Read(1, standard) != whole || Read(7, standard) != whole) std::abort();
  }
  std::remove(InputPath().c_str());
  return 0;
}

// Fuzzes both line readers: the input is written to a file and read back
// through buffers of several sizes; every way of reading must give the lines
// that a plain byte-by-byte reading of the rules gives, and must end.  When
// the text reader says that the standard reader would have read the same
// lines (vortain then lists from one pass), it must have.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/text_input.h"
#include "common/text/short_string.h"

namespace {

const std::string& InputPath() {
  static const std::string path = "/tmp/fuzz_readers_" + std::to_string(::getpid());
  return path;
}

std::vector<std::string> Read(size_t buffer, bool standard, bool* agree = nullptr) {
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
  if (agree != nullptr) *agree = in.ReadersAgreeSoFar();
  return lines;
}

// The line reader written byte by byte, straight from its rules: LF ends a
// line, CR is dropped, 0x1A ends the data (consumed), the 256th byte of a
// long line is lost, an empty read gives the one-byte text 0x1A.
std::vector<std::string> ReferenceTextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  auto at_end = [&] { return pos >= bytes.size() || bytes[pos] == 0x1A; };
  while (!at_end()) {
    std::string line;
    while (true) {
      if (pos >= bytes.size()) {
        if (line.empty()) line = "\x1A";
        break;
      }
      char c = bytes[pos++];
      if (c == 0x0A) break;
      if (c == 0x0D) continue;
      if (c == 0x1A) {
        if (line.empty()) line = "\x1A";
        break;
      }
      if (line.size() == 255) break;
      line += c;
    }
    lines.push_back(line);
  }
  return lines;
}

// The standard reader the same way: CR ends a line and an LF right after it
// is skipped, 255 bytes are kept and the rest up to the CR dropped, 0x1A or
// the last byte ends the data.
std::vector<std::string> ReferenceStandardLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t pos = 0;
  auto at_end = [&] { return pos >= bytes.size() || bytes[pos] == 0x1A; };
  while (!at_end()) {
    std::string line;
    while (pos < bytes.size() && bytes[pos] != 0x0D && bytes[pos] != 0x1A) {
      if (line.size() < 255) line += bytes[pos];
      ++pos;
    }
    if (pos < bytes.size() && bytes[pos] == 0x0D) {
      ++pos;
      if (pos < bytes.size() && bytes[pos] == 0x0A) ++pos;
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  for (bool standard : {false, true}) {
    std::vector<std::string> whole = Read(64 * 1024, standard);
    if (whole != (standard ? ReferenceStandardLines(bytes) : ReferenceTextLines(bytes))) {
      std::abort();
    }
    if (Read(1, standard) != whole || Read(7, standard) != whole) std::abort();
  }
  for (size_t buffer : {size_t{1}, size_t{7}, size_t{64 * 1024}}) {
    bool agree = false;
    std::vector<std::string> text = Read(buffer, false, &agree);
    if (agree && text != ReferenceStandardLines(bytes)) std::abort();
  }
  std::remove(InputPath().c_str());
  return 0;
}

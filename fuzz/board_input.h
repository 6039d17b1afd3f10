// For the fuzz targets that build a board from their input: the input cut
// into the board's files, a private directory to hold them, and writing
// them there.
#ifndef FUZZ_BOARD_INPUT_H_
#define FUZZ_BOARD_INPUT_H_

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_board {

inline constexpr std::string_view kSeparator = "@@NEXT@@";

// |input| cut at kSeparator into |count| parts: missing parts are empty,
// and the last one keeps whatever follows.
inline std::vector<std::string> SplitParts(std::string_view input, size_t count) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < count) {
    size_t at = input.find(kSeparator);
    if (at == std::string_view::npos) break;
    parts.emplace_back(input.substr(0, at));
    input.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(input);
  parts.resize(count);
  return parts;
}

// A directory of the process's own, made at the first call, on tmpfs when
// there is one (the programs force their outputs to disk); |name| begins
// its name.
inline const std::filesystem::path& PrivateDirectory(const char* name) {
  static const std::filesystem::path directory = [name] {
    std::string pattern =
        std::string(std::filesystem::exists("/dev/shm") ? "/dev/shm/" : "/tmp/") + name + "_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  return directory;
}

// Empties |directory| and writes each part into it as the file named by
// |names| at the same index.
inline void WriteParts(const std::filesystem::path& directory,
                       const std::vector<std::string>& parts, const char* const* names) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    std::ofstream out(directory / names[i], std::ios::binary);
    out << parts[i];
  }
}

}  // namespace fuzz_board

#endif  // FUZZ_BOARD_INPUT_H_

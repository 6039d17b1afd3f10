#include "vortain/compress.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/console.h"
#include "common/file_layer.h"
#include "common/text.h"
#include "vortain/child_process.h"

namespace {

constexpr const char* kArchiver = "PKZIP.EXE";

// DOS separates a file name from its directory with "\" or ":"; a native
// host path given in the configuration uses "/", which must not end up in
// the archive's name.
bool EndsDirectory(unsigned char c) { return c == '\\' || c == ':' || c == '/'; }

// The archiver is started by its full path, so that what runs does not
// depend on how the child resolves a relative name.
std::string FullPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

}  // namespace

std::string FindArchiver(std::string_view search_path) {
  if (IsExistingFile(kArchiver)) return FullPath(kArchiver);
  size_t start = 0;
  while (start <= search_path.size()) {
    size_t end = search_path.find(':', start);
    if (end == std::string_view::npos) end = search_path.size();
    std::string directory(search_path.substr(start, end - start));
    start = end + 1;
    // An empty entry names the current directory, which has been searched.
    if (directory.empty()) continue;
    if (directory.back() != '/') directory += '/';
    std::string candidate = directory + kArchiver;
    if (IsExistingFile(candidate)) return FullPath(candidate);
  }
  return std::string();
}

ShortString ArchiveName(const ShortString& output_path) {
  ShortString path = output_path.Copy(1, 79);
  int last = path.length();
  while (last > 0 && !EndsDirectory(path.At(last))) --last;
  ShortString name = path.Copy(last + 1, ShortString::kMaxLength);
  // The extension begins at the first ".": a DOS name has only one.
  int dot = name.Pos(".");
  if (dot != 0) name.Truncate(dot - 1);
  name.Truncate(8);
  return name;
}

ShortString BuildCommandTail(const ShortString& compress_dir, const ShortString& output_path) {
  ShortString tail = " -aex ";
  tail += compress_dir;
  tail += ArchiveName(output_path);
  tail += ' ';
  tail += TrimRight(TrimLeft(output_path));
  return tail;
}

std::vector<std::string> ArchiverArguments(const ShortString& tail) {
  std::vector<std::string> arguments;
  int count = WordCount(tail, ' ');
  for (int i = 1; i <= count; ++i) {
    ShortString word = ExtractWord(tail, i, ' ');
    arguments.push_back(word.Is(1, '-') ? word.str() : HostPath(word));
  }
  return arguments;
}

int RunArchiver(const std::string& archiver, const ShortString& tail) {
  // The child writes to the same stream: what is pending must come first.
  console::Flush();
  return RunChildProgram(archiver, ArchiverArguments(tail));
}

void CompressList(const ListSettings& settings) {
  if (!settings.compress_on) return;
  const char* search_path = std::getenv("PATH");
  std::string archiver = FindArchiver(search_path != nullptr ? search_path : "");
  if (archiver.empty()) {
    console::WriteLine("PKZIP.EXE not found on Path!");
    return;
  }
  console::WriteLine("Compressing list using PkZip...");
  int result = RunArchiver(archiver, BuildCommandTail(settings.compress_path, settings.output_path));
  if (result == 0) {
    console::WriteLine("Successfully compressed output master file List");
  } else {
    console::WriteLine("Dos error #" + LongToStr(result) + " while executing PKZIP.EXE!");
  }
}

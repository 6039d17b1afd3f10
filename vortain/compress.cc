#include "vortain/compress.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/files/file_layer.h"
#include "common/run/console.h"
#include "common/text/text.h"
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

ChildOutcome RunArchiver(const std::string& archiver, const ShortString& tail) {
  // The child writes to the same stream: what is pending must come first.
  console::Flush();
  return RunChildProgram(archiver, ArchiverArguments(tail));
}

bool CompressList(const ListSettings& settings) {
  if (!settings.compress_on) return true;
  // An empty OUTPUT sent the list to standard output: there is no file to
  // pack, and an archiver given none would fail or pack something else.
  if (settings.output_path.empty()) {
    console::WriteLine("The list went to standard output: nothing to compress");
    return false;
  }
  const char* search_path = std::getenv("PATH");
  std::string archiver = FindArchiver(search_path != nullptr ? search_path : "");
  if (archiver.empty()) {
    console::WriteLine("PKZIP.EXE not found on Path!");
    return false;
  }
  console::WriteLine("Compressing list using PkZip...");
  ChildOutcome outcome =
      RunArchiver(archiver, BuildCommandTail(settings.compress_path, settings.output_path));
  if (outcome.start_error != 0) {
    console::WriteLine("Dos error #" + LongToStr(outcome.start_error) +
                       " while executing PKZIP.EXE!");
    return false;
  }
  // The archiver's exit code is the only word on whether the archive was
  // written: a full disk or a missing zip behind it shows only there.
  if (outcome.exit_code != 0) {
    console::WriteLine("PKZIP.EXE failed with error level " + LongToStr(outcome.exit_code));
    return false;
  }
  console::WriteLine("Successfully compressed output master file List");
  return true;
}

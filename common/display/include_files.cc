#include "common/display/include_files.h"

#include <filesystem>
#include <system_error>

#include "common/files/file_layer.h"

namespace display {

namespace {

// |host_path| made absolute, with its links, "." and ".." resolved as far
// as it exists (the rest is taken as written); empty when it cannot be.
std::string Resolved(const std::string& host_path) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(host_path, error);
  return error ? std::string() : path.string();
}

// True when |path| is |folder| or lies below it; both are resolved.
bool IsBelow(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0) return false;
  return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

FileIncludeOpener::FileIncludeOpener() {
  for (const std::string& folder : MappedDriveFolders()) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    if (!error) drive_folders_.push_back(resolved.string());
  }
}

void FileIncludeOpener::SetDisplayFile(std::string_view dos_path) {
  file_folder_.clear();
  if (dos_path.empty()) return;
  // The file itself is resolved first: /dev/stdin names the file that
  // standard input reads, and a link names its target.
  std::error_code error;
  std::filesystem::path file = std::filesystem::canonical(HostPath(dos_path), error);
  if (!error) file_folder_ = file.parent_path().string();
}

bool FileIncludeOpener::Allowed(const std::string& resolved) const {
  if (IsBelow(resolved, file_folder_)) return true;
  for (const std::string& folder : drive_folders_) {
    if (IsBelow(resolved, folder)) return true;
  }
  return false;
}

std::unique_ptr<ByteSource> FileIncludeOpener::Open(std::string_view path,
                                                    FileIdentity* identity, std::string* error) {
  if (std::string advice = UnmappedDriveAdvice(path); !advice.empty()) {
    *error = advice;
    return nullptr;
  }
  const std::string resolved = Resolved(HostPath(path));
  if (resolved.empty() || !Allowed(resolved)) {
    *error = "outside the mapped drives and the file's folder";
    return nullptr;
  }
  int dos_error = 0;
  FileHandle file = OpenHostFileForReading(resolved, &dos_error);
  if (!file.valid()) {
    *error = DosErrorText(dos_error);
    return nullptr;
  }
  file.Identify(identity);
  return std::make_unique<FileSource>(std::move(file));
}

}  // namespace display

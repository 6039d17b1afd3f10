// The file layer: every file that a program opens, creates, renames or
// deletes goes through here.
//
// PCBoard stores DOS paths ("C:\PCB\MAIN\DIR1").  The path text stays as
// written in messages and derived names; only when a file is touched is it
// turned into a host path:
//   - "X:" at the start names drive X, whose host directory is the value of
//     the environment variable PCB_DRIVE_X; without that variable the "X:"
//     stays and names a folder that does not exist;
//   - every "\" becomes "/";
//   - DOS names are case-blind: a component that does not exist with the
//     exact letters is looked up ignoring ASCII letter case (the first match
//     in byte order wins), so a created or renamed file replaces an existing
//     file whose name differs only in case.
// Failures are reported as DOS error numbers (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied).
#ifndef COMMON_FILES_FILE_LAYER_H_
#define COMMON_FILES_FILE_LAYER_H_

#include <functional>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Whether reading a file or listing a folder may move its access time.
// With kKeep the file layer asks the system not to (O_NOATIME).  The system
// allows that for what the user owns, and for everything to a user with
// CAP_FOWNER (root); for the rest the read goes on as a plain one, and the
// access time moves as the mount options say (relatime: at most once a
// day, or after a change).
enum class AccessTime { kMayMove, kKeep };

// The host path that |dos_path| names (existing components resolved
// case-blind; the folders searched for a case-blind match are listed with
// |access_time|).  An empty text gives an empty path.
std::string HostPath(std::string_view dos_path, AccessTime access_time = AccessTime::kMayMove);

// True when |path| starts with a drive letter and ":".
bool HasDrive(std::string_view path);
// The variable that maps drive |letter| ("PCB_DRIVE_C" for 'c').
std::string DriveVariable(char letter);
// For a path that starts with a drive ("D:") whose variable is not set,
// what to do, for messages: "drive D: is not mapped (PCB_DRIVE_D is not
// set)";
// empty for every other path.
std::string UnmappedDriveAdvice(std::string_view dos_path);
// The host folders of the mapped drives, as their variables give them.
std::vector<std::string> MappedDriveFolders();

// The folder part of a host path: "." for a bare name, "/" for a file in
// the root.
std::string HostFolderOf(const std::string& host_path);

// The DOS error number for a failed POSIX call's errno.
int DosErrorFromErrno(int posix_errno);
// What a DOS error number of the file layer means, in words ("file not
// found"), for the messages of the programs that name errors in words.
std::string DosErrorText(int dos_error);
// The same for a call on |host_path|: a missing file is "path not found"
// when its folder is missing too.
int DosErrorForPath(int posix_errno, const std::string& host_path);

// Where a file or folder lives on the host: two paths name the same one
// exactly when their identities are equal.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file descriptor that closes itself.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // The identity of the file open, the very file that is read; false when
  // it cannot be had.
  bool Identify(FileIdentity* identity) const;
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the descriptor; false when close() fails.
  bool Close();

 private:
  int fd_ = -1;
};

// Opens an existing regular file for reading.  A directory, a FIFO or a
// device is refused (access denied), so that reading can never hang.
FileHandle OpenForReading(std::string_view dos_path, int* dos_error,
                          AccessTime access_time = AccessTime::kMayMove);
// The same for a path already turned into a host path.
FileHandle OpenHostFileForReading(const std::string& host_path, int* dos_error,
                                  AccessTime access_time = AccessTime::kMayMove);
// Opens a file to be read once from start to end, as a stream: a regular
// file, a FIFO (waiting for a writer, as any reader of a pipe does) or a
// character device.  A directory or anything else is refused (access
// denied).
FileHandle OpenStreamForReading(std::string_view dos_path, int* dos_error);
// Calls |visit| with the name of each entry of the host folder |host_folder|
// ("." and ".." left out) and a descriptor of the folder, until it returns
// false.  False and the DOS error when the folder cannot be read.
bool VisitFolder(const std::string& host_folder, int* dos_error, AccessTime access_time,
                 const std::function<bool(const char* name, int folder_fd)>& visit);
// Creates the file, or empties an existing one, for writing.  A FIFO that
// no process reads is refused (access denied) rather than waited on.  A
// file made here by a run as root belongs to its folder's owner
// (GiveNewFileToFolderOwner); an existing one keeps its owner.
FileHandle CreateForWriting(std::string_view dos_path, int* dos_error);
// The same for a path already turned into a host path.
FileHandle CreateHostFileForWriting(const std::string& host_path, int* dos_error);
bool EraseFile(std::string_view dos_path, int* dos_error);
// True when |host_path| names an existing file that is not a directory.
bool IsExistingFile(const std::string& host_path);
// Forces the folder |host_folder| to stable storage, so that a file just
// created or renamed into it survives a crash under its new name.  A file
// system that cannot sync a folder counts as done.  False and the DOS
// error on failure.
bool SyncFolder(const std::string& host_folder, int* dos_error);
// When the run is root: gives the file at |fd|, which the run has just
// made in |host_folder|, to the folder's owner and group.  A board's files
// belong to the board's user, and a run as root must not leave a file that
// a later run as that user cannot replace.  Otherwise, or when that fails,
// the file stays the run's own.
void GiveNewFileToFolderOwner(int fd, const std::string& host_folder);
// Writes all of |bytes| to |fd|; false on failure.
bool WriteAllBytes(int fd, std::string_view bytes);

#endif  // COMMON_FILES_FILE_LAYER_H_

#include "halbrix/rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "common/board/line_tests.h"
#include "common/files/file_layer.h"
#include "common/files/file_lease.h"
#include "common/files/folder_listing.h"
#include "common/files/text_output.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "common/text/wrap.h"
#include "halbrix/names.h"

namespace {

constexpr char kEndOfText = 0x1A;
// A file that is replaced or shortened this many times in a row while it
// is read is left alone for tonight.
constexpr int kMaxRestarts = 8;
// How far back from its end a growing file is searched for its last line
// end; a longer last line is taken as complete.
constexpr uint64_t kTailSearch = 64 * 1024;
// After the rename, how long a program that opened the old version just
// before it may go on writing to it before its lines are carried over
// anyway (and later ones are lost), and how long, of that, the programs
// that open the new version wait for them.  PCBoard opens a DIR file,
// appends and closes it within microseconds.
constexpr std::chrono::seconds kWriterWait(3);
constexpr std::chrono::seconds kOpenersWait(1);

bool g_no_lease_told = false;

// A new-files list (OLDDAYS) has no place in a directory heading: the run
// is refused, quietly and with exit code 0, so the nightly batch goes on.
// The work file that the refusal has always left beside the directory
// file, holding the reference line, is left as before.
[[noreturn]] void RefuseNewFilesList(const DirectoryRewrite& rewrite) {
  ShortString temporary = TemporaryFileName(rewrite.path);
  TextOutput leftover;
  if (!leftover.Create(temporary)) FatalError("Can't rewrite temporary file " + temporary);
  leftover.WriteLine("%" + HeadingFileName(rewrite.path));
  console::ClearScreen();
  console::SetTextColor(10);
  console::WriteLine("This cfg file reproduces a newfiles list or Header has been set to 0");
  console::WriteLine("This cfg is therefore being skipped");
  if (rewrite.kind == DirectoryKind::kPublicUpload) console::SetTextColor(7);
  StopRun(0);
}

// The line reader hands back a lone 0x1A when a line holds nothing before
// the end of the data or an end-of-text mark.  It is no line of the file:
// written into the new file it would end the data there for every reader,
// PCBoard included, and hide all the lines behind it.
bool IsEndOfDataMark(const ShortString& line) {
  return line.length() == 1 && line[0] == static_cast<unsigned char>(kEndOfText);
}

// A reference line of an earlier run: "%" and a path that holds ".HEA".
bool IsReferenceLine(const ShortString& line) {
  return line.Is(1, '%') && line.Contains(".HEA");
}

// Copies the lines of the source up to its read limit through |write|,
// under the rules of the new version, and counts the entries.
template <typename WriteLine>
void CopyLines(DirectoryRewrite& rewrite, const HeadingSettings& settings, WriteLine&& write) {
  TextInput& source = rewrite.source;
  ShortString line;
  while (!source.AtEndOfText()) {
    source.ReadTextLine(line);
    if (IsEndOfDataMark(line) || IsReferenceLine(line)) continue;
    if (settings.fix_entries) line = RepairEntryLine(line);
    write(line);
    if (IsEntryLine(line)) {
      rewrite.totals.entries = Wrap32(int64_t{rewrite.totals.entries} + 1);
      rewrite.totals.bytes += EntrySize(line);
    }
  }
}

// The size of the file as read now.
uint64_t SourceSize(const TextInput& source) {
  struct stat info;
  if (::fstat(source.fd(), &info) != 0) RuntimeError(kDiskReadError);
  return static_cast<uint64_t>(info.st_size);
}

// True when the directory file is no longer the file being read, or has
// lost bytes that were read: what was read no longer stands.
bool ChangedUnderfoot(const DirectoryRewrite& rewrite, uint64_t size) {
  FileIdentity read, now;
  if (!rewrite.source.Identify(&read) ||
      IdentifyFile(HostPath(rewrite.path), &now) == FileKind::kMissing) {
    return true;
  }
  return !(read == now) || size < rewrite.source.Offset();
}

// The length of the file up to and including its last LF.  A line behind
// it may be half written by an appending program; it is read only once the
// file has stopped growing.
uint64_t CompleteLinesLength(int fd, uint64_t size) {
  char block[4096];
  uint64_t end = size;
  while (end > 0 && size - end < kTailSearch) {
    size_t n = end < sizeof block ? static_cast<size_t>(end) : sizeof block;
    if (::pread(fd, block, n, static_cast<off_t>(end - n)) != static_cast<ssize_t>(n)) {
      RuntimeError(kDiskReadError);
    }
    for (size_t i = n; i > 0; --i) {
      if (block[i - 1] == '\n') return end - n + i;
    }
    end -= n;
  }
  return end == 0 ? 0 : size;
}

// Reads the complete lines of the source from where its reading stands,
// as long as the file grows.  False when the directory file was replaced or
// shortened meanwhile (only while the name is still the old version's,
// |watch_name|).  |size| is the file's size when it was last looked at.
template <typename WriteLine>
bool ReadCompleteLines(DirectoryRewrite& rewrite, const HeadingSettings& settings, bool watch_name,
                       uint64_t& size, WriteLine&& write) {
  for (;;) {
    size = SourceSize(rewrite.source);
    if (watch_name && ChangedUnderfoot(rewrite, size)) return false;
    uint64_t complete = CompleteLinesLength(rewrite.source.fd(), size);
    if (complete <= rewrite.source.Offset()) return true;
    rewrite.source.SetReadLimit(complete);
    CopyLines(rewrite, settings, write);
    if (rewrite.source.AtEndMark()) return true;  // nothing after it counts
  }
}

// Reads the rest of the source: a last line without its line end.  It is
// read only when it is complete as it stands: when |settled|, or when no
// program holds the file open for writing (a lease then holds off new
// writers while it is read; where leases are refused, it is read now that
// the file has stopped growing).  Otherwise it is being written, and is
// left for a later reading.  |size| is the file's size as last looked at.
template <typename WriteLine>
void ReadLastLine(DirectoryRewrite& rewrite, const HeadingSettings& settings, uint64_t size,
                  bool settled, WriteLine&& write) {
  if (size <= rewrite.source.Offset() || rewrite.source.AtEndMark()) return;
  FileLease no_writers;
  if (!settled) {
    const FileLease::Outcome outcome = no_writers.TakeRead(rewrite.source.fd());
    if (outcome == FileLease::Outcome::kBusy) return;
    // Bytes added before the lease was granted are all written whole.
    if (outcome == FileLease::Outcome::kGranted) size = SourceSize(rewrite.source);
  }
  rewrite.source.SetReadLimit(size);
  CopyLines(rewrite, settings, write);
}

// One reading of the directory file into a new version; false when the
// file was replaced or shortened meanwhile.
bool CopyOnce(DirectoryRewrite& rewrite, const HeadingSettings& settings) {
  rewrite.copy.Abandon();
  rewrite.totals = DirectoryTotals();
  if (!rewrite.source.Open(rewrite.path)) FatalError("Can't read directory file " + rewrite.naming);
  if (settings.days_old != 0) RefuseNewFilesList(rewrite);
  TextOutput copy;
  // The file is written only through its new version; the name that a
  // failure shows is the one sysops know from the logs.
  if (!copy.Replace(rewrite.path, nullptr, FileReplacement::Use::kRewrite)) {
    FatalError("Can't rewrite temporary file " + TemporaryFileName(rewrite.path));
  }
  copy.WriteLine("%" + HeadingFileName(rewrite.path));
  // Kept byte for byte, NULs included: this is the board's own file.
  auto write = [&copy](const ShortString& line) {
    copy.WriteBytes(line);
    copy.EndLine();
  };
  // Nothing is read beyond the limits.
  rewrite.source.SetReadLimit(0);
  uint64_t size = 0;
  if (!ReadCompleteLines(rewrite, settings, true, size, write)) return false;
  ReadLastLine(rewrite, settings, size, false, write);
  rewrite.copy = copy.Finish();
  return true;
}

// The lines appended to the file since it was read, as the new version
// holds them; empty when nothing was appended or the data had ended at a
// 0x1A (the reader then reads nothing more).  A last line without its line
// end is included as ReadLastLine says.
std::string AppendedLines(DirectoryRewrite& rewrite, const HeadingSettings& settings,
                          bool settled) {
  std::string bytes;
  auto write = [&bytes](const ShortString& line) {
    bytes.append(line.view());
    bytes += "\r\n";
  };
  uint64_t size = 0;
  ReadCompleteLines(rewrite, settings, false, size, write);
  ReadLastLine(rewrite, settings, size, settled, write);
  return bytes;
}

void Append(DirectoryRewrite& rewrite, const std::string& bytes) {
  int error = 0;
  if (!bytes.empty() && !rewrite.copy.Append(bytes, &error)) RuntimeError(error);
}

void TellNoLease(const DirectoryRewrite& rewrite) {
  if (g_no_lease_told) return;
  g_no_lease_told = true;
  console::WriteLine("Can't take a lease on " + std::string(rewrite.naming.view()) +
                     ", so an upload added to a DIR file just as it is replaced may be lost");
}

// Right after the rename: a program that opened the old version by name
// before it may still be adding a line to it.  Waits until no program holds
// the old version open for writing (none can open it by name any more),
// then carries over what was added.  |openers| holds back the programs that
// open the new version meanwhile, so that their lines come after these.
void CarryOverLastLines(DirectoryRewrite& rewrite, const HeadingSettings& settings,
                        FileLease& openers) {
  FileLease writers;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::microseconds pause(50);
  for (;;) {
    const FileLease::Outcome outcome = writers.TakeRead(rewrite.source.fd());
    if (outcome == FileLease::Outcome::kGranted) break;
    if (outcome == FileLease::Outcome::kRefused) {
      TellNoLease(rewrite);
      break;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited >= kOpenersWait) openers.Release();
    if (waited >= kWriterWait) {
      console::WriteLine(std::string(rewrite.naming.view()) + " is still open for writing " +
                         std::to_string(kWriterWait.count()) +
                         " seconds after it was replaced: lines added to its old version from"
                         " now on are lost");
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(10));
  }
  Append(rewrite, AppendedLines(rewrite, settings, true));
}

}  // namespace

ShortString RepairEntryLine(const ShortString& line) {
  ShortString result = line;
  // An entry line of exactly 33 columns carries a name, a size and a date
  // but no description; PCBoard wants one.
  if (result.length() == 33 && IsDigit(result.At(24))) {
    result += "*** No Description Available ***";
  }
  if (IsEntryLine(result)) {
    for (int column = 1; column <= 12; ++column) {
      result.Set(column, UpperChar(static_cast<char>(result.At(column))));
    }
    result.Truncate(79);
  }
  return result;
}

bool CopyDirectoryFile(DirectoryRewrite& rewrite, const HeadingSettings& settings) {
  for (int attempt = 0; attempt <= kMaxRestarts; ++attempt) {
    if (CopyOnce(rewrite, settings)) return true;
  }
  rewrite.copy.Abandon();
  return false;
}

bool InstallDirectoryFile(DirectoryRewrite& rewrite, const HeadingSettings& settings) {
  int error = 0;
  // Right before the rename: a file replaced or shortened since it was read
  // is read again; lines appended to it are added to the new version.
  for (int attempt = 0;; ++attempt) {
    uint64_t size = SourceSize(rewrite.source);
    if (!ChangedUnderfoot(rewrite, size)) {
      Append(rewrite, AppendedLines(rewrite, settings, false));
      break;
    }
    if (attempt == kMaxRestarts || !CopyDirectoryFile(rewrite, settings)) return false;
    if (!rewrite.copy.Sync(&error)) RuntimeError(error);
  }
  // Without this hold the lines would all be kept still, but a line written
  // to the old version at the moment of the rename could land below lines
  // added to the new one after it.
  FileLease openers;
  openers.TakeWrite(rewrite.copy.fd());
  if (!rewrite.copy.Install(&error)) {
    FatalError("Can't rename new directory file " + rewrite.naming);
  }
  CarryOverLastLines(rewrite, settings, openers);
  openers.Release();
  if (!rewrite.source.Close()) FatalError("Can't close directory file " + rewrite.naming);
  return true;
}

void ForgetLeaseNoticeForTesting() { g_no_lease_told = false; }

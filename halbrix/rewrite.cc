#include "halbrix/rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/console.h"
#include "common/file_layer.h"
#include "common/line_tests.h"
#include "common/run_end.h"
#include "common/text.h"
#include "common/text_input.h"
#include "common/text_output.h"
#include "common/wrap.h"
#include "halbrix/names.h"

namespace {

constexpr char kEndOfText = 0x1A;

// A new-files list (OLDDAYS) has no place in a directory heading: the run
// is refused, quietly and with exit code 0, so the nightly batch goes on.
[[noreturn]] void RefuseNewFilesList(DirectoryKind kind) {
  console::ClearScreen();
  console::SetTextColor(10);
  console::WriteLine("This cfg file reproduces a newfiles list or Header has been set to 0");
  console::WriteLine("This cfg is therefore being skipped");
  if (kind == DirectoryKind::kPublicUpload) console::SetTextColor(7);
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

// The new file takes the place of the old one, so it keeps the old one's
// owner and permissions: PCBoard must still be able to add uploads to it
// when the nightly job runs as another user.  Best effort: a file system
// that refuses changes nothing else.
void KeepOwnerAndMode(const ShortString& from, const ShortString& to) {
  std::string old_host = HostPath(from);
  std::string new_host = HostPath(to);
  struct stat info;
  if (old_host.empty() || new_host.empty() || ::stat(old_host.c_str(), &info) != 0) return;
  if (::chown(new_host.c_str(), info.st_uid, info.st_gid) != 0) {
    // Not permitted for an ordinary user; the mode is still copied.
  }
  ::chmod(new_host.c_str(), info.st_mode & 07777);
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

void ReplaceDirectoryFile(const ShortString& temporary, const ShortString& path,
                          const ShortString& naming) {
  KeepOwnerAndMode(path, temporary);
  // rename() replaces the old file in one step: a reader sees either the
  // old file or the new one, never a gap.  If it fails the old file is
  // untouched and the complete new version stays under its temporary name.
  int error = 0;
  if (!RenameFile(temporary, path, &error)) FatalError("Can't rename new directory file " + naming);
  // The rename itself is only durable once the directory is on disk.  The
  // directory is synced now, for each file, and not once at the end of the
  // conference: from this moment PCBoard may append uploads to the new
  // file, and until the rename is durable a crash can bring back the old
  // file and lose them.  One sync per file keeps that window to
  // milliseconds; one per conference would stretch it over the whole walk.
  if (!SyncDirectoryOf(path, &error)) RuntimeError(error);
}

DirectoryTotals RewriteDirectoryFile(const ShortString& path, const ShortString& naming,
                                     const HeadingSettings& settings, DirectoryKind kind) {
  TextInput directory;
  if (!directory.Open(path)) FatalError("Can't read directory file " + naming);
  ShortString temporary = TemporaryFileName(path);
  TextOutput copy;
  if (!copy.Create(temporary)) FatalError("Can't rewrite temporary file " + temporary);
  copy.WriteLine("%" + HeadingFileName(path));
  // A refused run leaves this temporary file behind, as it always has; the
  // directory file itself is not touched.
  if (settings.days_old != 0) RefuseNewFilesList(kind);

  DirectoryTotals totals;
  ShortString line;
  while (!directory.AtEndOfText()) {
    directory.ReadTextLine(line);
    if (IsEndOfDataMark(line) || IsReferenceLine(line)) continue;
    if (settings.fix_entries) line = RepairEntryLine(line);
    // Kept byte for byte, NULs included: this is the board's own file.
    copy.WriteBytes(line);
    copy.EndLine();
    if (IsEntryLine(line)) {
      totals.entries = Wrap32(int64_t{totals.entries} + 1);
      totals.bytes += EntrySize(line);
    }
  }
  if (!directory.Close()) FatalError("Can't close directory file " + naming);
  // On disk before it replaces the old file, so that a crash right after
  // the rename cannot leave an empty or partial directory file.
  copy.Sync();
  if (!copy.Close()) FatalError("Can't write temporary file " + temporary);
  ReplaceDirectoryFile(temporary, path, naming);
  return totals;
}

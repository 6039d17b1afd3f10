// Rewriting a directory file so that its first line makes PCBoard show the
// directory's heading file ("%" and the heading file's path).
//
// The directory file belongs to the board: callers read it all day, and
// PCBoard appends upload lines to it at any moment, from any node.  At no
// moment may it be missing or partly written, and no appended line may be
// lost.  Its new version is written beside it (common/files/file_replacement.h)
// and put in its place in one step.  Whatever is appended to the file while
// it is read, before the rename and once more after it, is carried into the
// new version through the same line rules, as if it had been there from
// the start.  After the rename the program waits (a few seconds at most)
// until no other program holds the old version open for writing, so that a
// line added to it at the moment of the rename is carried over too; leases
// (common/files/file_lease.h) tell when.  A file that is replaced or
// shortened meanwhile is read again from its start.
#ifndef HALBRIX_REWRITE_H_
#define HALBRIX_REWRITE_H_

#include <cstdint>

#include "common/files/file_replacement.h"
#include "common/files/text_input.h"
#include "common/text/short_string.h"
#include "halbrix/config.h"

// The entries of the directory file just rewritten and their size in bytes.
struct DirectoryTotals {
  int32_t entries = 0;
  int64_t bytes = 0;  // 64-bit: a directory may hold more than 2 GB
};

// Where the directory file comes from: only the public upload directory sets
// the console colour back when the run is refused.
enum class DirectoryKind { kListed, kPublicUpload };

// One directory file on its way to its new version.
struct DirectoryRewrite {
  DirectoryRewrite(const ShortString& dir_path, const ShortString& naming_text, DirectoryKind k)
      : path(dir_path), naming(naming_text), kind(k) {}

  ShortString path;    // DOS text
  ShortString naming;  // names the file in messages
  DirectoryKind kind;
  // The file as read; it stays open so that what is appended to it later
  // can be carried over.
  TextInput source;
  FileReplacement copy;  // the new version
  DirectoryTotals totals;
};

// Writes the new version of the directory file, not yet synced nor in
// place.  False when the file kept being replaced or shortened while it was
// read: it is then left as it is.  Every failure ends the run; a
// configuration that describes a new-files list (OLDDAYS other than 0) is
// refused here and ends the run with exit code 0.
bool CopyDirectoryFile(DirectoryRewrite& rewrite, const HeadingSettings& settings);

// Puts the synced new version in place of the directory file, carrying
// over what was appended to the old one, and returns false (the file left
// as it is) when it kept changing.  A failed rename is a fatal error that
// leaves the old file whole.  Where no lease is to be had, the console
// says so once per run, and the lines are carried over as they stand right
// after the rename.
bool InstallDirectoryFile(DirectoryRewrite& rewrite, const HeadingSettings& settings);

// For tests: the next refused lease is told on the console again, as in a
// new run.
void ForgetLeaseNoticeForTesting();

// An entry written without a description gets a placeholder, and an entry's
// file name is upper-cased and the line cut to 79 columns.  Other lines are
// returned as they are.
ShortString RepairEntryLine(const ShortString& line);

#endif  // HALBRIX_REWRITE_H_

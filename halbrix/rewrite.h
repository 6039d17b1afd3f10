// Rewriting a directory file so that its first line makes PCBoard show the
// directory's heading file ("%" and the heading file's path).
//
// The directory file belongs to the board and is read by callers all day:
// at no moment may it be missing or partly written.  The new version is
// written beside it, forced to disk, and renamed over it in one atomic step.
#ifndef HALBRIX_REWRITE_H_
#define HALBRIX_REWRITE_H_

#include <cstdint>

#include "common/short_string.h"
#include "halbrix/config.h"

// The entries of the directory file just rewritten and their size in bytes.
struct DirectoryTotals {
  int32_t entries = 0;
  int64_t bytes = 0;  // 64-bit: a directory may hold more than 2 GB
};

// Where the directory file comes from: only the public upload directory sets
// the console colour back when the run is refused.
enum class DirectoryKind { kListed, kPublicUpload };

// Rewrites the directory file at |path| (DOS text) and returns its totals.
// |naming| names the file in messages.  Every failure ends the run; a
// configuration that describes a new-files list (OLDDAYS other than 0) is
// refused here and ends the run with exit code 0.
DirectoryTotals RewriteDirectoryFile(const ShortString& path, const ShortString& naming,
                                     const HeadingSettings& settings, DirectoryKind kind);

// An entry written without a description gets a placeholder, and an entry's
// file name is upper-cased and the line cut to 79 columns.  Other lines are
// returned as they are.
ShortString RepairEntryLine(const ShortString& line);

// Puts the finished |temporary| file in place of the directory file |path|
// in one atomic step; the old file stays whole when that fails.
void ReplaceDirectoryFile(const ShortString& temporary, const ShortString& path,
                          const ShortString& naming);

#endif  // HALBRIX_REWRITE_H_

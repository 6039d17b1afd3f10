// The names of the files that belong to a directory file: its temporary
// copy and its heading file, both beside it in its own directory.
//
// Names are made from the DOS path text as stored, and stay DOS text (the
// reference line shows them to PCBoard); only opening a file maps it to the
// host.
#ifndef HALBRIX_NAMES_H_
#define HALBRIX_NAMES_H_

#include "common/text/short_string.h"

// C:\PCB\FILES.DIR gives C:\PCB\FILES.TMP; C:\PCB\DIR7 gives C:\PCB\DIR7.TMP.
ShortString TemporaryFileName(const ShortString& dir_path);
// C:\PCB\FILES.DIR gives C:\PCB\FILES.HEA; C:\PCB\DIR7 gives C:\PCB\DIR7.HEA.
ShortString HeadingFileName(const ShortString& dir_path);
// True when the directory file would be its own temporary file or its own
// heading file (extension .TMP or .HEA in any letter case): rewriting it
// would destroy it.
bool ClashesWithWorkFiles(const ShortString& dir_path);

#endif  // HALBRIX_NAMES_H_

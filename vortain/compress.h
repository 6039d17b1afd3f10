// Packing the finished master list into an archive, the last step of a
// cycle.
//
// The archiver is an outside program, PKZIP.EXE, found in the current
// directory or on PATH and given a DOS command tail:
//   " -aex " + COMPRESSPATH directory + list name + " " + list path
// so that the archive is named after the list.  Any program that accepts
// that tail will do; its own messages go to the console.
#ifndef VORTAIN_COMPRESS_H_
#define VORTAIN_COMPRESS_H_

#include <string>
#include <string_view>
#include <vector>

#include "common/text/short_string.h"
#include "vortain/child_process.h"
#include "vortain/settings.h"

// The exit code of a run that left a list unpacked that COMPRESSPATH asked
// to pack; the run still handles every configuration file first.
inline constexpr int kListNotPackedExit = 98;

// Packs the list into the COMPRESSPATH directory when COMPRESSPATH is set.
// Never fatal: every failure is a console line and the cycle goes on.
// Returns false when COMPRESSPATH asked for an archive and none was made
// (no archiver, one that could not be started or that failed, or a list on
// standard output); true when the list was packed or nothing was asked.
bool CompressList(const ListSettings& settings);

// The full host path of PKZIP.EXE: the current directory first, then each
// directory of |search_path| (PATH, entries separated by ":") in order.  The
// first existing file that is not a directory wins; empty when none does.
std::string FindArchiver(std::string_view search_path);

// The archive's name: the file name of the first 79 characters of
// |output_path|, without its extension, at most 8 characters.
ShortString ArchiveName(const ShortString& output_path);

// The tail handed to the archiver.  |compress_dir| ends with "\" (the
// configuration makes sure of it); |output_path| is trimmed of characters of
// code 32 or below at both ends.
ShortString BuildCommandTail(const ShortString& compress_dir, const ShortString& output_path);

// The tail split at blanks into the archiver's arguments, each argument that
// is not an option ("-...") turned into the host path it names.
std::vector<std::string> ArchiverArguments(const ShortString& tail);

// Runs the archiver at |archiver| with |tail| and waits for it.
ChildOutcome RunArchiver(const std::string& archiver, const ShortString& tail);

#endif  // VORTAIN_COMPRESS_H_

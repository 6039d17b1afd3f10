// The files of pcbview's command line: opening them (standard input, pipes
// and devices as streams too), the words for what went wrong, and the
// names the outputs show.
#ifndef PCBVIEW_INPUT_FILES_H_
#define PCBVIEW_INPUT_FILES_H_

#include <string>
#include <string_view>

#include "common/files/file_layer.h"

// Standard input, as a file of the command line.
inline constexpr std::string_view kStandardInput = "-";

// Opens the file |name| ("-" is standard input) to be read once through.
// False and what went wrong, in words, in |error| ("file not found", "is a
// folder" ...).
bool OpenInput(const std::string& name, FileHandle* file, std::string* error);

// True when |file| is a regular file (not a pipe or a device).
bool IsRegularFile(const FileHandle& file);

// What a page that may be published shows for |name|: a DOS path as given
// ("C:\PCB\GEN\BLT1"), otherwise the file's own name, never the host
// folders above it; "standard input" for "-".
std::string PublicName(std::string_view name);

// What the text outputs show for |name|: as given; "standard input" for
// "-".
std::string GivenName(std::string_view name);

// The message "pcbview: NAME: WHAT" on standard error.
void Complain(std::string_view name, std::string_view what);

// A failed write's host errno in words ("no space left on device"); "disk
// write error" when it is not known.
std::string WriteErrorText(int cause);

#endif  // PCBVIEW_INPUT_FILES_H_

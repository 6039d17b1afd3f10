// pcbview's command line.
#ifndef PCBVIEW_OPTIONS_H_
#define PCBVIEW_OPTIONS_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pcbview/terminal.h"
#include "pcbview/versions.h"

enum class OutputKind { kTerminal, kText, kHtml, kPng, kInfo };

struct Options {
  std::optional<OutputKind> kind;  // none given: the terminal on a terminal, else text
  ColourDepth colours = ColourDepth::k24;
  bool pages = false;
  bool raw_macros = false;
  bool clear = false;   // --ansi: @CLS@ clears the terminal
  bool strict = false;  // an include not shown in full makes the exit status 1
  std::vector<std::pair<std::string, std::string>> macros;  // code page 437 values
  std::optional<std::string> out_dir;
  int rows = 500;
  Caller caller;          // --graphics, --security, --language: pick a version
  bool versions = false;  // every version of each file
  std::vector<std::string> files;  // "-" is standard input
  bool help = false;
  bool version = false;
};

// Reads the command line (common/run/tool_options.h).  False and the
// reason in |error| for a usage error; the checks that need the files or
// the standard output are the driver's.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

// The --help text, its lines ended by LF.
extern const char kHelpText[];

#endif  // PCBVIEW_OPTIONS_H_

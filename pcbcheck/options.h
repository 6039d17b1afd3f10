// The command line of pcbcheck, read by the shared reader of the new-style
// tools (common/run/tool_options.h).
//
//   pcbcheck [--json] [--quiet] [--no-disk] [--conf LIST] CNAMES
//
// LIST is written as PROCESS lists are: conference numbers and ranges,
// separated by commas or blanks ("0-5,9").  Unlike PROCESS, a word that is
// not a number or a range is refused, so that a typing error cannot quietly
// check conference 0 instead.
#ifndef PCBCHECK_OPTIONS_H_
#define PCBCHECK_OPTIONS_H_

#include <string>
#include <vector>

#include "common/run/tool_options.h"

struct Options {
  std::string cnames;                    // the path of CNAMES.@@@, as given
  bool json = false;                     // JSON lines instead of the readable report
  bool quiet = false;                    // the totals only
  bool disk = true;                      // look the listed files up on disk
  std::vector<NumberRange> conferences;  // empty: every conference
  bool help = false;
  bool version = false;
  // Read the DIR files in threads ahead of the walk; off only in tests,
  // which compare the two ways.
  bool read_ahead = true;
};

// Reads the arguments into |options|.  False and what is wrong with the
// command line in |error|.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

#endif  // PCBCHECK_OPTIONS_H_

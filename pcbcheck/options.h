// The command line of pcbcheck.
//
//   pcbcheck [--json] [--quiet] [--no-disk] [--conf LIST] CNAMES
//
// LIST is written as PROCESS lists are: conference numbers and ranges,
// separated by commas or blanks ("0-5,9").  Unlike PROCESS, a word that is
// not a number or a range is refused, so that a typing error cannot quietly
// check conference 0 instead.
#ifndef PCBCHECK_OPTIONS_H_
#define PCBCHECK_OPTIONS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ConferenceRange {
  uint16_t first = 0;
  uint16_t last = 0;
};

struct Options {
  std::string cnames;                        // the path of CNAMES.@@@, as given
  bool json = false;                         // JSON lines instead of the readable report
  bool quiet = false;                        // the totals only
  bool disk = true;                          // look the listed files up on disk
  std::vector<ConferenceRange> conferences;  // empty: every conference
  bool help = false;
  bool version = false;
  // Read the DIR files in threads ahead of the walk; off only in tests,
  // which compare the two ways.
  bool read_ahead = true;
};

// Reads the arguments into |options|.  Returns the empty text on success,
// else what is wrong with the command line.
std::string ParseOptions(int argc, const char* const* argv, Options* options);

// Reads a conference list into |ranges| (appending); false when a word of it
// is not a number or a range "low-high" of numbers 0-65535 with low <= high.
bool ParseConferenceList(std::string_view list, std::vector<ConferenceRange>* ranges);

// True when |number| is selected: every number when |ranges| is empty.
bool IsSelected(const std::vector<ConferenceRange>& ranges, uint32_t number);

#endif  // PCBCHECK_OPTIONS_H_

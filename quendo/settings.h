// The state one run of quendo carries: the settings that every
// configuration file adds to, and the totals of the current cycle.
#ifndef QUENDO_SETTINGS_H_
#define QUENDO_SETTINGS_H_

#include <cstdint>

#include "common/text/short_string.h"

// The work file that carries the table rows from the conference walk to
// the bulletin writers; it lives in the current directory for one cycle.
inline constexpr const char* kTotalsWorkFile = "QUENDO.TMP";

// A column colour of the colour bulletin.  It is inserted into the rows
// only while its code holds "@X", so a sysop can switch a colour off in a
// later file by giving a value without one.
struct ColumnColour {
  ShortString code;
  bool active = false;
};

// Filled by every configuration file of the run and never cleared: a later
// file only adds to or overrides what earlier files set.
struct TotalsSettings {
  ShortString colour_path;  // TOTALREPPCB (empty: standard output)
  bool colour_enabled = false;
  ShortString plain_path;  // TOTALREPASCII (empty: standard output)
  bool plain_enabled = false;
  ShortString process_list;  // PROCESS
  bool process_seen = false;
  ShortString cnames_path;  // CNAMES
  bool cnames_seen = false;
  ShortString frame_colour;  // FRAMECOL, written as stored
  ShortString title_colour;  // TITCOL, written as stored
  ColumnColour number_colour;       // NUMREPCOL
  ColumnColour description_colour;  // DESCREPCOL
  ColumnColour size_colour;         // SIZEREPCOL
  ColumnColour files_colour;        // FILEREPCOL
  bool public_uploads = false;      // PUBLICUPLOAD
  bool verbose = false;             // VERBOSEBULLETINS
  ShortString board_name;           // NAME
};

// The files and kilobytes of every conference of one cycle.
struct RunTotals {
  int32_t files = 0;
  int32_t kilobytes = 0;
};

#endif  // QUENDO_SETTINGS_H_

// The settings of a run and the reading of one configuration file.
//
// A configuration file is a list of keyword lines.  The program knows the
// keywords of the master list builder and of the totals builder as well as
// its own, so one file can serve all three programs; most of them only
// consume their line.
#ifndef HALBRIX_CONFIG_H_
#define HALBRIX_CONFIG_H_

#include <cstdint>

#include "common/files/text_input.h"
#include "common/text/short_string.h"

// One record for the whole run: every configuration file adds to it and
// nothing is ever reset, so a later file inherits what an earlier one set.
struct HeadingSettings {
  ShortString board_name;       // NAME
  int16_t days_old = 0;         // OLDDAYS: anything but 0 is a new-files list
  int16_t header_style = 0;     // HDR: 1-9, anything else draws style 1
  ShortString cnames_path;      // CNAMES
  bool cnames_seen = false;
  ShortString process_list;     // PROCESS: one range or a comma list
  bool process_seen = false;
  bool public_uploads = false;  // PUBLICUPLOAD: also head the upload directory
  bool fix_entries = false;     // FIXSIMTEL: repair entry lines while copying
};

// Reads |file| (the standard text reader) to its end into |settings|.
// Nothing in a configuration file is an error: unknown lines are skipped.
void ParseHeadingConfig(TextInput& file, HeadingSettings& settings);

#endif  // HALBRIX_CONFIG_H_

// ListSettings: what one run of the master list builder was told by its
// configuration files.
//
// One record lives for the whole run.  Every configuration file adds to it
// and none clears it, so a later file only overrides the keywords it names,
// and a keyword seen in an earlier file satisfies the checks of a later one.
#ifndef VORTAIN_SETTINGS_H_
#define VORTAIN_SETTINGS_H_

#include <cstdint>

#include "common/text/short_string.h"

// A colour code text of the summary bulletins.  The text is written wherever
// the bulletin names it; |on| (the text holds "@X") decides where the column
// colours are inserted and which heading form is used.
struct ColourSetting {
  ShortString text;
  bool on = false;
};

struct ListSettings {
  ShortString board_name;  // NAME
  ShortString list_title;  // TITLE

  ShortString output_path;  // OUTPUT
  bool output_seen = false;
  int16_t days_old = 0;  // OLDDAYS: 0 lists every file, n > 0 the last n days
  bool days_old_seen = false;
  int16_t conference = 0;  // PROCESS: the block number in CNAMES.@@@
  bool conference_seen = false;
  ShortString cnames_path;  // CNAMES
  bool cnames_seen = false;
  int16_t header_style = 0;  // HDR
  bool header_style_seen = false;

  ShortString incdirs;  // INCDIRS: directory numbers and ranges
  bool incdirs_seen = false;

  ShortString banner_path;  // BANNER
  bool banner_on = false;
  ShortString hotfiles_path;  // HOTFILES
  bool hotfiles_on = false;
  ShortString report_pcb_path;  // REPORTPCB: the colour bulletin
  bool report_pcb_on = false;
  ShortString report_ascii_path;  // REPORTASCII: the plain bulletin
  bool report_ascii_on = false;
  ShortString compress_path;  // COMPRESSPATH, always ending with "\"
  bool compress_on = false;

  ColourSetting frame_colour;        // FRAMECOL
  ColourSetting title_colour;        // TITCOL
  ColourSetting number_colour;       // NUMREPCOL
  ColourSetting description_colour;  // DESCREPCOL
  ColourSetting files_colour;        // FILEREPCOL
  ColourSetting size_colour;         // SIZEREPCOL

  bool short_format = false;   // SHORTFORMAT: entry lines only
  bool mix_case = false;       // MIXCASE
  bool sizes_in_kb = false;    // SIZESINKB
  bool public_upload = false;  // PUBLICUPLOAD

  // OLDDAYS 0 lists every file and marks the new ones; any other value lists
  // only the files of that many days, the number read as unsigned.
  bool NewFilesOnly() const { return days_old != 0; }
  uint16_t NewFileDays() const { return static_cast<uint16_t>(days_old); }
};

// The totals of the list being built, reset for every configuration file.
struct ListTotals {
  int32_t files = 0;
  int32_t kilobytes = 0;  // the sum of each directory's bytes div 1024
};

#endif  // VORTAIN_SETTINGS_H_

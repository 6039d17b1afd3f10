#include "quendo/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/text/text.h"

namespace {

void SetPath(ShortString& path, bool& seen, const ShortString& line, std::string_view keyword) {
  path = KeywordValue(line, keyword);
  seen = true;
}

// The "@X" test is made anew every time, so a later value without a colour
// code turns the column colour off again.
void SetColumnColour(ColumnColour& colour, const ShortString& line, std::string_view keyword) {
  colour.code = KeywordValue(line, keyword);
  colour.active = HasColourCode(colour.code);
}

}  // namespace

void ApplyTotalsConfigLine(const ShortString& raw_line, TotalsSettings& settings) {
  ShortString line = Trim(raw_line);
  if (line.Is(1, ';')) return;
  // Tested in this order; the first keyword the line begins with (in
  // either letter case) takes it.  No separator is needed behind a keyword.
  if (StartsWithKeyword(line, "TOTALREPPCB")) {
    SetPath(settings.colour_path, settings.colour_enabled, line, "TOTALREPPCB");
  } else if (StartsWithKeyword(line, "TOTALREPASCII")) {
    SetPath(settings.plain_path, settings.plain_enabled, line, "TOTALREPASCII");
  } else if (StartsWithKeyword(line, "PROCESS")) {
    SetPath(settings.process_list, settings.process_seen, line, "PROCESS");
  } else if (StartsWithKeyword(line, "CNAMES")) {
    SetPath(settings.cnames_path, settings.cnames_seen, line, "CNAMES");
  } else if (StartsWithKeyword(line, "FRAMECOL")) {
    settings.frame_colour = KeywordValue(line, "FRAMECOL");
  } else if (StartsWithKeyword(line, "TITCOL")) {
    settings.title_colour = KeywordValue(line, "TITCOL");
  } else if (StartsWithKeyword(line, "NUMREPCOL")) {
    SetColumnColour(settings.number_colour, line, "NUMREPCOL");
  } else if (StartsWithKeyword(line, "DESCREPCOL")) {
    SetColumnColour(settings.description_colour, line, "DESCREPCOL");
  } else if (StartsWithKeyword(line, "SIZEREPCOL")) {
    SetColumnColour(settings.size_colour, line, "SIZEREPCOL");
  } else if (StartsWithKeyword(line, "FILEREPCOL")) {
    SetColumnColour(settings.files_colour, line, "FILEREPCOL");
  } else if (StartsWithKeyword(line, "PUBLICUPLOAD")) {
    settings.public_uploads = true;
  } else if (StartsWithKeyword(line, "VERBOSEBULLETINS")) {
    settings.verbose = true;
  } else if (StartsWithKeyword(line, "NAME")) {
    settings.board_name = KeywordValue(line, "NAME");
  }
}

void ParseTotalsConfig(TextInput& config, TotalsSettings& settings) {
  ShortString line;
  while (!config.AtEndOfText()) {
    config.ReadTextLine(line);
    ApplyTotalsConfigLine(line, settings);
  }
}

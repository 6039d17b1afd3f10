/*
 * Turns configuration lines into changes of a TotalsSettings record. ParseTotalsConfig passes each
 * line to ApplyTotalsConfigLine, which drops the lines that ConfigLine rejects and looks up the
 * keyword in kKeywords. Apply then changes one setting, using the text that KeywordValue takes
 * from behind the keyword. Settings that a line does not name keep their earlier values, so a
 * later line or file only overrides the fields it mentions.
 */
#include "quendo/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/text/text.h"

namespace {

enum class Effect {
  kColourBulletin,
  kPlainBulletin,
  kProcess,
  kCnames,
  kFrameColour,
  kTitleColour,
  kNumberColour,
  kDescriptionColour,
  kSizeColour,
  kFilesColour,
  kPublicUploads,
  kVerbose,
  kBoardName,
};

// Tested in this order; the first keyword the line begins with (in either
// letter case) takes it.  No separator is needed behind a keyword.
constexpr Keyword<Effect> kKeywords[] = {
    {"TOTALREPPCB", KeywordTest::kStart, Effect::kColourBulletin},
    {"TOTALREPASCII", KeywordTest::kStart, Effect::kPlainBulletin},
    {"PROCESS", KeywordTest::kStart, Effect::kProcess},
    {"CNAMES", KeywordTest::kStart, Effect::kCnames},
    {"FRAMECOL", KeywordTest::kStart, Effect::kFrameColour},
    {"TITCOL", KeywordTest::kStart, Effect::kTitleColour},
    {"NUMREPCOL", KeywordTest::kStart, Effect::kNumberColour},
    {"DESCREPCOL", KeywordTest::kStart, Effect::kDescriptionColour},
    {"SIZEREPCOL", KeywordTest::kStart, Effect::kSizeColour},
    {"FILEREPCOL", KeywordTest::kStart, Effect::kFilesColour},
    {"PUBLICUPLOAD", KeywordTest::kStart, Effect::kPublicUploads},
    {"VERBOSEBULLETINS", KeywordTest::kStart, Effect::kVerbose},
    {"NAME", KeywordTest::kStart, Effect::kBoardName},
};

// The flag is raised even for an empty value. CheckSettings counts that as given, and the bulletin
// writers send an empty path to the standard output.
void SetPath(ShortString& path, bool& seen, const ShortString& value) {
  path = value;
  seen = true;
}

// The "@X" test is made anew every time, so a later value without a colour
// code turns the column colour off again.
void SetColumnColour(ColumnColour& colour, const ShortString& value) {
  colour.code = value;
  colour.active = HasColourCode(colour.code);
}

void Apply(Effect effect, const ShortString& value, TotalsSettings& s) {
  switch (effect) {
    case Effect::kColourBulletin: SetPath(s.colour_path, s.colour_enabled, value); break;
    case Effect::kPlainBulletin: SetPath(s.plain_path, s.plain_enabled, value); break;
    case Effect::kProcess: SetPath(s.process_list, s.process_seen, value); break;
    case Effect::kCnames: SetPath(s.cnames_path, s.cnames_seen, value); break;
    // Frame and title colours get no "@X" test; they are written as stored in front of every frame
    // or title line.
    case Effect::kFrameColour: s.frame_colour = value; break;
    case Effect::kTitleColour: s.title_colour = value; break;
    case Effect::kNumberColour: SetColumnColour(s.number_colour, value); break;
    case Effect::kDescriptionColour: SetColumnColour(s.description_colour, value); break;
    case Effect::kSizeColour: SetColumnColour(s.size_colour, value); break;
    case Effect::kFilesColour: SetColumnColour(s.files_colour, value); break;
    // The value is ignored: the keyword alone turns the switch on, and no line turns it off again.
    case Effect::kPublicUploads: s.public_uploads = true; break;
    case Effect::kVerbose: s.verbose = true; break;
    case Effect::kBoardName: s.board_name = value; break;
  }
}

}  // namespace

void ApplyTotalsConfigLine(const ShortString& raw_line, TotalsSettings& settings) {
  ShortString line;
  // A line that ConfigLine rejects is dropped before any keyword test.
  if (!ConfigLine(raw_line, &line)) return;
  if (const Keyword<Effect>* keyword = MatchKeyword<Effect>(kKeywords, line)) {
    Apply(keyword->effect, KeywordValue(line, keyword->word), settings);
  }
}

// Lines are applied in file order, so a keyword given twice keeps its last value.
void ParseTotalsConfig(TextInput& config, TotalsSettings& settings) {
  ShortString line;
  while (!config.AtEndOfText()) {
    config.ReadTextLine(line);
    ApplyTotalsConfigLine(line, settings);
  }
}

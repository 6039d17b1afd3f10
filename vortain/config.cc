/*
 * Turns each line of a configuration file into a change to the caller's ListSettings.
 * ParseListConfig feeds every line to ParseListConfigLine, which cleans it with ConfigLine, finds
 * the first matching row of kKeywords, cuts the value from the line and hands both to Apply. Apply
 * sends the value to SetPath, SetNumber, SetColour or a plain flag, so a later line overwrites an
 * earlier value for the same keyword. Flags and seen markers are only ever set to true here.
 * CheckListSettings must run after the whole file is read, because it tests those seen markers.
 */
#include "vortain/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/run/run_end.h"
#include "common/text/text.h"

namespace {

// Each row of kKeywords carries one of these values, and the switch in Apply handles all of them,
// so a new keyword needs both a table row and a case.
enum class Effect {
  kName,
  kOldDays,
  kCompressPath,
  kSizesInKb,
  kHotFiles,
  kFooter,
  kPublicUpload,
  kBanner,
  kTitle,
  kIncDirs,
  kEnd,
  kHdr,
  kOutput,
  kReportPcb,
  kFrameCol,
  kTitCol,
  kCnames,
  kNumRepCol,
  kShortFormat,
  kMixCase,
  kDescRepCol,
  kReportAscii,
  kFileRepCol,
  kSizeRepCol,
  kProcess,
};

// A start keyword must open the line; any other keyword may stand anywhere
// in it, even inside the value of another keyword.  The first row that
// matches wins, so the order of this table is part of the language: a line
// "TITLE BANNER PAGE" is a BANNER line.
constexpr Keyword<Effect> kKeywords[] = {
    {"NAME", KeywordTest::kStart, Effect::kName},
    {"OLDDAYS", KeywordTest::kAnywhere, Effect::kOldDays},
    {"COMPRESSPATH", KeywordTest::kAnywhere, Effect::kCompressPath},
    {"SIZESINKB", KeywordTest::kAnywhere, Effect::kSizesInKb},
    {"HOTFILES", KeywordTest::kAnywhere, Effect::kHotFiles},
    {"FOOTER", KeywordTest::kAnywhere, Effect::kFooter},
    {"PUBLICUPLOAD", KeywordTest::kAnywhere, Effect::kPublicUpload},
    {"BANNER", KeywordTest::kAnywhere, Effect::kBanner},
    {"TITLE", KeywordTest::kStart, Effect::kTitle},
    {"INCDIRS", KeywordTest::kAnywhere, Effect::kIncDirs},
    {"END", KeywordTest::kStart, Effect::kEnd},
    {"HDR", KeywordTest::kStart, Effect::kHdr},
    {"OUTPUT", KeywordTest::kAnywhere, Effect::kOutput},
    {"REPORTPCB", KeywordTest::kAnywhere, Effect::kReportPcb},
    {"FRAMECOL", KeywordTest::kAnywhere, Effect::kFrameCol},
    {"TITCOL", KeywordTest::kAnywhere, Effect::kTitCol},
    {"CNAMES", KeywordTest::kAnywhere, Effect::kCnames},
    {"NUMREPCOL", KeywordTest::kAnywhere, Effect::kNumRepCol},
    {"SHORTFORMAT", KeywordTest::kAnywhere, Effect::kShortFormat},
    {"MIXCASE", KeywordTest::kAnywhere, Effect::kMixCase},
    {"DESCREPCOL", KeywordTest::kAnywhere, Effect::kDescRepCol},
    {"REPORTASCII", KeywordTest::kAnywhere, Effect::kReportAscii},
    {"FILEREPCOL", KeywordTest::kAnywhere, Effect::kFileRepCol},
    {"SIZEREPCOL", KeywordTest::kAnywhere, Effect::kSizeRepCol},
    {"PROCESS", KeywordTest::kAnywhere, Effect::kProcess},
};

// The seen flag is set whatever the value holds, so a bare OUTPUT line marks the output as given
// with an empty path, which CompressList treats as standard output.
void SetPath(ShortString& path, bool& seen, const ShortString& value) {
  path = value;
  seen = true;
}

// The seen flag is set even when the value is not a usable number, so CheckListSettings accepts a
// keyword whose value did not parse.
void SetNumber(int16_t& number, bool& seen, const ShortString& value) {
  number = StrToInt(value);
  seen = true;
}

// The switch follows the latest value, so a later line can turn a colour off.
void SetColour(ColourSetting& colour, const ShortString& value) {
  colour.text = value;
  colour.on = HasColourCode(value);
}

// The archive directory always ends with "\", so that a file name can be
// put right behind it.
ShortString DirectoryWithBackslash(const ShortString& value) {
  // Only trailing characters are trimmed before the backslash test. For example, "D:\ARC  "
  // becomes "D:\ARC\", and "D:\ARC\" is kept as it is.
  ShortString directory = TrimRight(value);
  if (directory.At(directory.length()) != '\\') directory += '\\';
  return directory;
}

// SIZESINKB, PUBLICUPLOAD, SHORTFORMAT and MIXCASE only ever switch their flag on, so no later
// line can turn them off. FOOTER and END match a keyword but change nothing.
void Apply(Effect effect, const ShortString& value, ListSettings& s) {
  switch (effect) {
    case Effect::kName: s.board_name = value; break;
    case Effect::kOldDays: SetNumber(s.days_old, s.days_old_seen, value); break;
    case Effect::kCompressPath:
      // compress_on is what CompressList tests. The path becomes the directory prefix that
      // BuildCommandTail puts in front of the archive name.
      SetPath(s.compress_path, s.compress_on, DirectoryWithBackslash(value));
      break;
    case Effect::kSizesInKb: s.sizes_in_kb = true; break;
    case Effect::kHotFiles: SetPath(s.hotfiles_path, s.hotfiles_on, value); break;
    case Effect::kFooter: break;  // accepted for old configurations; no footer
    case Effect::kPublicUpload: s.public_upload = true; break;
    case Effect::kBanner: SetPath(s.banner_path, s.banner_on, value); break;
    case Effect::kTitle: s.list_title = value; break;
    case Effect::kIncDirs: SetPath(s.incdirs, s.incdirs_seen, value); break;
    case Effect::kEnd: break;
    case Effect::kHdr: SetNumber(s.header_style, s.header_style_seen, value); break;
    case Effect::kOutput: SetPath(s.output_path, s.output_seen, value); break;
    case Effect::kReportPcb: SetPath(s.report_pcb_path, s.report_pcb_on, value); break;
    case Effect::kFrameCol: SetColour(s.frame_colour, value); break;
    case Effect::kTitCol: SetColour(s.title_colour, value); break;
    case Effect::kCnames: SetPath(s.cnames_path, s.cnames_seen, value); break;
    case Effect::kNumRepCol: SetColour(s.number_colour, value); break;
    case Effect::kShortFormat: s.short_format = true; break;
    case Effect::kMixCase: s.mix_case = true; break;
    case Effect::kDescRepCol: SetColour(s.description_colour, value); break;
    case Effect::kReportAscii: SetPath(s.report_ascii_path, s.report_ascii_on, value); break;
    case Effect::kFileRepCol: SetColour(s.files_colour, value); break;
    case Effect::kSizeRepCol: SetColour(s.size_colour, value); break;
    case Effect::kProcess: SetNumber(s.conference, s.conference_seen, value); break;
  }
}

}  // namespace

// A line that ConfigLine rejects, or that matches no keyword, leaves the settings untouched
// without any message.
void ParseListConfigLine(const ShortString& raw_line, ListSettings& settings) {
  ShortString line;
  if (!ConfigLine(raw_line, &line)) return;
  const Keyword<Effect>* keyword = MatchKeyword<Effect>(kKeywords, line);
  if (keyword == nullptr) return;
  // The value is the line less as many characters as the keyword that won
  // has, wherever that keyword stood.
  Apply(keyword->effect, KeywordValue(line, keyword->word), settings);
}

// Each line is handled on its own, so a keyword's value never continues onto the next line.
void ParseListConfig(TextInput& config, ListSettings& settings) {
  ShortString line;
  while (!config.AtEndOfText()) {
    config.ReadTextLine(line);
    ParseListConfigLine(line, settings);
  }
}

// The checks run in this fixed order, and each FatalError ends the run. When both OUTPUT and
// OLDDAYS are missing, only the OUTPUT message appears.
void CheckListSettings(const ListSettings& settings) {
  if (!settings.output_seen) FatalError("Output file list is not specified in configuration");
  if (!settings.days_old_seen) FatalError("Days Old is not specified in configuration");
  if (!settings.conference_seen) {
    FatalError("Directory to process is not specified in configuration");
  }
  if (!settings.cnames_seen) FatalError("Can't open CNAMES.@@@ file specified in configuration");
  if (!settings.header_style_seen) FatalError("Header type is not specified in configuration");
}

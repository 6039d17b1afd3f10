#include "vortain/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/run/run_end.h"
#include "common/text/text.h"

namespace {

enum class Keyword {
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
struct KeywordRule {
  Keyword keyword;
  std::string_view word;
  bool at_start;
};

constexpr KeywordRule kRules[] = {
    {Keyword::kName, "NAME", true},
    {Keyword::kOldDays, "OLDDAYS", false},
    {Keyword::kCompressPath, "COMPRESSPATH", false},
    {Keyword::kSizesInKb, "SIZESINKB", false},
    {Keyword::kHotFiles, "HOTFILES", false},
    {Keyword::kFooter, "FOOTER", false},
    {Keyword::kPublicUpload, "PUBLICUPLOAD", false},
    {Keyword::kBanner, "BANNER", false},
    {Keyword::kTitle, "TITLE", true},
    {Keyword::kIncDirs, "INCDIRS", false},
    {Keyword::kEnd, "END", true},
    {Keyword::kHdr, "HDR", true},
    {Keyword::kOutput, "OUTPUT", false},
    {Keyword::kReportPcb, "REPORTPCB", false},
    {Keyword::kFrameCol, "FRAMECOL", false},
    {Keyword::kTitCol, "TITCOL", false},
    {Keyword::kCnames, "CNAMES", false},
    {Keyword::kNumRepCol, "NUMREPCOL", false},
    {Keyword::kShortFormat, "SHORTFORMAT", false},
    {Keyword::kMixCase, "MIXCASE", false},
    {Keyword::kDescRepCol, "DESCREPCOL", false},
    {Keyword::kReportAscii, "REPORTASCII", false},
    {Keyword::kFileRepCol, "FILEREPCOL", false},
    {Keyword::kSizeRepCol, "SIZEREPCOL", false},
    {Keyword::kProcess, "PROCESS", false},
};

const KeywordRule* MatchingRule(const ShortString& line) {
  ShortString upper = UpperCase(line);
  for (const KeywordRule& rule : kRules) {
    bool match = rule.at_start ? StartsWithKeyword(line, rule.word)
                               : ContainsKeyword(upper, rule.word);
    if (match) return &rule;
  }
  return nullptr;
}

void SetPath(ShortString& path, bool& seen, const ShortString& value) {
  path = value;
  seen = true;
}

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
  ShortString directory = TrimRight(value);
  if (directory.At(directory.length()) != '\\') directory += '\\';
  return directory;
}

void Apply(Keyword keyword, const ShortString& value, ListSettings& s) {
  switch (keyword) {
    case Keyword::kName: s.board_name = value; break;
    case Keyword::kOldDays: SetNumber(s.days_old, s.days_old_seen, value); break;
    case Keyword::kCompressPath:
      SetPath(s.compress_path, s.compress_on, DirectoryWithBackslash(value));
      break;
    case Keyword::kSizesInKb: s.sizes_in_kb = true; break;
    case Keyword::kHotFiles: SetPath(s.hotfiles_path, s.hotfiles_on, value); break;
    case Keyword::kFooter: break;  // accepted for old configurations; no footer
    case Keyword::kPublicUpload: s.public_upload = true; break;
    case Keyword::kBanner: SetPath(s.banner_path, s.banner_on, value); break;
    case Keyword::kTitle: s.list_title = value; break;
    case Keyword::kIncDirs: SetPath(s.incdirs, s.incdirs_seen, value); break;
    case Keyword::kEnd: break;
    case Keyword::kHdr: SetNumber(s.header_style, s.header_style_seen, value); break;
    case Keyword::kOutput: SetPath(s.output_path, s.output_seen, value); break;
    case Keyword::kReportPcb: SetPath(s.report_pcb_path, s.report_pcb_on, value); break;
    case Keyword::kFrameCol: SetColour(s.frame_colour, value); break;
    case Keyword::kTitCol: SetColour(s.title_colour, value); break;
    case Keyword::kCnames: SetPath(s.cnames_path, s.cnames_seen, value); break;
    case Keyword::kNumRepCol: SetColour(s.number_colour, value); break;
    case Keyword::kShortFormat: s.short_format = true; break;
    case Keyword::kMixCase: s.mix_case = true; break;
    case Keyword::kDescRepCol: SetColour(s.description_colour, value); break;
    case Keyword::kReportAscii: SetPath(s.report_ascii_path, s.report_ascii_on, value); break;
    case Keyword::kFileRepCol: SetColour(s.files_colour, value); break;
    case Keyword::kSizeRepCol: SetColour(s.size_colour, value); break;
    case Keyword::kProcess: SetNumber(s.conference, s.conference_seen, value); break;
  }
}

}  // namespace

void ParseListConfigLine(const ShortString& raw_line, ListSettings& settings) {
  ShortString line = Trim(raw_line);
  if (line.Is(1, ';')) return;
  const KeywordRule* rule = MatchingRule(line);
  if (rule == nullptr) return;
  // The value is the line less as many characters as the keyword that won
  // has, wherever that keyword stood.
  Apply(rule->keyword, KeywordValue(line, rule->word), settings);
}

void ParseListConfig(TextInput& config, ListSettings& settings) {
  ShortString line;
  while (!config.AtEndOfText()) {
    config.ReadTextLine(line);
    ParseListConfigLine(line, settings);
  }
}

void CheckListSettings(const ListSettings& settings) {
  if (!settings.output_seen) FatalError("Output file list is not specified in configuration");
  if (!settings.days_old_seen) FatalError("Days Old is not specified in configuration");
  if (!settings.conference_seen) {
    FatalError("Directory to process is not specified in configuration");
  }
  if (!settings.cnames_seen) FatalError("Can't open CNAMES.@@@ file specified in configuration");
  if (!settings.header_style_seen) FatalError("Header type is not specified in configuration");
}

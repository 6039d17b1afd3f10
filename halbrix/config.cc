#include "halbrix/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/text/text.h"

namespace {

enum class Effect {
  kNone,  // the line is consumed and does nothing here
  kBoardName,
  kDaysOld,
  kPublicUploads,
  kHeaderStyle,
  kFixEntries,
  kCnames,
  kProcess,
};

// Tested in this order; the first match handles the line.  The order
// matters because the anywhere test also looks inside values: a line
// "TITLE BANNER PAGE" is a BANNER line, and a path that holds "START" makes
// its CNAMES line a START line.  Sysops' files have relied on that for
// years, so the order is kept exactly.
constexpr Keyword<Effect> kKeywords[] = {
    {"NAME", KeywordTest::kStart, Effect::kBoardName},
    {"OLDDAYS", KeywordTest::kAnywhere, Effect::kDaysOld},
    {"PUBLICUPLOAD", KeywordTest::kAnywhere, Effect::kPublicUploads},
    {"TOTALREPPCB", KeywordTest::kAnywhere, Effect::kNone},
    {"TOTALREPASCII", KeywordTest::kAnywhere, Effect::kNone},
    {"BANNER", KeywordTest::kAnywhere, Effect::kNone},
    {"TITLE", KeywordTest::kStart, Effect::kNone},
    {"START", KeywordTest::kAnywhere, Effect::kNone},
    {"END", KeywordTest::kStart, Effect::kNone},
    {"HDR", KeywordTest::kStart, Effect::kHeaderStyle},
    {"OUTPUT", KeywordTest::kAnywhere, Effect::kNone},
    {"REPORTPCB", KeywordTest::kAnywhere, Effect::kNone},
    {"FIXSIMTEL", KeywordTest::kAnywhere, Effect::kFixEntries},
    {"FRAMECOL", KeywordTest::kAnywhere, Effect::kNone},
    {"TITCOL", KeywordTest::kAnywhere, Effect::kNone},
    {"CNAMES", KeywordTest::kAnywhere, Effect::kCnames},
    {"NUMREPCOL", KeywordTest::kAnywhere, Effect::kNone},
    {"DESCREPCOL", KeywordTest::kAnywhere, Effect::kNone},
    {"REPORTASCII", KeywordTest::kAnywhere, Effect::kNone},
    {"FILEREPCOL", KeywordTest::kAnywhere, Effect::kNone},
    {"SIZEREPCOL", KeywordTest::kAnywhere, Effect::kNone},
    {"PROCESS", KeywordTest::kAnywhere, Effect::kProcess},
};

void Apply(const Keyword<Effect>& keyword, const ShortString& line, HeadingSettings& settings) {
  // The value is cut by the length of the keyword that won, wherever in the
  // line it was found.
  switch (keyword.effect) {
    case Effect::kNone:
      break;
    case Effect::kBoardName:
      settings.board_name = KeywordValue(line, keyword.word);
      break;
    case Effect::kDaysOld:
      settings.days_old = StrToInt(KeywordValue(line, keyword.word));
      break;
    case Effect::kPublicUploads:
      settings.public_uploads = true;
      break;
    case Effect::kHeaderStyle:
      settings.header_style = StrToInt(KeywordValue(line, keyword.word));
      break;
    case Effect::kFixEntries:
      settings.fix_entries = true;
      break;
    case Effect::kCnames:
      settings.cnames_path = KeywordValue(line, keyword.word);
      settings.cnames_seen = true;
      break;
    case Effect::kProcess:
      settings.process_list = KeywordValue(line, keyword.word);
      settings.process_seen = true;
      break;
  }
}

}  // namespace

void ParseHeadingConfig(TextInput& file, HeadingSettings& settings) {
  ShortString raw;
  ShortString line;
  while (!file.AtEof()) {
    file.ReadLine(raw);
    if (!ConfigLine(raw, &line)) continue;
    if (const Keyword<Effect>* keyword = MatchKeyword<Effect>(kKeywords, line)) {
      Apply(*keyword, line, settings);
    }
  }
}

#include "halbrix/config.h"

#include <string_view>

#include "common/run/config_line.h"
#include "common/text/text.h"

namespace {

enum class Test { kStart, kAnywhere };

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

struct Keyword {
  std::string_view word;
  Test test;
  Effect effect;
};

// Tested in this order; the first match handles the line.  The order
// matters because the anywhere test also looks inside values: a line
// "TITLE BANNER PAGE" is a BANNER line, and a path that holds "START" makes
// its CNAMES line a START line.  Sysops' files have relied on that for
// years, so the order is kept exactly.
constexpr Keyword kKeywords[] = {
    {"NAME", Test::kStart, Effect::kBoardName},
    {"OLDDAYS", Test::kAnywhere, Effect::kDaysOld},
    {"PUBLICUPLOAD", Test::kAnywhere, Effect::kPublicUploads},
    {"TOTALREPPCB", Test::kAnywhere, Effect::kNone},
    {"TOTALREPASCII", Test::kAnywhere, Effect::kNone},
    {"BANNER", Test::kAnywhere, Effect::kNone},
    {"TITLE", Test::kStart, Effect::kNone},
    {"START", Test::kAnywhere, Effect::kNone},
    {"END", Test::kStart, Effect::kNone},
    {"HDR", Test::kStart, Effect::kHeaderStyle},
    {"OUTPUT", Test::kAnywhere, Effect::kNone},
    {"REPORTPCB", Test::kAnywhere, Effect::kNone},
    {"FIXSIMTEL", Test::kAnywhere, Effect::kFixEntries},
    {"FRAMECOL", Test::kAnywhere, Effect::kNone},
    {"TITCOL", Test::kAnywhere, Effect::kNone},
    {"CNAMES", Test::kAnywhere, Effect::kCnames},
    {"NUMREPCOL", Test::kAnywhere, Effect::kNone},
    {"DESCREPCOL", Test::kAnywhere, Effect::kNone},
    {"REPORTASCII", Test::kAnywhere, Effect::kNone},
    {"FILEREPCOL", Test::kAnywhere, Effect::kNone},
    {"SIZEREPCOL", Test::kAnywhere, Effect::kNone},
    {"PROCESS", Test::kAnywhere, Effect::kProcess},
};

bool Matches(const Keyword& keyword, const ShortString& line, const ShortString& upper) {
  return keyword.test == Test::kStart ? StartsWithKeyword(line, keyword.word)
                                      : ContainsKeyword(upper, keyword.word);
}

void Apply(const Keyword& keyword, const ShortString& line, HeadingSettings& settings) {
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
  while (!file.AtEof()) {
    file.ReadLine(raw);
    ShortString line = Trim(raw);
    if (line.empty() || line.Is(1, ';')) continue;
    ShortString upper = UpperCase(line);
    for (const Keyword& keyword : kKeywords) {
      if (Matches(keyword, line, upper)) {
        Apply(keyword, line, settings);
        break;
      }
    }
  }
}

/*
 * Draws the heading screen of one directory in a chosen style. WriteDirectoryHeading formats every
 * number, the date and the time once into Texts, writes "@CLS@", then passes both to one of nine
 * drawing functions picked from a table by style. Each drawing function emits its lines through
 * Line. Rule and Blanks make runs of one glyph or of spaces for frames and padding. The styles
 * differ in which Texts they show: four of them show no date or time.
 */
#include "halbrix/headings.h"

#include <initializer_list>
#include <string_view>

#include "common/text/dates.h"
#include "common/text/text.h"

// Glyphs are code page 437 bytes.  A hex escape followed by a character that
// is itself a hex digit is split into two literals ("\xB3" "File").
namespace {

constexpr char kSingle = '\xC4';  // ─
constexpr char kDouble = '\xCD';  // ═

// One line of the heading, written piece by piece: only the values that are
// built as one text (a padded field, a summary text) are cut to 255 bytes,
// never the line as a whole.
void Line(TextOutput& out, std::initializer_list<std::string_view> pieces) {
  // Pieces go out as given and then the line ends, so an empty list yields an empty line, which
  // several styles use as a spacer.
  for (std::string_view piece : pieces) out.Write(piece);
  out.EndLine();
}

// Every count passed to these is at most 79, well inside one ShortString.
ShortString Rule(char glyph, int count) { return Repeat(glyph, count); }
ShortString Blanks(int count) { return Repeat(' ', count); }

// What every style may show, formatted once.
struct Texts {
  ShortString number;
  ShortString entries;
  ShortString grouped_bytes;
  ShortString kilobytes_up;     // rounded up: styles 2 and 4
  ShortString kilobytes_down;   // truncated: styles 6 and 8
  ShortString date;
  ShortString time;
};

// The kilobyte texts round the same byte sum two ways. 1500 bytes give (1500+1023)/1024 = 2
// rounded up and 1500/1024 = 1 truncated. 2048 gives 2 both ways, and 0 gives 0.
Texts MakeTexts(const HeadingFacts& facts) {
  Texts t;
  t.number = LongToStr(facts.number);
  t.entries = LongToStr(facts.entries);
  // The grouped full byte count is what styles 1, 3, 5 and 7 show.
  t.grouped_bytes = LongToStrGrouped(facts.bytes);
  t.kilobytes_up = LongToStr((facts.bytes + 1023) / 1024);
  t.kilobytes_down = LongToStr(facts.bytes / 1024);
  // Read for every heading: a run that passes midnight stamps later
  // headings with the new day.
  t.date = DateText();
  t.time = TimeText();
  return t;
}

// Style 1, also drawn for any style outside 1 to 9: a fixed framed block on the left with the
// board name, number, description, entries, grouped bytes, date and time listed beside it, then a
// column caption bar. The description is written as given, neither padded nor trimmed.
void LogoPanel(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  const ShortString rule48 = Rule(kSingle, 48);
  Line(out, {"@X17\xDA\xC4\xC2", Rule(kSingle, 17), "\xC2\xC4\xBF@X07"});
  Line(out, {"@X17\xB3 \xB3     Vortain     \xB3 \xB3@X07"});
  Line(out, {"@X17\xB3 \xB3", CenterPad("version 1.6", 17), "\xB3 \xB3@X07    @X01 ", rule48, "@X01"});
  Line(out, {"@X17\xB3 \xB3", Blanks(17), "\xB3 \xB3@X0F     ", f.board_name});
  Line(out, {"@X17\xB3 \xB3", Blanks(17), "\xB3 \xB3@X07     @X0AArea..:@X0F ", t.number});
  Line(out, {"@X17\xB3 \xC0", Rule(kSingle, 17), "\xD9 \xB3@X07     @X0ADesc..:@X0F ",
             f.description});
  Line(out, {"@X17\xB3", Blanks(21), "\xB3@X07     @X0AFiles.:@X0F@X0E ", t.entries});
  Line(out, {"@X17\xB3    ", Rule('\xDC', 12), "\xC4\xC4\xC4\xBF \xB3@X07     @X0ABytes.:@X0E ",
             t.grouped_bytes});
  Line(out, {"@X17\xB3    \xDB\xDD  ", Rule('\xDB', 8), "   \xB3 \xB3@X07     @X0AAs of@X0F ", t.date,
             "@X0A at@X0F ", t.time});
  Line(out, {"@X17\xB3    \xDB\xDD  ", Rule('\xDB', 8), "   \xB3 \xB3@X07     @X01", rule48, "@X01"});
  Line(out, {"@X17\xC0\xC4\xC4\xC4\xC4", Rule('\xDF', 12), "\xC4\xC4\xC4\xC1\xC4\xD9@X07"});
  Line(out, {});
  Line(out, {"@X7F\xD5", Rule(kDouble, 77), "@X70\xBB@X07"});
  Line(out, {"@X7F\xB3 @X71" "File Name     Size     Date", Blanks(18), "File Description", Blanks(15),
             "@X70\xBA@X07"});
  Line(out, {"@X7F\xC0@X70", Rule(kSingle, 77), "\xBD@X07"});
}

// Style 2: the board name centred on 79 columns, then the number padded to 6 and the description
// to 36 beside the date and time. A shaded band below carries the kilobytes rounded up and the
// entry count.
void RuledBand(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  ShortString summary = t.kilobytes_up + " @X0Akb in@X0F " + t.entries + " @X0Afiles";
  Line(out, {"@X01", Rule(kDouble, 79)});
  Line(out, {"@X0A", CenterText(f.board_name, 79)});
  Line(out, {"@X01", Rule(kDouble, 11), "\xD1", Rule(kDouble, 40), "\xD1", Rule(kDouble, 26)});
  // The trailing blank makes this line show 80 columns; PCBoard has always
  // been given it that way.
  Line(out, {"@X0A  #:@X0F ", PadRight(t.number, 6), "@X01\xB3@X0F ", PadRight(f.description, 36),
             "   @X01\xB3@X0A As of @X0F", t.date, " @X0Aat@X0F ", t.time, " "});
  Line(out, {"@X01", Rule(kSingle, 11), "\xC1", Rule(kSingle, 11), "\xC2", Rule(kSingle, 28),
             "\xC1\xC4\xC4\xC2", Rule(kSingle, 23)});
  Line(out, {"@X05  \xB0\xB0\xB0\xB0\xB0\xB1\xB1\xB1\xB1\xB1@X0D\xB2\xB2\xB2\xB2\xB2\xDB\xDB\xDB\xDB\xDB"
             "@X01 \xB3@X0F",
             CenterPad(summary, 43),
             "@X01\xB3@X0D \xDB\xDB\xDB\xDB\xDB\xB2\xB2\xB2\xB2\xB2@X05\xB1\xB1\xB1\xB1\xB1\xB0\xB0\xB0\xB0\xB0  "});
  Line(out, {"@X01", Rule(kSingle, 23), "\xC1", Rule(kSingle, 31), "\xC1", Rule(kSingle, 23)});
  Line(out, {});
  Line(out, {"@X0CFile Name", Blanks(7), "Size     Date    Description of File Contents", Blanks(13)});
  Line(out, {"@X01", Rule(kDouble, 79)});
}

// Style 3: the number is padded to 5 and the description to 36 on one row. The entries and grouped
// bytes are padded on the left to 16 and 15. A captioned column grid follows.
void GridFrame(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  Line(out, {"@X31\xD5", Rule(kDouble, 77), "\xB8@X07"});
  Line(out, {"@X31\xB3@X3F", CenterPad(f.board_name, 77), "@X31\xB3@X07"});
  Line(out, {"@X31\xC6", Rule(kDouble, 10), "\xD1", Rule(kDouble, 66), "\xB5@X07"});
  Line(out, {"@X31\xB3 Dir@X3F ", PadRight(t.number, 5), "@X31\xB3@X3F ", PadRight(f.description, 36),
             Blanks(29), "@X31\xB3@X07"});
  Line(out, {"@X31\xC3", Rule(kSingle, 10), "\xC1", Rule(kSingle, 13), "\xC2", Rule(kSingle, 23), "\xC2",
             Rule(kSingle, 28), "\xB4@X07"});
  Line(out, {"@X31\xB3 Files:@X3F", PadLeft(t.entries, 16), " @X31\xB3 Bytes:@X3F",
             PadLeft(t.grouped_bytes, 15), " @X31\xB3 As of@X3F ", t.date, "@X31 at@X3F ", t.time,
             "  @X31\xB3@X01"});
  Line(out, {"@X31\xC6", Rule(kDouble, 12), "\xD1", Rule(kDouble, 7), "\xD1\xCD\xCD\xCD\xCF",
             Rule(kDouble, 6), "\xD1", Rule(kDouble, 16), "\xCF", Rule(kDouble, 28), "\xB5@X07"});
  Line(out, {"@X31\xB3 @X3F" "File Name  @X31\xB3@X3F  Size@X31 \xB3@X3F   Date  @X31 \xB3@X3F"
             " Description of File Contents",
             Blanks(15), "@X31 \xB3@X07"});
  Line(out, {"@X31\xD4", Rule(kDouble, 12), "\xCF", Rule(kDouble, 7), "\xCF", Rule(kDouble, 10), "\xCF",
             Rule(kDouble, 45), "\xBE@X07"});
}

// Style 4, three lines: the number padded to 7, the description to 36, and entries with kilobytes
// rounded up padded on the left to 34. It shows no board name, date or time.
void AreaBar(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  ShortString summary = t.entries + " @X0Afiles@X0F " + t.kilobytes_up + " @X0Akb";
  Line(out, {"@X09\xD6", Rule(kSingle, 14), "\xD2", Rule(kSingle, 62), "\xB7"});
  Line(out, {"@X09\xBA@X0A Area@X0F ", PadRight(t.number, 7), " @X09\xBA@X0A ",
             PadRight(f.description, 36), " @X0F ", PadLeft(summary, 34), "@X09 \xBA"});
  Line(out, {"\xD3", Rule(kSingle, 14), "\xD0", Rule(kSingle, 62), "\xBD@X07"});
}

// Style 5 is the only style without colour codes or box glyphs: the board name, the area line and
// the byte totals are each centred on 79 columns between dash rules.
void PlainText(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  ShortString area = "Area " + t.number + " - " + Trim(f.description);
  ShortString totals = t.grouped_bytes + " bytes in " + t.entries + " files";
  Line(out, {Rule('-', 79)});
  Line(out, {CenterText(f.board_name, 79)});
  Line(out, {});
  Line(out, {CenterText(area, 79)});
  Line(out, {});
  Line(out, {CenterText(totals, 79)});
  Line(out, {});
  Line(out, {"  File Name     Size     Date     Description of File Contents", Blanks(17)});
  Line(out, {Rule('-', 79)});
}

// Style 6 shows kilobytes truncated, not rounded up, and shows no date or time.
void ShadedBox(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  ShortString area = "Area@X0C " + t.number + "@X09 - @X0C" + Trim(f.description);
  ShortString totals = t.entries + "@X09 files using@X0C " + t.kilobytes_down + "@X09 kb";
  const ShortString rule75 = Rule(kDouble, 75);
  // This style's first line is "@CLS@" alone.
  Line(out, {});
  Line(out, {"@X0F\xD5", rule75, "@X07\xCD@X08\xB8"});
  Line(out, {"@X0F\xB3@X09\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2@X0D", CenterPad(f.board_name, 58),
             "@X09\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0@X08\xB3"});
  Line(out, {"@X0F\xB3@X09", Blanks(6), CenterPad(area, 76), Blanks(6), "@X08\xB3"});
  Line(out, {"@X0F\xC3@X08\xFA@X09", Rule(kSingle, 74), "\xFA@X08\xB4"});
  Line(out, {"@X0F\xB3@X0C", Blanks(6), CenterPad(totals, 76), Blanks(6), "@X08\xB3"});
  Line(out, {"@X0F\xD4@X07\xCD@X08", rule75, "\xBE"});
  Line(out, {});
  Line(out, {"@X0F\xD5", rule75, "@X07\xCD@X08\xB8"});
  Line(out, {"@X0F\xB3@X0A File Name", Blanks(6), "Size    Date    File Description", Blanks(28),
             "@X08\xB3"});
  Line(out, {"@X0F\xD4@X07\xCD@X08", rule75, "\xBE@X07"});
}

// Style 7: kChecker flanks each of the three inner rows on both sides. The date and time go on the
// caption line below the box, not inside it.
void CheckerFrame(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  constexpr std::string_view kChecker = "\xDF\xDC\xDF\xDC\xDF\xDC\xDF\xDC\xDF\xDC\xDF";
  ShortString area = "Area @X0B" + t.number + "@X09 \xFE @X0B" + TrimBlanks(f.description);
  ShortString bytes = "@X09" "Bytes.: @X0B" + t.grouped_bytes;
  Line(out, {"@X04\xD5", Rule(kDouble, 77), "\xB8"});
  Line(out, {"@X04\xB3@X0C", kChecker, "@X0B", CenterPad(f.board_name, 55), "@X0C", kChecker,
             "@X04\xB3"});
  Line(out, {"@X04\xB3@X0C", kChecker, "@X09", CenterPad(area, 66), "@X0C ", kChecker, "@X04\xB3"});
  Line(out, {"@X04\xB3@X0C", kChecker, "@X09 Files.: @X0B", PadRight(t.entries, 10), PadLeft(bytes, 43),
             "@X0C ", kChecker, "@X04\xB3"});
  Line(out, {"@X04\xD4", Rule(kDouble, 77), "\xBE"});
  Line(out, {"@X0A  File Name    Size", Blanks(6), "Date     File Description", Blanks(10), t.date,
             " at ", t.time});
  Line(out, {"@X04", Rule(kDouble, 79), "@X07"});
}

// Style 8: the date and time share the first row with the number and the description. The summary
// shows kilobytes truncated.
void NumberedGrid(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  ShortString summary = t.kilobytes_down + " @X02kb in@X0A " + t.entries + " @X02" "files";
  Line(out, {"@X0F\xD5", Rule(kDouble, 9), "\xD1", Rule(kDouble, 67), "\xB8"});
  Line(out, {"@X0F\xB3 @X02#@X0A", PadRight(t.number, 7), "@X0F\xB3@X0A ",
             PadRight(TrimBlanks(f.description), 46), t.date, " @X02" "at @X0A", t.time, " @X0F\xB3"});
  Line(out, {"@X0F\xC3", Rule(kSingle, 9), "\xC1", Rule(kSingle, 10), "\xC2", Rule(kSingle, 35), "\xC2",
             Rule(kSingle, 20), "\xB4"});
  Line(out, {"@X0F\xB3@X09\xB0\xB0\xB0\xB0\xB0\xB1\xB1\xB1\xB1\xB1\xB2\xB2\xB2\xB2\xB2\xDB\xDB\xDB\xDB\xDB"
             "@X0F\xB3@X0A ",
             CenterPad(summary, 45),
             " @X0F\xB3@X09\xDB\xDB\xDB\xDB\xDB\xB2\xB2\xB2\xB2\xB2\xB1\xB1\xB1\xB1\xB1\xB0\xB0\xB0\xB0\xB0"
             "@X0F\xB3"});
  Line(out, {"@X0F\xD4", Rule(kDouble, 20), "\xCF", Rule(kDouble, 35), "\xCF", Rule(kDouble, 20), "\xBE"});
}

// Style 9 shows only the number and description, with no board name, totals, date or time, though
// MakeTexts has formatted them all.
void DoubleFrame(TextOutput& out, const HeadingFacts& f, const Texts& t) {
  Line(out, {"@X7F\xC9", Rule(kDouble, 77), "\xBB@X07"});
  Line(out, {"@X7F\xBA @X70" "Area:@X71 ", PadRight(t.number, 37), Blanks(33), "@X7F\xBA@X07"});
  Line(out, {"@X7F\xC7", Rule(kSingle, 77), "\xB6@X07"});
  Line(out, {"@X7F\xBA     @X70:@X71 ", PadRight(Trim(TrimRight(f.description)), 54), Blanks(16),
             "@X7F\xBA@X07"});
  Line(out, {"@X7F\xC8", Rule(kDouble, 77), "\xBC@X07"});
}

}  // namespace

void WriteDirectoryHeading(TextOutput& out, const HeadingFacts& facts, int16_t style) {
  using Style = void (*)(TextOutput&, const HeadingFacts&, const Texts&);
  // The table's order ties style n to kStyles[n-1], so reordering it changes what every stored
  // style value draws.
  static constexpr Style kStyles[] = {LogoPanel, RuledBand, GridFrame, AreaBar, PlainText,
                                      ShadedBox, CheckerFrame, NumberedGrid, DoubleFrame};
  Texts texts = MakeTexts(facts);
  // This is written without a line end, so each style's first line continues it. ShadedBox starts
  // with an empty Line so that "@CLS@" stands alone.
  out.Write("@CLS@");
  // Style 5 takes index 4, PlainText. Styles 0, -1 or 10 take index 0, LogoPanel.
  int index = (style >= 1 && style <= 9) ? style - 1 : 0;
  kStyles[index](out, facts, texts);
}

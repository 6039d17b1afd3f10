#include "quendo/bulletins.h"

#include <initializer_list>
#include <string_view>

#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "common/run/run_end.h"
#include "common/text/dates.h"
#include "common/text/text.h"

namespace {

// The credit line of the totals bulletins has always named the master list
// builder; boards and their callers know the bulletins by it.
constexpr const char* kBulletinCredit = "Vortain ver. 1.6";

const char kDoubleRule = '\xCD';

// What sets the two bulletins apart.  The plain bulletin is the colour
// bulletin with every colour code left out.
struct BulletinInk {
  std::string_view frame;        // in front of every frame line
  std::string_view title;        // in front of every title line
  std::string_view line_end;     // behind every frame line
  std::string_view shade;        // in front of the shaded ends of the totals
  std::string_view totals;       // in front of the totals text
  const TotalsSettings* column_colours;  // null: rows copied unchanged
  const char* create_failure;
  const char* close_failure;
};

ShortString DatedLine() {
  return "Total files summarizing bulletin as of " + DateText() + " at " + TimeText();
}

// A line written piece by piece: only the pieces are cut to 255 bytes, the
// line as a whole is not.
void WriteLine(TextOutput& out, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) out.Write(piece);
  out.EndLine();
}

void WriteTotalsBulletin(std::string_view path, const BulletinInk& ink,
                         const TotalsSettings& settings, const RunTotals& totals) {
  TextOutput out;
  if (!out.Replace(path)) FatalError(ink.create_failure);
  TextInput work;
  if (!work.Open(kTotalsWorkFile)) FatalError("Unable to open temporary file");

  const ShortString rule = Repeat(kDoubleRule, 79);
  WriteLine(out, {ink.frame, rule, ink.line_end});
  WriteLine(out, {ink.title, CenterText(settings.board_name, 79)});
  WriteLine(out, {ink.title, CenterText(DatedLine(), 79)});
  if (!settings.verbose) {
    WriteLine(out, {ink.title});
    WriteLine(out, {TotalsHeadingRow()});
  }
  WriteLine(out, {ink.frame, rule, ink.line_end});

  ShortString row;
  while (!work.AtEndOfText()) {
    work.ReadTextLine(row);
    if (ink.column_colours != nullptr) row = InsertColumnColours(row, *ink.column_colours);
    WriteLine(out, {row});
  }

  const ShortString box_rule = Repeat(kDoubleRule, 77);
  WriteLine(out, {});
  WriteLine(out, {ink.frame, "\xD5", box_rule, "\xB8", ink.line_end});
  WriteLine(out, {ink.frame, "\xB3", ink.shade, "\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2", ink.totals,
                  CenterPad(TotalsText(totals), 59), ink.shade,
                  "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0", ink.frame, "\xB3", ink.line_end});
  WriteLine(out, {ink.frame, "\xD4", box_rule, "\xBE", ink.line_end});
  WriteLine(out, {ink.title, CenterText(kBulletinCredit, 79)});
  if (!out.Close()) FatalError(ink.close_failure);
}

}  // namespace

ShortString TotalsHeadingRow() {
  return PadLeft("#", 6) + "     " + PadRight("Conference name", 36) + "  " +
         CenterPad("Files", 9) + " " + CenterText("File Sizes", 16);
}

ShortString TotalsText(const RunTotals& totals) {
  return "Total of " + LongToStr(totals.files) + " files using " +
         LongToStrGrouped(totals.kilobytes) + " kb";
}

ShortString InsertColumnColours(const ShortString& row, const TotalsSettings& settings) {
  ShortString coloured = row;
  // |p| follows the columns of the row as the inserted codes push them on.
  int p = 1;
  auto insert = [&](const ColumnColour& colour, int column_offset) {
    if (!colour.active) return;
    coloured.Insert(p + column_offset, colour.code);
    p += colour.code.length();
  };
  insert(settings.number_colour, 0);
  insert(settings.description_colour, 10);
  insert(settings.files_colour, 47);
  // The size column of a directory row starts further right.
  insert(settings.size_colour, settings.verbose ? 60 : 57);
  coloured.Insert(p + 79, "@X07");
  return coloured;
}

void WriteColourTotalsBulletin(const TotalsSettings& settings, const RunTotals& totals) {
  if (!settings.colour_enabled) return;
  BulletinInk ink{settings.frame_colour,
                  settings.title_colour,
                  "@X07",
                  "@X09",
                  "@X0A",
                  &settings,
                  "Unable to write PCBoard totalizing bulletin",
                  "Unable to close PCBoard totalizing bulletin"};
  WriteTotalsBulletin(settings.colour_path, ink, settings, totals);
}

void WritePlainTotalsBulletin(const TotalsSettings& settings, const RunTotals& totals) {
  if (!settings.plain_enabled) return;
  BulletinInk ink{"", "", "", "", "", nullptr,
                  "Unable to write Ascii totalizing bulletin",
                  "Unable to close Ascii totalizing bulletin"};
  WriteTotalsBulletin(settings.plain_path, ink, settings, totals);
}

/*
 * Writes the closing summary of the master list and, when they are enabled, of the colour and
 * plain bulletins. WriteSummaries closes the work file that holds the directory rows and writes
 * each output's rule and headings. It then rereads the work file once per output through CopyRows,
 * in the order colour, plain, list. Each table is followed by a totals box built from cycle.totals
 * and a centred credit line. ColourSummaryRow puts column colour codes into the rows of the colour
 * bulletin.
 */
#include "vortain/summary.h"

#include <initializer_list>
#include <string_view>

#include "common/run/run_end.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "vortain/inserts.h"

namespace {

constexpr const char* kShades = "\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2";      // light to dark
constexpr const char* kShadesBack = "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0";  // dark to light
constexpr const char* kVerticalBar = "\xB3";

// Both rules are 79 columns wide, the same width that CenterText is given everywhere in this file.
ShortString DoubleRule() { return Repeat('\xCD', 79); }
ShortString DashRule() { return Repeat('-', 79); }

// Header style 5 draws the list in plain ASCII.
bool IsPlainStyle(const ListSettings& s) { return s.header_style == 5; }

// Writes one line made of |pieces|.  Only the pieces are texts of at most
// 255 characters; the line itself may be longer.
void WritePieces(TextOutput& out, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) out.Write(piece);
  out.EndLine();
}

// The heading of the table; |gap| stands between the description and the
// files column.
ShortString ColumnHeading(std::string_view gap) {
  // The heading is 73 characters plus the gap: 75 with the list's two-blank gap and 76 with the
  // bulletins' three-blank gap.
  return "  " + CenterPad("Area", 6) + "   " + CenterPad("Description", 36) + gap +
         CenterPad("Files", 9) + " " + CenterText("File Sizes", 16);
}

ShortString TotalsText(const ListTotals& totals, std::string_view unit) {
  // The unit follows the grouped number with no blank between them, and callers pass "kb" or "Kb".
  return "Total of " + LongToStr(totals.files) + " files using " +
         LongToStrGrouped(totals.kilobytes) + unit;
}

// |name| comes from the twelve name bytes of the conference block: the two
// bytes stored in front of them are never part of the name, whatever the
// conference number.
ShortString ConferenceHeading(const ShortString& name) {
  return name + " conference summary bulletin";
}

void ReopenWorkFile(ListCycle& cycle) {
  cycle.work_rows.Close();
  // Closing before opening restarts reading at the first row, and a failed open ends the run.
  if (!cycle.work_rows.Open(kListWorkFile)) FatalError("Unable to open temporary file");
}

// Copies every row of the work file through |write|.
template <typename WriteRow>
void CopyRows(ListCycle& cycle, WriteRow write) {
  // Because of this reopen, every copy reads all rows, even after an earlier copy reached end of
  // file.
  ReopenWorkFile(cycle);
  ShortString row;
  while (!cycle.work_rows.AtEof()) {
    cycle.work_rows.ReadLine(row);
    write(row);
  }
}

void InsertColour(ShortString& row, const ColourSetting& colour, int& offset, int column) {
  // A colour that is off inserts nothing and leaves offset unchanged, so the later columns do not
  // shift.
  if (!colour.on) return;
  row.Insert(offset + column, colour.text);
  offset += colour.text.length();
}

void WriteTotalsBox(TextOutput& out, const ShortString& totals) {
  out.WriteLine("");
  out.WriteLine(BoxTop());
  WritePieces(out, {kVerticalBar, kShades, CenterPad(totals, 59), kShadesBack, kVerticalBar});
  out.WriteLine(BoxBottom());
}

}  // namespace

ShortString ColourSummaryRow(const ListSettings& s, const ShortString& row) {
  // Each code goes in front of its column; the columns move right by the
  // length of the codes already inserted.
  ShortString coloured = row;
  // Column 0 maps to position 1. If the number code is 4 characters long, offset becomes 5, and
  // the description code goes in at 15 instead of 11.
  int offset = 1;
  InsertColour(coloured, s.number_colour, offset, 0);
  InsertColour(coloured, s.description_colour, offset, 10);
  InsertColour(coloured, s.files_colour, offset, 47);
  InsertColour(coloured, s.size_colour, offset, 57);
  // The reset code goes after column 79, shifted by every code inserted before it.
  coloured.Insert(offset + 79, "@X07");
  return coloured;
}

void WriteSummaries(ListCycle& cycle) {
  const ListSettings& s = cycle.settings;
  TextOutput& list = cycle.list;
  // A null pointer marks a bulletin that is switched off, and every later block checks for it
  // before writing.
  TextOutput* colour = s.report_pcb_on ? &cycle.colour_bulletin : nullptr;
  TextOutput* plain = s.report_ascii_on ? &cycle.plain_bulletin : nullptr;
  const std::string_view frame = s.frame_colour.text;
  const std::string_view title = s.title_colour.text;
  const ShortString credit = CreditLine(kVortain);
  // The work file must be closed for writing before CopyRows reopens it to read.
  if (!cycle.work.Close()) FatalError("Unable to close temporary file");

  list.WriteLine("");
  if (IsPlainStyle(s)) {
    list.WriteLine(DashRule());
  } else {
    // The newer-files legend is written only when days_old is zero.
    if (s.days_old == 0) list.WriteLine("+ = Files newer than 30 days");
    list.WriteLine(DoubleRule());
  }
  if (colour != nullptr) {
    if (IsPlainStyle(s)) {
      colour->WriteLine(DashRule());
    } else if (s.frame_colour.on) {
      WritePieces(*colour, {"@CLS@", frame, DoubleRule()});
    } else {
      WritePieces(*colour, {"@CLS@", DoubleRule()});
    }
  }

  list.WriteLine(Repeat(' ', 26) + "Summary of file directories");
  list.WriteLine("");
  list.WriteLine(ColumnHeading("  "));
  if (colour != nullptr) {
    if (s.title_colour.on) {
      const ShortString heading = ConferenceHeading(TrimBlanks(cycle.conference.NameBytes()));
      WritePieces(*colour, {title, CenterText(s.board_name, 79)});
      WritePieces(*colour, {title, CenterText(heading, 79)});
      WritePieces(*colour, {title, ColumnHeading("   ")});
    } else {
      // Without a title colour, only leading blanks are trimmed from the name; the other branches
      // trim with TrimBlanks.
      const ShortString heading = ConferenceHeading(TrimLeft(cycle.conference.NameBytes()));
      colour->WriteLine(CenterText(s.board_name, 79));
      colour->WriteLine(CenterText(heading, 79));
      colour->WriteLine(ColumnHeading("   "));
    }
    WritePieces(*colour, {frame, DoubleRule(), "@X07"});
  }
  if (plain != nullptr) {
    const ShortString heading = ConferenceHeading(TrimBlanks(cycle.conference.NameBytes()));
    plain->WriteLine(DoubleRule());
    plain->WriteLine(CenterText(s.board_name, 79));
    plain->WriteLine(CenterText(heading, 79));
    plain->WriteLine(ColumnHeading("   "));
    plain->WriteLine(DoubleRule());
  }
  list.WriteLine(IsPlainStyle(s) ? DashRule() : DoubleRule());

  if (colour != nullptr) {
    // The colour bulletin is copied first, and each row gets its codes inserted on the way
    // through.
    CopyRows(cycle, [&](const ShortString& row) { colour->WriteLine(ColourSummaryRow(s, row)); });
  }
  if (plain != nullptr) {
    CopyRows(cycle, [&](const ShortString& row) { plain->WriteLine(row); });
  }
  if (colour != nullptr) {
    // The bulletins use "kb" and the master list uses "Kb".
    const ShortString totals = TotalsText(cycle.totals, "kb");
    colour->WriteLine("");
    WritePieces(*colour, {frame, BoxTop(), "@X07"});
    // The visible width is 1 + 9 + 59 + 9 + 1 = 79, matching the rules, and the @X codes take no
    // columns.
    WritePieces(*colour, {frame, kVerticalBar, "@X09", kShades, "@X0A", CenterPad(totals, 59),
                          "@X09", kShadesBack, frame, kVerticalBar, "@X07"});
    WritePieces(*colour, {frame, BoxBottom(), "@X07"});
    WritePieces(*colour, {title, CenterText(credit, 79)});
  }
  if (plain != nullptr) {
    WriteTotalsBox(*plain, TotalsText(cycle.totals, "kb"));
    plain->WriteLine(CenterText(credit, 79));
  }

  // The master list's table is copied last, after the bulletin copies.
  CopyRows(cycle, [&](const ShortString& row) { list.WriteLine(row); });
  const ShortString totals = TotalsText(cycle.totals, "Kb");
  if (IsPlainStyle(s)) {
    list.WriteLine(DashRule());
    list.WriteLine(CenterText(totals, 79));
    list.WriteLine(DashRule());
  } else {
    WriteTotalsBox(list, totals);
  }
  list.WriteLine(CenterText(credit, 79));
}

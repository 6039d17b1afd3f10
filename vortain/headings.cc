// The nine section heading designs of the master list.
//
// Every design is drawn line by line from fixed pieces and the section's
// values.  Each padded or centred field is cut to its width, so a framed
// design keeps its right edge in place whatever the board name, section name
// or numbers hold; only the unframed lines grow with their values.  Lines are
// written piece by piece, so a long board name in the logo panel is written
// whole rather than cut at 255 bytes of a line.
//
// The pictures above each design show it with sample values; the code writes
// the code page 437 bytes of the same glyphs.
#include "vortain/headings.h"

#include <iterator>
#include <string_view>

#include "common/run/title_box.h"
#include "common/text/dates.h"
#include "common/text/text.h"

namespace {

// The glyphs that the designs draw in runs.
constexpr char kSingle = '\xC4';       // ─
constexpr char kDouble = '\xCD';       // ═
constexpr char kLowerHalf = '\xDC';    // ▄
constexpr char kUpperHalf = '\xDF';    // ▀
constexpr char kFullBlock = '\xDB';    // █
constexpr char kLightShade = '\xB0';   // ░
constexpr char kMediumShade = '\xB1';  // ▒
constexpr char kDarkShade = '\xB2';    // ▓

ShortString Singles(int count) { return Repeat(kSingle, count); }
ShortString Doubles(int count) { return Repeat(kDouble, count); }
ShortString Blanks(int count) { return Repeat(' ', count); }

// A band that darkens from left to right: |each| × ░, ▒ and ▓, then
// |solid| × █.  ShadeFalling is the same band seen from the other side, so
// the two close a line symmetrically.
ShortString ShadeRising(int each, int solid) {
  return Repeat(kLightShade, each) + Repeat(kMediumShade, each) + Repeat(kDarkShade, each) +
         Repeat(kFullBlock, solid);
}
ShortString ShadeFalling(int each, int solid) {
  return Repeat(kFullBlock, solid) + Repeat(kDarkShade, each) + Repeat(kMediumShade, each) +
         Repeat(kLightShade, each);
}

// Writes |pieces| one after the other and ends the line with CR LF.
template <typename... Pieces>
void Line(TextOutput& list, const Pieces&... pieces) {
  (list.Write(std::string_view(pieces)), ...);
  list.EndLine();
}

// The stamp of the moment the line is written: MM-DD-YYYY at HH:MM.
ShortString Stamp() { return DateText() + " at " + TimeText(); }

ShortString Number(int64_t value) { return LongToStr(value); }
ShortString Grouped(int64_t value) { return LongToStrGrouped(value); }
// Styles 2 and 8 work the kilobytes out from the byte sum; the others show
// the caller's count.  Both are bytes div 1024, so 1536 bytes show as 1kb.
ShortString BytesInKilobytes(const SectionValues& v) { return Number(v.bytes / 1024); }

// "Area 7 - Utilities": the designs that centre the section name drop the
// spaces that fill its stored field first, or the centring would be off.
ShortString AreaTitle(const SectionValues& v, std::string_view separator) {
  return "Area " + Number(v.dirno) + separator + Trim(v.section);
}

// ┌─┬─────────────────┬─┐
// │ │     Vortain     │ │
// │ │   version 1.6   │ │     ────────────────────────────────────────────────
// │ │                 │ │     Quiet Harbor BBS
// │ │                 │ │     Area..: 7
// │ └─────────────────┘ │     Desc..: Utilities and tools
// │                     │     Files.: 1,234
// │    ▄▄▄▄▄▄▄▄▄▄▄▄───┐ │     Bytes.: 5,678,901
// │    █▌  ████████   │ │     As of 03-15-2026 at 12:00
// │    █▌  ████████   │ │     ────────────────────────────────────────────────
// └────▀▀▀▀▀▀▀▀▀▀▀▀───┴─┘
// ╒═════════════════════════════════════════════════════════════════════════════╗
// │ File Name     Size     Date                  File Description               ║
// └─────────────────────────────────────────────────────────────────────────────╜
void WriteLogoPanel(TextOutput& list, const SectionValues& v) {
  Line(list);
  Line(list, "\xDA\xC4\xC2", Singles(17), "\xC2\xC4\xBF ");
  Line(list, "\xB3 \xB3", CenterPad(kVortain.display_name, 17), "\xB3 \xB3 ");
  Line(list, "\xB3 \xB3", CenterPad("version 1.6", 17), "\xB3 \xB3     ", Singles(48));
  Line(list, "\xB3 \xB3", Blanks(17), "\xB3 \xB3     ", v.board);
  Line(list, "\xB3 \xB3", Blanks(17), "\xB3 \xB3     Area..: ", Number(v.dirno));
  Line(list, "\xB3 \xC0", Singles(17), "\xD9 \xB3     Desc..: ", v.section);
  Line(list, "\xB3", Blanks(21), "\xB3     Files.: ", Grouped(v.entries));
  Line(list, "\xB3    ", Repeat(kLowerHalf, 12), "\xC4\xC4\xC4\xBF \xB3     Bytes.: ",
       Grouped(v.bytes));
  Line(list, "\xB3    \xDB\xDD  ", Repeat(kFullBlock, 8), "   \xB3 \xB3     As of ", Stamp());
  Line(list, "\xB3    \xDB\xDD  ", Repeat(kFullBlock, 8), "   \xB3 \xB3     ", Singles(48));
  Line(list, "\xC0", Singles(4), Repeat(kUpperHalf, 12), "\xC4\xC4\xC4\xC1\xC4\xD9");
  Line(list, "\xD5", Doubles(77), "\xBB");
  Line(list, "\xB3 File Name     Size     Date", Blanks(18), "File Description", Blanks(15),
       "\xBA");
  Line(list, "\xC0", Singles(77), "\xBD");
}

// ═══════════════════════════════════════════════════════════════════════════════
//                                Quiet Harbor BBS
// ═══════════╤════════════════════════════════════════╤══════════════════════════
//   #: 7     │ Utilities and tools                    │ As of 03-15-2026 at 12:00
// ───────────┴───────────┬────────────────────────────┴──┬───────────────────────
//   ░░░░░▒▒▒▒▒▓▓▓▓▓█████ │     5545kb in 1234 files      │ █████▓▓▓▓▓▒▒▒▒▒░░░░░
// ───────────────────────┴───────────────────────────────┴───────────────────────
// File Name       Size     Date    Description of File Contents
// ═══════════════════════════════════════════════════════════════════════════════
void WriteRuledBand(TextOutput& list, const SectionValues& v) {
  Line(list, Doubles(79));
  Line(list, CenterText(v.board, 79));
  Line(list, Doubles(11), "\xD1", Doubles(40), "\xD1", Doubles(26));
  // One column wider than the rules around it: the stamp ends with a blank.
  Line(list, "  #: ", PadRight(Number(v.dirno), 6), "\xB3 ", PadRight(v.section, 36),
       "   \xB3 As of ", Stamp(), " ");
  Line(list, Singles(11), "\xC1", Singles(11), "\xC2", Singles(28), "\xC1\xC4\xC4\xC2", Singles(23));
  Line(list, "  ", ShadeRising(5, 5), " \xB3",
       CenterPad(BytesInKilobytes(v) + "kb in " + Number(v.entries) + " files", 31), "\xB3 ",
       ShadeFalling(5, 5), "  ");
  Line(list, Singles(23), "\xC1", Singles(31), "\xC1", Singles(23));
  Line(list, "File Name       Size     Date    Description of File Contents", Blanks(13));
  Line(list, Doubles(79));
}

// ╒═════════════════════════════════════════════════════════════════════════════╕
// │                              Quiet Harbor BBS                               │
// ╞══════════╤══════════════════════════════════════════════════════════════════╡
// │ Dir 7    │ Utilities and tools                                              │
// ├──────────┴─────────────┬───────────────────────┬────────────────────────────┤
// │ Files:            1234 │ Bytes:      5,678,901 │ As of 03-15-2026 at 12:00  │
// ╞════════════╤═══════╤═══╧══════╤════════════════╧════════════════════════════╡
// │ File Name  │  Size │   Date   │ Description of File Contents                │
// ╘════════════╧═══════╧══════════╧═════════════════════════════════════════════╛
void WriteGridFrame(TextOutput& list, const SectionValues& v) {
  Line(list);
  Line(list, "\xD5", Doubles(77), "\xB8");
  Line(list, "\xB3", CenterPad(v.board, 77), "\xB3");
  Line(list, "\xC6", Doubles(10), "\xD1", Doubles(66), "\xB5");
  Line(list, "\xB3 Dir ", PadRight(Number(v.dirno), 5), "\xB3 ", PadRight(v.section, 36),
       Blanks(29), "\xB3");
  Line(list, "\xC3", Singles(10), "\xC1", Singles(13), "\xC2", Singles(23), "\xC2", Singles(28),
       "\xB4");
  Line(list, "\xB3 Files:", PadLeft(Number(v.entries), 16), " \xB3 Bytes:",
       PadLeft(Grouped(v.bytes), 15), " \xB3 As of ", Stamp(), "  \xB3");
  Line(list, "\xC6", Doubles(12), "\xD1", Doubles(7), "\xD1\xCD\xCD\xCD\xCF", Doubles(6), "\xD1",
       Doubles(16), "\xCF", Doubles(28), "\xB5");
  Line(list, "\xB3 File Name  \xB3  Size \xB3   Date   \xB3 Description of File Contents",
       Blanks(16), "\xB3");
  Line(list, "\xD4", Doubles(12), "\xCF", Doubles(7), "\xCF", Doubles(10), "\xCF", Doubles(45),
       "\xBE");
}

// ╓──────────────╥──────────────────────────────────────────────────────────────╖
// ║ Area 7       ║ Utilities and tools                        1234 files 5545kb ║
// ╙──────────────╨──────────────────────────────────────────────────────────────╜
void WriteAreaBar(TextOutput& list, const SectionValues& v) {
  Line(list);
  Line(list, "\xD6", Singles(14), "\xD2", Singles(62), "\xB7");
  Line(list, "\xBA Area ", PadRight(Number(v.dirno), 7), " \xBA ", PadRight(v.section, 36), "  ",
       PadLeft(Number(v.entries) + " files " + Number(v.kilobytes) + "kb", 22), " \xBA");
  Line(list, "\xD3", Singles(14), "\xD0", Singles(62), "\xBD");
}

// Plain ASCII, for boards whose callers cannot show the box glyphs.
// -------------------------------------------------------------------------------
//                                Quiet Harbor BBS
//
//                          Area 7 - Utilities and tools
//
//                              5545kb in 1234 files
//
//   File Name     Size     Date     Description of File Contents
// -------------------------------------------------------------------------------
void WritePlainText(TextOutput& list, const SectionValues& v) {
  Line(list, Repeat('-', 79));
  Line(list, CenterText(v.board, 79));
  Line(list, " ");
  Line(list, CenterText(AreaTitle(v, " - "), 79));
  Line(list, " ");
  Line(list, CenterText(Number(v.kilobytes) + "kb in " + Number(v.entries) + " files", 79));
  Line(list, " ");
  Line(list, "  File Name     Size     Date     Description of File Contents", Blanks(17));
  Line(list, Repeat('-', 79));
}

// The shaded box is 78 columns wide; its closing block repeats the frame.
void WriteShadedBoxRule(TextOutput& list, std::string_view left, std::string_view right) {
  Line(list, left, Doubles(76), right);
}
void WriteShadedBoxBand(TextOutput& list, std::string_view text) {
  Line(list, "\xB3", ShadeRising(3, 0), CenterPad(text, 58), ShadeFalling(3, 0), "\xB3");
}

// ╒════════════════════════════════════════════════════════════════════════════╕
// │░░░▒▒▒▓▓▓                     Quiet Harbor BBS                     ▓▓▓▒▒▒░░░│
// │                        Area 7 - Utilities and tools                        │
// ├────────────────────────────────────────────────────────────────────────────┤
// │ File Name      Size    Date    File Description        03-15-2026 at 12:00 │
// ╘════════════════════════════════════════════════════════════════════════════╛
void WriteShadedBox(TextOutput& list, const SectionValues& v) {
  Line(list);
  WriteShadedBoxRule(list, "\xD5", "\xB8");
  WriteShadedBoxBand(list, v.board);
  Line(list, "\xB3", CenterPad(AreaTitle(v, " - "), 76), "\xB3");
  Line(list, "\xC3", Singles(76), "\xB4");
  Line(list, "\xB3 File Name      Size    Date    File Description    ", PadLeft(Stamp(), 23),
       " \xB3");
  WriteShadedBoxRule(list, "\xD4", "\xBE");
}

// ╒════════════════════════════════════════════════════════════════════════════╕
// │░░░▒▒▒▓▓▓                 1234 files using 5545Kb                  ▓▓▓▒▒▒░░░│
// ╘════════════════════════════════════════════════════════════════════════════╛
void WriteShadedBoxClosing(TextOutput& list, const SectionValues& v) {
  WriteShadedBoxRule(list, "\xD5", "\xB8");
  WriteShadedBoxBand(list, Number(v.entries) + " files using " + Number(v.kilobytes) + "Kb");
  WriteShadedBoxRule(list, "\xD4", "\xBE");
  Line(list);
}

// ╒═════════════════════════════════════════════════════════════════════════════╕
// │▀▄▀▄▀▄▀▄▀▄▀                   Quiet Harbor BBS                    ▀▄▀▄▀▄▀▄▀▄▀│
// │▀▄▀▄▀▄▀▄▀▄▀             Area 7 ■ Utilities and tools              ▀▄▀▄▀▄▀▄▀▄▀│
// │▀▄▀▄▀▄▀▄▀▄▀ Files.: 1234                        Bytes.: 5,678,901 ▀▄▀▄▀▄▀▄▀▄▀│
// ╘═════════════════════════════════════════════════════════════════════════════╛
//   File Name    Size      Date    File Description           03-15-2026 at 12:00
// ═══════════════════════════════════════════════════════════════════════════════
void WriteCheckerFrame(TextOutput& list, const SectionValues& v) {
  constexpr std::string_view kChecks = "\xDF\xDC\xDF\xDC\xDF\xDC\xDF\xDC\xDF\xDC\xDF";
  Line(list);
  Line(list, "\xD5", Doubles(77), "\xB8");
  Line(list, "\xB3", kChecks, CenterPad(v.board, 55), kChecks, "\xB3");
  Line(list, "\xB3", kChecks, " ", CenterPad(AreaTitle(v, " \xFE "), 53), " ", kChecks, "\xB3");
  Line(list, "\xB3", kChecks, " Files.: ", PadRight(Number(v.entries), 10),
       PadLeft("Bytes.: " + Grouped(v.bytes), 35), " ", kChecks, "\xB3");
  Line(list, "\xD4", Doubles(77), "\xBE");
  Line(list, "  File Name    Size      Date    File Description", Blanks(11), Stamp());
  Line(list, Doubles(79));
}

// ╒═════════╤═══════════════════════════════════════════════════════════════════╕
// │ #7      │ Utilities and tools                           03-15-2026 at 12:00 │
// ├─────────┴──────────┬───────────────────────────────────┬────────────────────┤
// │░░░░░▒▒▒▒▒▓▓▓▓▓█████│       5545 kb in 1234 files       │█████▓▓▓▓▓▒▒▒▒▒░░░░░│
// ╘════════════════════╧═══════════════════════════════════╧════════════════════╛
void WriteNumberedGrid(TextOutput& list, const SectionValues& v) {
  Line(list);
  Line(list, "\xD5", Doubles(9), "\xD1", Doubles(67), "\xB8");
  Line(list, "\xB3 #", PadRight(Number(v.dirno), 7), "\xB3 ", PadRight(TrimBlanks(v.section), 44),
       "  ", Stamp(), " \xB3");
  Line(list, "\xC3", Singles(9), "\xC1", Singles(10), "\xC2", Singles(35), "\xC2", Singles(20),
       "\xB4");
  Line(list, "\xB3", ShadeRising(5, 5), "\xB3",
       CenterPad(BytesInKilobytes(v) + " kb in " + Number(v.entries) + " files", 35), "\xB3",
       ShadeFalling(5, 5), "\xB3");
  Line(list, "\xD4", Doubles(20), "\xCF", Doubles(35), "\xCF", Doubles(20), "\xBE");
}

// ╔═════════════════════════════════════════════════════════════════════════════╗
// ║ Area: 7                                                                     ║
// ╟─────────────────────────────────────────────────────────────────────────────╢
// ║     : Utilities and tools                                                   ║
// ╚═════════════════════════════════════════════════════════════════════════════╝
void WriteDoubleFrame(TextOutput& list, const SectionValues& v) {
  Line(list);
  Line(list, "\xC9", Doubles(77), "\xBB");
  Line(list, "\xBA Area: ", PadRight(Number(v.dirno), 25), Blanks(45), "\xBA");
  Line(list, "\xC7", Singles(77), "\xB6");
  Line(list, "\xBA     : ", PadRight(TrimBlanks(v.section), 44), Blanks(26), "\xBA");
  Line(list, "\xC8", Doubles(77), "\xBC");
  Line(list);
}

//                      1234 files in this area (5545 KBytes)
void WriteDoubleFrameClosing(TextOutput& list, const SectionValues& v) {
  const ShortString count =
      Number(v.entries) + " files in this area (" + Number(v.kilobytes) + " KBytes)";
  Line(list, CenterPad(count, 79));
  Line(list);
}

using Design = void (*)(TextOutput&, const SectionValues&);

// The designs by header style, style 1 first.
constexpr Design kHeadings[] = {
    WriteLogoPanel, WriteRuledBand,    WriteGridFrame,    WriteAreaBar,     WritePlainText,
    WriteShadedBox, WriteCheckerFrame, WriteNumberedGrid, WriteDoubleFrame,
};
constexpr int kStyleCount = static_cast<int>(std::size(kHeadings));

}  // namespace

void WriteSectionHeading(TextOutput& list, const SectionValues& values) {
  // Any other style is no error: the sections are then listed bare.
  if (values.style < 1 || values.style > kStyleCount) return;
  kHeadings[values.style - 1](list, values);
}

void WriteSectionClosing(TextOutput& list, const SectionValues& values) {
  switch (values.style) {
    case 6:
      WriteShadedBoxClosing(list, values);
      break;
    case 9:
      WriteDoubleFrameClosing(list, values);
      break;
    default:
      break;  // the other designs end with their section's last line
  }
}

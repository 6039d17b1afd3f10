// Shared pieces of the vortain tests: a small board, configuration files,
// and the expected texts of the summary block and the bulletins, written
// out from the layout of the outputs (not from the program's own code).
//
// Tests run with "HDR 0" unless they say otherwise: no section heading is
// drawn, so the expected lists do not depend on the heading designs.
#ifndef TESTS_VORTAIN_LIST_FIXTURE_H_
#define TESTS_VORTAIN_LIST_FIXTURE_H_

#include <string>
#include <vector>

#include "tests/support/board.h"

namespace vortain_test {

using board_test::Board;
using board_test::Conference;
using board_test::CrLf;
using board_test::DaysAgo;
using board_test::Directory;
using board_test::EntryLine;
using board_test::RunResult;
using board_test::VortainExe;

inline std::string Blanks(size_t n) { return std::string(n, ' '); }
inline std::string Glyphs(char glyph, size_t n) { return std::string(n, glyph); }
inline std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : Blanks(width - text.size()) + text;
}
inline std::string LeftAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text.substr(0, width) : text + Blanks(width - text.size());
}
// Centred with blanks in front only, as a title line is.
inline std::string Centred79(const std::string& text) {
  return Blanks((79 - text.size()) / 2) + text;
}

inline const std::string kDoubleRule = Glyphs('\xCD', 79);
inline const std::string kDashRule = Glyphs('-', 79);
inline const std::string kBoxTop = "\xD5" + Glyphs('\xCD', 77) + "\xB8";
inline const std::string kBoxBottom = "\xD4" + Glyphs('\xCD', 77) + "\xBE";
inline const std::string kShades = "\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2";
inline const std::string kShadesBack = "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0";
inline const std::string kCredit = Centred79("Vortain ver. 1.6");
inline const std::string kNoNewFiles =
    Blanks(23) + "-=- No New Files in This Area -=-";

// The heading of the summary table: "Area", "Description", "Files" and
// "File Sizes" centred in their columns, |gap| before the files column.
inline std::string ColumnHeading(const std::string& gap) {
  return "   Area    " + Blanks(12) + "Description" + Blanks(13) + gap + "  Files   " +
         Blanks(3) + "File Sizes";
}

// One row of the summary table: number (4), name (36), entries (9), bytes
// with separators (17).
inline std::string Row(int number, const std::string& name, int entries,
                       const std::string& bytes) {
  return "  " + RightAligned(std::to_string(number), 4) + Blanks(5) + LeftAligned(name, 36) +
         RightAligned(std::to_string(entries), 9) + RightAligned(bytes, 17);
}

inline std::string TotalsLine(const std::string& totals) {
  std::string centred = Blanks((59 - totals.size()) / 2) + totals;
  centred += Blanks(59 - centred.size());
  return "\xB3" + kShades + centred + kShadesBack + "\xB3";
}

// The summary block that ends the master list (any style but 5).
inline std::vector<std::string> ListSummary(const std::vector<std::string>& rows,
                                            const std::string& totals, bool all_files) {
  std::vector<std::string> lines = {""};
  if (all_files) lines.push_back("+ = Files newer than 30 days");
  lines.push_back(kDoubleRule);
  lines.push_back(Blanks(26) + "Summary of file directories");
  lines.push_back("");
  lines.push_back(ColumnHeading("  "));
  lines.push_back(kDoubleRule);
  lines.insert(lines.end(), rows.begin(), rows.end());
  for (const std::string& line : {std::string(), kBoxTop, TotalsLine(totals), kBoxBottom, kCredit}) {
    lines.push_back(line);
  }
  return lines;
}

// The plain bulletin of a conference named |name| (as it shows, padding
// included).
inline std::vector<std::string> PlainBulletin(const std::string& board, const std::string& name,
                                              const std::vector<std::string>& rows,
                                              const std::string& totals) {
  std::vector<std::string> lines = {kDoubleRule, Centred79(board),
                                    Centred79(name + " conference summary bulletin"),
                                    ColumnHeading("   "), kDoubleRule};
  lines.insert(lines.end(), rows.begin(), rows.end());
  for (const std::string& line : {std::string(), kBoxTop, TotalsLine(totals), kBoxBottom, kCredit}) {
    lines.push_back(line);
  }
  return lines;
}

inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A board with conference 0 "MAIN" (12 NUL-padded bytes), its DIR.LST and
// the public upload file UPLOADS.
inline void WriteConference(const Board& board, const std::vector<Directory>& directories) {
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", "UPLOADS"}});
  board.WriteDirList("DIR.LST", directories);
}

// The keywords every test needs, then |extra|.
inline std::vector<std::string> Config(const std::vector<std::string>& extra,
                                       const std::string& days = "0") {
  std::vector<std::string> lines = {"NAME Test Board", "TITLE All Files", "OUTPUT ALL.LST",
                                    "OLDDAYS " + days,  "PROCESS 0",      "CNAMES CNAMES.@@@",
                                    "HDR 0"};
  lines.insert(lines.end(), extra.begin(), extra.end());
  return lines;
}

inline RunResult RunVortain(const Board& board, const std::vector<std::string>& args) {
  return board.Run(VortainExe(), args);
}

// "Test Board" is "NAME Test Board"; "MAIN" padded with 8 NULs shows as
// "MAIN" and 8 blanks.
inline const std::string kBoard = "Test Board";
inline const std::string kMainName = "MAIN" + Blanks(8);

}  // namespace vortain_test

#endif  // TESTS_VORTAIN_LIST_FIXTURE_H_

// The line checks of one DIR file: each problem is found on its line, with
// its severity, and clean lines give nothing.  Every case runs twice, with
// the reader's usual buffer and with one of seven bytes, so that lines
// broken across refills are read as whole lines.
#include "pcbcheck/dir_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcbcheck/report.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::EntryLine;

// Acts as both the finding sink and the entry handler that CheckDirLines takes. Each finding
// becomes "severity check line" and each entry becomes its name, a " deleted" mark and its size,
// so a whole run compares as vectors of strings.
class Collect : public FindingSink, public EntryHandler {
 public:
  void Add(const Finding& f) override {
    findings.push_back(std::string(SeverityName(f.severity)) + " " + std::string(f.check) + " " +
                       std::to_string(f.place.line));
    messages.push_back(f.message);
  }
  void OnEntry(const ListedEntry& e) override {
    entries.push_back(std::string(e.name) + (e.deleted ? " deleted" : "") + " " +
                      std::to_string(e.size));
  }
  std::vector<std::string> findings, messages, entries;
};

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> findings;  // "severity check line"
  // How many times OnEntry was called, deleted entries included.
  size_t entries;
};

// A well-formed entry of size 1000. Only the date can be changed, for the date cases.
std::string Entry(const std::string& name, const std::string& date = "03-01-26") {
  return EntryLine(name, 1000, date, "A description");
}

// 31 blanks and a bar put the continuation mark in column 32. kIndent gives the same indent
// without the bar.
const std::string kBar = std::string(31, ' ') + "| ";
const std::string kIndent = std::string(31, ' ');

std::vector<Case> Cases() {
  std::string size_text = Entry("B.ZIP");
  // Columns 13 to 21 (offset 12, 9 bytes) get a size with a thousands comma, which gives the
  // entry-size warning.
  size_text.replace(12, 9, "    1,234");
  // The month is padded with a blank instead of a zero. The message test shows this is warned
  // about because some of the programs skip such an entry.
  std::string padded_month = Entry("P.ZIP", " 5-10-85");
  std::string wide(79, 'w');
  // 74 visible columns in 82 bytes. The clean case shows that the two 4-byte colour codes do not
  // count toward the line width.
  std::string coloured = "@X0E" + std::string(37, 'x') + "@X0F" + std::string(37, 'y');  // 74 wide
  std::string twelve_lower;
  // Twelve entries with lower-case names, one note per line. The expected list runs 1 to 10 and
  // then 12: after ten findings of a kind the rest are folded into one finding at the line of the
  // last.
  for (char c = 'a'; c < 'a' + 12; ++c) twelve_lower += Entry(std::string(1, c) + ".zip") + "\r\n";
  // In "clean", banners, the header, the continuations, the "Uploaded by" line and a DELETED entry
  // give nothing, and the DELETED line still counts as an entry. In "dates", 02-29-24 and 02-29-00
  // pass as leap days, while months over 12, days over a month's length and 02-29-25 are warned
  // about. Text behind 0x1A is an error only when it holds an entry, and only line ends, end marks
  // and NULs behind it give nothing. For line ends, the first line with a bare LF or a stray CR is
  // reported, as is a last line without CRLF.
  return {
      {"clean",
       board_test::CrLf({"@X0E    The banner of the area", "", "Filename     Size     Date",
                         "============ ======== ========", Entry("A.ZIP"), kBar + "more text",
                         kIndent + "  Uploaded by: Sysop",
                         EntryLine("OLD.ZIP", 5, "DELETED", "gone"), coloured}),
       {},
       2},
      {"size", board_test::CrLf({size_text}), {"warning entry-size 1"}, 1},
      {"dates",
       board_test::CrLf({Entry("A.ZIP", "13-01-96"), Entry("B.ZIP", "01-32-96"),
                         Entry("C.ZIP", "02-29-25"), Entry("D.ZIP", "02-29-24"),
                         Entry("E.ZIP", "02-29-00"), padded_month}),
       {"warning entry-date 1", "warning entry-date 2", "warning entry-date 3",
        "warning entry-date 6"},
       6},
      {"lower case", board_test::CrLf({Entry("kiss2net.zip")}), {"note entry-lower-case 1"}, 1},
      {"no description",
       board_test::CrLf({Entry("T.ZIP").substr(0, 33)}),
       {"warning entry-no-description 1"},
       1},
      {"colour codes",
       board_test::CrLf({"@X0F" + Entry("A.ZIP"), Entry("AB@X0C.ZIP")}),
       {"warning colour-code-in-columns 1", "warning colour-code-in-columns 2"},
       2},
      {"continuation",
       board_test::CrLf({Entry("A.ZIP"), kIndent + "x forgot the bar", "A banner line",
                         kIndent + "  an indented banner line"}),
       {"warning continuation-bar 2"},
       1},
      {"width",
       board_test::CrLf({wide, std::string(300, 'l')}),
       {"note line-too-long 1", "warning line-too-long 2"},
       0},
      {"nul", board_test::CrLf({std::string("abc\0def", 7)}), {"warning nul-byte 1"}, 0},
      {"entry behind the end mark",
       board_test::CrLf({Entry("A.ZIP")}) + "\x1A" + board_test::CrLf({Entry("HIDDEN.ZIP")}),
       {"error text-after-end-mark 2"},
       1},
      {"junk behind the end mark", "text\x1Ajunk\r\n", {"warning text-after-end-mark 1"}, 0},
      {"nothing behind the end mark",
       board_test::CrLf({Entry("A.ZIP")}) + "\x1A\r\n\x1A\0\0",
       {},
       1},
      {"LF alone", "a\nb\nc\r\n", {"warning line-end 1"}, 0},
      {"stray CR", "a\r\nb\rc\r\n", {"warning line-end 2"}, 0},
      {"no last line end", "a\r\nb", {"warning line-end 2"}, 0},
      {"many of one kind",
       twelve_lower,
       {"note entry-lower-case 1", "note entry-lower-case 2", "note entry-lower-case 3",
        "note entry-lower-case 4", "note entry-lower-case 5", "note entry-lower-case 6",
        "note entry-lower-case 7", "note entry-lower-case 8", "note entry-lower-case 9",
        "note entry-lower-case 10", "note entry-lower-case 12"},
       12},
  };
}

// Writes the bytes as DIR1, reads them with the given buffer size, and passes the same Collect as
// both sink and handler. The Place names the file that each finding refers to.
Collect Check(const Board& board, const std::string& bytes, size_t buffer_size) {
  board.Write("DIR1", bytes);
  DirFileReader reader(buffer_size);
  int error = 0;
  EXPECT_TRUE(reader.Open(board.Path("DIR1"), &error));
  Collect collect;
  Place place;
  place.file = "DIR1";
  CheckDirLines(reader, place, collect, collect);
  return collect;
}

TEST(PcbcheckDirLines, FindsEachProblemOnItsLine) {
  Board board;
  for (const Case& c : Cases()) {
    // A 7-byte buffer is shorter than nearly every line, so each line crosses several refills. The
    // results must match those of the default buffer.
    for (size_t buffer : {DirFileReader::kDefaultBufferSize, size_t{7}}) {
      Collect got = Check(board, c.bytes, buffer);
      EXPECT_EQ(got.findings, c.findings) << c.name << ", buffer " << buffer;
      EXPECT_EQ(got.entries.size(), c.entries) << c.name << ", buffer " << buffer;
    }
  }
}

TEST(PcbcheckDirLines, SaysWhatIsWrong) {
  Board board;
  // A 64-byte buffer is used for all these messages, so the million-byte line below runs far past
  // it.
  auto messages = [&board](const std::string& bytes) { return Check(board, bytes, 64).messages; };
  EXPECT_EQ(messages(board_test::CrLf({Entry("A.ZIP", "13-01-96")}))[0],
            "the date \"13-01-96\" cannot be: month 13");
  EXPECT_EQ(messages(board_test::CrLf({Entry("A.ZIP", "02-29-25")}))[0],
            "the date \"02-29-25\" cannot be: February 2025 has 28 days");
  EXPECT_EQ(messages("a\nb\nc\r\n")[0],
            "2 lines end in LF alone, without CR (the first is line 1)");
  // The message gives the full length of the line, not just the 255 bytes that are read.
  EXPECT_EQ(messages(std::string(1000000, 'x') + "\r\n")[0],
            "the line is 1000000 bytes long: the programs of the suite read only its first 255");
  EXPECT_EQ(messages(board_test::CrLf({Entry("P.ZIP", " 5-10-85")}))[0],
            "the date \" 5-10-85\" has a blank for the month's first digit: PCBoard shows the "
            "entry; only vortain and quendo skip it");
  // Two lines lie behind the mark, one of them an entry, and both counts appear in the message.
  // The single line of junk below gets the singular wording and no entry count.
  EXPECT_EQ(messages(board_test::CrLf({Entry("A.ZIP")}) + "\x1A" +
                     board_test::CrLf({Entry("HIDDEN.ZIP"), "and a line"}))[0],
            "text after the end mark (0x1A): PCBoard never shows the 2 lines behind it (1 file "
            "entry), and halbrix's next run removes them");
  EXPECT_EQ(messages("text\x1Ajunk")[0],
            "text after the end mark (0x1A): PCBoard never shows the line behind it, and "
            "halbrix's next run removes it");
}

// A size is read only when the nine columns hold one run of digits with blanks only before or
// after it, leading zeros allowed. Blanks inside the run, tabs, a minus sign or all blanks give
// -1.
TEST(PcbcheckDirLines, ReadsEverySizeColumnAsThePrograms) {
  // Columns 13-21 as they stand, and the size read from them.  The lines
  // are marked DELETED: a dated entry needs a digit in column 21.
  const std::vector<std::pair<std::string, int64_t>> cases = {
      {"     1000", 1000},      {"123456789", 123456789}, {"000000042", 42},
      {"        0", 0},         {"12345    ", 12345},     {"  12345  ", 12345},
      {"   12 345", -1},        {"         ", -1},        {"   \t12345", -1},
      {"  1234\t  ", -1},        {"  -12345 ", -1},        {"1234567 8", -1},
  };
  Board board;
  for (const auto& [column, size] : cases) {
    // Each column must be exactly 9 bytes, or the replace below would shift the date and the
    // description.
    ASSERT_EQ(column.size(), 9u) << '"' << column << '"';
    std::string line = EntryLine("S.ZIP", 7, "DELETED", "gone");
    line.replace(12, 9, column);
    const Collect got = Check(board, board_test::CrLf({line}), DirFileReader::kDefaultBufferSize);
    ASSERT_EQ(got.entries.size(), 1u) << column;
    EXPECT_EQ(got.entries[0], "S.ZIP deleted " + std::to_string(size)) << '"' << column << '"';
  }
}

TEST(PcbcheckDirLines, HandsOnEveryEntryWithItsSize) {
  Board board;
  std::string no_size = Entry("N.ZIP");
  // A size that cannot be read still hands the entry on, with size -1. A line that starts with a
  // colour code is still taken as the entry C.ZIP.
  no_size.replace(12, 9, "   -12345");
  Collect got =
      Check(board,
            board_test::CrLf({Entry("A.ZIP"), no_size, EntryLine("OLD.ZIP", 7, "DELETED", "gone"),
                              "@X0F" + Entry("C.ZIP")}),
            DirFileReader::kDefaultBufferSize);
  EXPECT_EQ(got.entries, (std::vector<std::string>{"A.ZIP 1000", "N.ZIP -1", "OLD.ZIP deleted 7",
                                                   "C.ZIP 1000"}));
}

}  // namespace

// A DIR file read as items: headings, includes and entries with the lines
// that go on with them, up to the end mark.  Every case is read with the
// reader's usual buffer and with one of seven bytes, so that items broken
// across refills come out whole.
#include "common/board/dir_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/board/download_paths.h"
#include "common/board/line_tests.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::CrLf;
using board_test::EntryLine;

// Thirty-one spaces and then "| ": the mark of a continuation line that goes with the entry above
// it.
const std::string kBar = std::string(31, ' ') + "| ";

// Each item as "line kind: text", its lines after it as "  kind: text".
std::vector<std::string> Items(const std::string& bytes, size_t buffer, bool* at_mark = nullptr) {
  Board board;
  board.Write("DIR1", bytes);
  // The buffer size sets how many bytes each refill reads, so small values split lines across
  // refills.
  DirEntryReader reader(buffer);
  int error = 0;
  EXPECT_TRUE(reader.Open(board.Path("DIR1"), &error));
  std::vector<std::string> items;
  DirItem item;
  // Next returns false at the end of the file or at the end mark.
  while (reader.Next(item)) {
    static const char* const kKinds[] = {"heading", "include", "entry"};
    // line() is the 1-based line number of the item's first line. The names index DirItemKind,
    // which relies on the enum's order: heading, include, entry.
    std::string first = std::to_string(item.line()) + " " +
                        kKinds[static_cast<int>(item.kind())] + ": " + std::string(item.text());
    if (item.LineCut(0)) first += " [cut]";
    items.push_back(first);
    // Only the lines after the first are attached lines. Index 0 is the item's own line.
    for (size_t i = 1; i < item.line_count(); ++i) {
      static const char* const kLines[] = {"first", "continuation", "uploader", "indented"};
      items.push_back(std::string("  ") + kLines[static_cast<int>(item.LineKind(i))] + ": " +
                      std::string(item.LineText(i)));
    }
  }
  // No case may leave the reader failed, whatever the buffer size.
  EXPECT_FALSE(reader.failed());
  if (at_mark != nullptr) *at_mark = reader.at_end_mark();
  return items;
}

TEST(DirEntries, ItemsAsACallerSeesThem) {
  const std::string a = EntryLine("A.ZIP", 1234, "03-01-26", "First file");
  const std::string gone = EntryLine("GONE.ZIP", 99, "DELETED", "Taken away");
  const std::string b = EntryLine("B.ZIP", 5, "12-31-99", "Second file");
  const std::string uploader = std::string(33, ' ') + "Uploaded by: Sysop";
  // Thirty-one spaces with no bar still count as an indented line of the entry.
  const std::string no_bar = std::string(31, ' ') + "  lost its bar";
  const std::string blank_indent = std::string(40, ' ');
  // The line is 301 characters long, so it comes back as its first 255 and is marked cut.
  const std::string long_line = std::string(300, 'y') + "z";
  // After the 0x1A, HIDDEN.ZIP is never returned.
  const std::string bytes =
      CrLf({"@X0E  Files of the area", "", "Filename     Size     Date", a, kBar + "more about A",
            uploader, gone, "%C:\\PCB\\GEN\\NOTE.TXT  ", b, no_bar, blank_indent,
            kBar + "after the blank", "   a short indent ends the entry", long_line,
            EntryLine("C.ZIP", 7, "01-01-00", "Last")}) +
      "\x1A" + CrLf({EntryLine("HIDDEN.ZIP", 1, "01-01-00", "Behind the mark")});
  // A deleted entry is still an entry. A three-space indent ends the entry and starts a heading. A
  // blank indented line keeps the entry open, so the bar line after it still joins.
  const std::vector<std::string> expected = {
      "1 heading: @X0E  Files of the area",
      "2 heading: ",
      "3 heading: Filename     Size     Date",
      "4 entry: " + a,
      "  continuation: " + kBar + "more about A",
      "  uploader: " + uploader,
      "7 entry: " + gone,
      "8 include: %C:\\PCB\\GEN\\NOTE.TXT  ",
      "9 entry: " + b,
      "  indented: " + no_bar,
      "  indented: " + blank_indent,
      "  continuation: " + kBar + "after the blank",
      "13 heading:    a short indent ends the entry",
      "14 heading: " + long_line.substr(0, 255) + " [cut]",
      "15 entry: " + EntryLine("C.ZIP", 7, "01-01-00", "Last"),
  };
  // A 7-byte buffer forces refills inside lines, inside items and across the end mark.
  for (size_t buffer : {DirFileReader::kDefaultBufferSize, size_t{7}}) {
    bool at_mark = false;
    EXPECT_EQ(Items(bytes, buffer, &at_mark), expected) << buffer;
    EXPECT_TRUE(at_mark);
  }
}

TEST(DirEntries, TheFieldsOfAnEntryAndAnInclude) {
  Board board;
  const std::string plain = EntryLine("UNZIP.EXE", 45678, "03-15-26", "An unpacker");
  std::string odd_size = EntryLine("ODD.ZIP", 1, "03-15-26", "Size in words");
  // This overwrites the size field with "    1,234". A comma in the size makes Size() return -1.
  odd_size.replace(12, 9, "    1,234");
  board.Write("DIR1", CrLf({plain, kBar + "for ZIP files", odd_size,
                            EntryLine("OLD.ZIP", 10, "DELETED", "Gone"), "%  C:\\GEN\\A.TXT "}));
  DirEntryReader reader;
  int error = 0;
  ASSERT_TRUE(reader.Open(board.Path("DIR1"), &error));
  DirItem item;
  ASSERT_TRUE(reader.Next(item));
  EXPECT_EQ(item.Name(), "UNZIP.EXE");
  EXPECT_EQ(item.Size(), 45678);
  EXPECT_EQ(item.Date(), "03-15-26");
  EXPECT_FALSE(item.Deleted());
  EXPECT_EQ(item.Description(), "An unpacker");
  ASSERT_EQ(item.line_count(), 2u);
  EXPECT_EQ(ContinuationText(item.LineText(1)), "for ZIP files");
  ASSERT_TRUE(reader.Next(item));
  EXPECT_EQ(item.Name(), "ODD.ZIP");
  EXPECT_EQ(item.Size(), -1);
  ASSERT_TRUE(reader.Next(item));
  EXPECT_TRUE(item.Deleted());
  // The date field is eight characters wide, so "DELETED" keeps a trailing space.
  EXPECT_EQ(item.Date(), "DELETED ");
  ASSERT_TRUE(reader.Next(item));
  EXPECT_EQ(item.kind(), DirItemKind::kInclude);
  // The "%" and the blanks around the path are dropped.
  EXPECT_EQ(item.IncludePath(), "C:\\GEN\\A.TXT");
  EXPECT_FALSE(reader.Next(item));
  // The file ends without a 0x1A, so no end mark is reported.
  EXPECT_FALSE(reader.at_end_mark());
}

// The entry has kMaxLines + 6 lines in all. It keeps kMaxLines of them and counts the 6 it dropped
// in more_lines().
TEST(DirEntries, AnEntryKeepsItsFirstLinesOnly) {
  std::vector<std::string> lines = {EntryLine("A.ZIP", 1, "03-15-26", "Flooded")};
  for (size_t i = 0; i < DirItem::kMaxLines + 5; ++i) lines.push_back(kBar + "again");
  lines.push_back("The end");
  Board board;
  board.Write("DIR1", CrLf(lines));
  DirEntryReader reader;
  int error = 0;
  ASSERT_TRUE(reader.Open(board.Path("DIR1"), &error));
  DirItem item;
  ASSERT_TRUE(reader.Next(item));
  EXPECT_EQ(item.line_count(), DirItem::kMaxLines);
  EXPECT_EQ(item.more_lines(), 6u);
  ASSERT_TRUE(reader.Next(item));
  EXPECT_EQ(item.text(), "The end");
  // The numbering counts the dropped lines too: "The end" is line kMaxLines + 7.
  EXPECT_EQ(item.line(), DirItem::kMaxLines + 7);
}

TEST(DownloadPaths, FoldersWithTheirLines) {
  Board board;
  // Blank and whitespace-only lines are skipped, and surrounding blanks are trimmed.
  board.Write("DLPATH.LST", "C:\\FILES\\A\\\r\n\r\n  \t\r\n  D:\\CD\\  \r\nC:\\LAST\x1A" "C:\\HIDDEN\r\n");
  DownloadPathList list;
  int error = 0;
  ASSERT_TRUE(list.Open(board.Path("DLPATH.LST"), &error));
  std::vector<std::string> folders;
  while (list.Next()) {
    folders.push_back(std::to_string(list.line()) + " " + std::string(list.folder()));
  }
  // Read as the suite's text reader reads lines: a 0x1A ends a line.
  EXPECT_EQ(folders, (std::vector<std::string>{"1 C:\\FILES\\A\\", "4 D:\\CD\\", "5 C:\\LAST",
                                               "6 C:\\HIDDEN"}));
  // A missing file fails with error 2.
  EXPECT_FALSE(list.Open(board.Path("MISSING.LST"), &error));
  EXPECT_EQ(error, 2);
}

}  // namespace

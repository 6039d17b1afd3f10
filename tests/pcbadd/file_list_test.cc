/*
 * Tests FileList, which turns the text of a file description list into a lookup from file name to
 * description. Parse takes the whole text at once, Load reads it from a path and reports through a
 * string why it could not, and Find returns a pointer to the description or null. The expected
 * results show that names match in any case and that continuation lines are joined with "\n".
 */
#include "pcbadd/file_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Turns a name that is not listed into "(none)", so a missing entry and an entry with an empty
// description ("") compare differently.
std::string Listed(const FileList& list, std::string_view name) {
  const std::string* found = list.Find(name);
  return found == nullptr ? "(none)" : *found;
}

// Continuation lines may start with blanks, a bar, or a tab and a bar, and those marks are
// stripped. An empty line ends the entry, so the lines after it belong to no entry. A second
// SAMPLE.ZIP keeps the first description and drops its own lines. Reading stops at the 0x1A end
// mark, even in the middle of a line.
TEST(FileList, EntriesAndTheirContinuationLines) {
  FileList list;
  list.Parse(
      "SAMPLE.ZIP  A sample program, version 1.0\r\n"
      "            that goes on after blanks\r\n"
      "|and after a bar\r\n"
      "\t| and after a tab and a bar\r\n"
      "other.arj\tAnother file\r\n"
      "\r\n"
      "   a line after an empty line belongs to no entry\r\n"
      "NODESC.ZIP\r\n"
      "SAMPLE.ZIP  listed twice: the first entry wins\r\n"
      "   and its lines are not added to it\r\n"
      "AFTER.ZIP   behind the end mark\x1A" "HIDDEN.ZIP  never read\r\n");
  EXPECT_EQ(Listed(list, "sample.zip"),
            "A sample program, version 1.0\nthat goes on after blanks\nand after a bar\n"
            "and after a tab and a bar");
  EXPECT_EQ(Listed(list, "OTHER.ARJ"), "Another file");
  EXPECT_EQ(Listed(list, "NODESC.ZIP"), "");
  EXPECT_EQ(Listed(list, "AFTER.ZIP"), "behind the end mark");
  EXPECT_EQ(Listed(list, "HIDDEN.ZIP"), "(none)");
  EXPECT_EQ(Listed(list, "MISSING.ZIP"), "(none)");
}

// Name in the first 12 columns, then the size, the date and the description from column 34. The
// bar continuation is kept, but the "Uploaded by:" line is not part of the description.
TEST(FileList, AListInPCBoardsOwnLayout) {
  FileList list;
  list.Parse(
      "FILENAME.ZIP123456789  03-15-95  The description from column 34\r\n"
      "                               | and its continuation line\r\n"
      "                                 Uploaded by: Jane Caller\r\n"
      "SMALL.ZIP        1234  03-15-95  Second\r\n");
  EXPECT_EQ(Listed(list, "FILENAME.ZIP"),
            "The description from column 34\nand its continuation line");
  EXPECT_EQ(Listed(list, "SMALL.ZIP"), "Second");
}

// The folder and the file are made in the system temp directory and removed at the end. Every
// check is an EXPECT, so the removal runs even after a failure.
TEST(FileList, LoadSaysWhyAListCannotBeRead) {
  const std::string folder = std::filesystem::temp_directory_path() / "pcbadd-list-test";
  std::filesystem::create_directories(folder + "/FILES.BBS.DIR");
  std::ofstream(folder + "/FILES.BBS") << "A.ZIP  From the file\r\n";
  FileList list;
  std::string problem;
  EXPECT_TRUE(list.Load(folder + "/FILES.BBS", &problem));
  EXPECT_EQ(Listed(list, "A.ZIP"), "From the file");
  EXPECT_FALSE(list.Load(folder + "/FILES.BBS.DIR", &problem));
  EXPECT_EQ(problem, "is a folder");
  EXPECT_FALSE(list.Load(folder + "/MISSING.BBS", &problem));
  EXPECT_EQ(problem, "file not found");
  std::filesystem::remove_all(folder);
}

}  // namespace

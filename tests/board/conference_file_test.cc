// CNAMES.@@@ in PCBoard's own layout: every field at its offset in a record
// of any stored size, the batch programs' blocks two bytes early on the
// same offsets, and a file that gives no conference at all.
#include "common/board/conference_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/board/records.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::ConferenceFields;
using board_test::PcbCnames;

// Every field holds a distinct value, so each accessor is checked against its own offset. The
// security value 0x1234 has different high and low bytes, so byte order shows.
const ConferenceFields kSupport = {
    .name = "Support",
    .dir_list = "C:\\SUP\\DIR.LST",
    .dlpath = "C:\\SUP\\DLPATH.LST",
    .public_dir = "C:\\SUP\\UPLOADS",
    .public_folder = "C:\\UP\\",
    .private_dir = "C:\\SUP\\PRIVATE",
    .private_folder = "C:\\PRIV\\",
    .upload_sort = 2,
    .news = "C:\\SUP\\NEWS",
    .dir_menu = "C:\\SUP\\DIRS",
    .is_public = true,
    .security = 0x1234,
    .private_sort = 4,
};

// The record size is stored in the file. A 600-byte record checks that the fields keep their
// offsets when records are larger than the smallest accepted size.
TEST(ConferenceFile, FieldsAtTheirOffsetsInRecordsOfTheStoredSize) {
  for (uint16_t size : {548, 600}) {
    Board board;
    board.Write("CNAMES.@@@", PcbCnames({{.name = "Main Board"}, kSupport}, size));
    ConferenceFile file;
    CnamesProblem problem;
    int error = 0;
    ASSERT_TRUE(file.Open(board.Path("CNAMES.@@@"), &problem, &error)) << size;
    // count() gives whole records and tail() the bytes left over. Two exact records leave none.
    EXPECT_EQ(file.record_size(), size);
    EXPECT_EQ(file.count(), 2u);
    EXPECT_EQ(file.tail(), 0u);

    ConferenceData record;
    ASSERT_TRUE(file.Read(1, &record));
    EXPECT_EQ(record.Text(cnames::kName), "Support");
    EXPECT_TRUE(record.IsPublic());
    EXPECT_EQ(record.RequiredSecurity(), 0x1234);
    EXPECT_EQ(record.Path(cnames::kConferenceNews), "C:\\SUP\\NEWS");
    EXPECT_EQ(record.Byte(cnames::kPublicUploadSort), 2);
    EXPECT_EQ(record.Path(cnames::kPublicUploadDir), "C:\\SUP\\UPLOADS");
    EXPECT_EQ(record.Path(cnames::kPublicUploadFolder), "C:\\UP\\");
    EXPECT_EQ(record.Byte(cnames::kPrivateUploadSort), 4);
    EXPECT_EQ(record.Path(cnames::kPrivateUploadDir), "C:\\SUP\\PRIVATE");
    EXPECT_EQ(record.Path(cnames::kPrivateUploadFolder), "C:\\PRIV\\");
    EXPECT_EQ(record.Path(cnames::kDirectoriesMenu), "C:\\SUP\\DIRS");
    EXPECT_EQ(record.Path(cnames::kDirList), "C:\\SUP\\DIR.LST");
    EXPECT_EQ(record.Path(cnames::kDownloadPaths), "C:\\SUP\\DLPATH.LST");
    EXPECT_TRUE(record.InUse());

    // Main Board sets only its name, so it reads as not public with security 0.
    ASSERT_TRUE(file.Read(0, &record));
    EXPECT_EQ(record.Text(cnames::kName), "Main Board");
    EXPECT_FALSE(record.IsPublic());
    EXPECT_EQ(record.RequiredSecurity(), 0);
    // Index 2 is past count(), so Read fails.
    EXPECT_FALSE(file.Read(2, &record));
  }
}

TEST(ConferenceFile, TheBatchProgramsBlocksSeeEveryFieldTwoBytesEarly) {
  Board board;
  // The sort type stands between the news path and the public upload path:
  // the blocks see it in front of the path.  A DIR.LST path of 32
  // characters loses its last one to them.
  ConferenceFields support = kSupport;
  support.dir_list = "C:\\PROG\\LISTS\\ALLS\\DIRECTORY.LST";
  board.Write("CNAMES.@@@", PcbCnames({{.name = "Main"}, support}));
  ConferenceFile file;
  CnamesProblem problem;
  int error = 0;
  ASSERT_TRUE(file.Open(board.Path("CNAMES.@@@"), &problem, &error));
  ConferenceData record;
  ASSERT_TRUE(file.Read(1, &record));
  RecordFile blocks;
  // The same file is read a second time as fixed records of ConferenceRecord::kSize bytes, the way
  // the batch programs read it.
  ASSERT_TRUE(blocks.Open(board.Path("CNAMES.@@@"), ConferenceRecord::kSize));
  ConferenceRecord block;
  ASSERT_TRUE(blocks.Read(1, &block));

  // Collects field.width bytes that start two bytes before field.offset. For a field at offset 100
  // of width 32, it takes bytes 98 through 129.
  auto early = [&record](const TextField& field) {
    std::string bytes;
    for (size_t at = field.offset - 2; at < field.offset + field.width - 2; ++at) {
      bytes += static_cast<char>(record.Byte(at));
    }
    return bytes;
  };
  EXPECT_EQ(block.DirListField().str(), early(cnames::kDirList));
  EXPECT_EQ(block.PublicUploadField().str(), early(cnames::kPublicUploadDir));
  // The NUL comes first, then 2, which is kSupport's upload_sort, and then the 'C' that opens
  // C:\SUP\UPLOADS.
  EXPECT_EQ(block.PublicUploadField().str().substr(0, 3), std::string("\0\x02" "C", 3));
  // The name area: the end of the record before, then the name.
  EXPECT_EQ(block.NameBytes().str().substr(0, 7), "Support");

  // What the batch programs make of the paths.
  EXPECT_EQ(record.PathTrimmedInBlock(cnames::kDirList), "C:\\PROG\\LISTS\\ALLS\\DIRECTORY.LS");
  EXPECT_EQ(record.PathSkippingFillInBlock(cnames::kDirList),
            "C:\\PROG\\LISTS\\ALLS\\DIRECTORY.LS");
  // For the upload path, the leading NUL and sort byte do not appear in either reading.
  EXPECT_EQ(record.PathTrimmedInBlock(cnames::kPublicUploadDir), "C:\\SUP\\UPLOADS");
  EXPECT_EQ(record.PathSkippingFillInBlock(cnames::kPublicUploadDir), "C:\\SUP\\UPLOADS");
}

TEST(ConferenceFile, ASlotThatNamesNothingIsNotInUse) {
  ConferenceData record;
  // An all-NUL 548-byte record names nothing. A single non-NUL byte in the private upload folder
  // field is enough to count it as in use.
  record.bytes().assign(548, '\0');
  EXPECT_FALSE(record.InUse());
  record.bytes()[cnames::kPrivateUploadFolder.offset] = 'X';
  EXPECT_TRUE(record.InUse());
}

TEST(ConferenceFile, FilesThatGiveNoConference) {
  Board board;
  // This is one whole record cut down to 300 bytes.
  std::string short_record = PcbCnames({{.name = "Main"}});
  short_record.resize(300);
  // An empty file or a single byte gives no record size. A stated size of 300 is too small. A size
  // with no whole record after it gives no whole record.
  const struct {
    std::string bytes;  // "-": no file at all
    CnamesProblem problem;
  } cases[] = {
      {"-", CnamesProblem::kCannotOpen},
      {"", CnamesProblem::kNoRecordSize},
      {std::string(1, '\x24'), CnamesProblem::kNoRecordSize},
      {PcbCnames({{.name = "Main"}}, 300), CnamesProblem::kRecordTooSmall},
      {std::string("\x24\x02", 2), CnamesProblem::kNoWholeRecord},
      {short_record, CnamesProblem::kNoWholeRecord},
  };
  for (const auto& c : cases) {
    // The file is removed before each case, so the "-" case finds nothing to open.
    board.Remove("CNAMES.@@@");
    if (c.bytes != "-") board.Write("CNAMES.@@@", c.bytes);
    ConferenceFile file;
    CnamesProblem problem = CnamesProblem::kNone;
    int error = 0;
    EXPECT_FALSE(file.Open(board.Path("CNAMES.@@@"), &problem, &error)) << c.bytes.size();
    EXPECT_EQ(problem, c.problem) << c.bytes.size();
    // error carries the system error only when the file cannot be opened (2, not found). It stays
    // 0 for layout problems.
    EXPECT_EQ(error, c.problem == CnamesProblem::kCannotOpen ? 2 : 0);
  }
  // A record cut short after whole ones is the tail.
  board.Write("CNAMES.@@@", PcbCnames({{.name = "Main"}, {.name = "Two"}}) + "x");
  ConferenceFile file;
  CnamesProblem problem;
  int error = 0;
  ASSERT_TRUE(file.Open(board.Path("CNAMES.@@@"), &problem, &error));
  EXPECT_EQ(file.count(), 2u);
  EXPECT_EQ(file.tail(), 1u);
}

}  // namespace

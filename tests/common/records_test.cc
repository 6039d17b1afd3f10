/*
 * Checks the fixed-layout records read from CNAMES.@@@ and DIR.LST files. The first tests fill a
 * ConferenceRecord or DirListRecord with bytes that name their own offsets, then check where each
 * field accessor reads and how FieldPath, TrimmedField and ConferencePath cut a path out of a raw
 * field. The RecordFile tests write record files through the Board fixture, open them with a
 * record size and read block n at n times that size. They also check how reads fail past the end,
 * on a partial last record, after Close and after a failed Open, and which error number Open
 * gives.
 */
#include "common/board/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text/text.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::CnamesBlock;
using board_test::Conference;
using board_test::Directory;
using board_test::DirListRecordBytes;

// L wraps a field's raw bytes as a ShortString, so that embedded NULs reach the helper under test.
std::string S(const ShortString& text) { return text.str(); }
ShortString L(std::string_view field) { return ShortString(field); }

// A record whose every byte tells its own offset, so that a field read at a
// wrong offset or width shows at once.
template <typename Record>
Record Numbered() {
  Record record;
  // The value i % 251 always fits in a byte. In the 548-byte conference record, offset 482 holds
  // 231.
  for (size_t i = 0; i < Record::kSize; ++i) record.bytes[i] = static_cast<unsigned char>(i % 251);
  return record;
}

// Builds the expected field by the same rule as Numbered. Bytes(156, 29) holds the values 156
// through 184.
std::string Bytes(size_t offset, size_t width) {
  std::string bytes;
  for (size_t i = offset; i < offset + width; ++i) bytes += static_cast<char>(i % 251);
  return bytes;
}

TEST(Records, FieldsAtTheirOffsets) {
  ConferenceRecord conference = Numbered<ConferenceRecord>();
  EXPECT_EQ(S(conference.NameArea()), Bytes(0, 14));
  EXPECT_EQ(S(conference.NameBytes()), Bytes(2, 12));
  EXPECT_EQ(S(conference.PublicUploadField()), Bytes(156, 29));
  EXPECT_EQ(S(conference.DirListField()), Bytes(482, 33));

  // DirListRecord is 96 bytes: path 0 to 29, disk path 30 to 59, description 60 to 94, and the
  // sort byte at 95.
  DirListRecord directory = Numbered<DirListRecord>();
  EXPECT_EQ(S(directory.PathField()), Bytes(0, 30));
  EXPECT_EQ(S(directory.DiskPathField()), Bytes(30, 30));
  EXPECT_EQ(S(directory.Description()), Bytes(60, 35));
  // The numbered byte at offset 95 holds 95, so this shows Sort reads the last byte.
  EXPECT_EQ(directory.Sort(), 95);
}

TEST(Records, FieldPathEndsAtTheFirstNul) {
  // The explicit length of 18 keeps the bytes after the NUL, which FieldPath must ignore.
  const std::string path("C:\\PCB\\DIR1\0junk  ", 18);
  EXPECT_EQ(S(FieldPath(L(path))), "C:\\PCB\\DIR1");
  EXPECT_EQ(S(FieldPath(L("  DIR1   "))), "DIR1");
  EXPECT_EQ(S(FieldPath(L(std::string(30, '\0')))), "");
  EXPECT_EQ(S(FieldPath(L(std::string(30, ' ')))), "");
  // The leading 0x01 and space and the 0x1F before the NUL all fall away as codes of 32 or less.
  EXPECT_EQ(S(FieldPath(L(std::string("\x01 DIR1\x1F\0x", 9)))), "DIR1");

  // TrimmedField removes codes of 32 or less at both ends only.
  EXPECT_EQ(S(TrimmedField(L(std::string("\0\0C:\\DIR.LST\0\0  ", 16)))), "C:\\DIR.LST");
  // Unlike FieldPath, TrimmedField keeps an inner NUL and what follows it.
  EXPECT_EQ(S(TrimmedField(L(std::string("DIR1\0X  ", 8)))), std::string("DIR1\0X", 6));
  EXPECT_EQ(S(TrimmedField(L(std::string(29, '\0')))), "");
}

// A CNAMES.@@@ path field seen two bytes early: the end of the field before
// it comes first.
TEST(Records, ConferencePathSkipsTheFillInFront) {
  // Every field needs an explicit length because of its embedded NULs. The upload case shows that
  // a 0x01 sort byte in front also counts as fill.
  const struct {
    std::string field;
    std::string path;
  } cases[] = {
      {std::string("\0\0C:\\PCB\\DIR.LST\0\0\0", 17), "C:\\PCB\\DIR.LST"},
      {std::string("\0\x01" "C:\\UP.DIR\0", 12), "C:\\UP.DIR"},  // the upload sort type
      {std::string("\0 C:\\UP.DIR \0x", 13), "C:\\UP.DIR"},
      {std::string("  DIR.LST\0\0", 11), "DIR.LST"},
      {std::string(33, '\0'), ""},
      // A field whose first byte is no fill reads as before: up to the NUL.
      {std::string("U\0C:\\DIR.LST\0", 14), "U"},
      // The path runs to the end of the field: the part in view.
      {std::string("\0\0C:\\ABCDEFGH", 13), "C:\\ABCDEFGH"},
  };
  for (const auto& c : cases) EXPECT_EQ(S(ConferencePath(L(c.field))), c.path) << c.path;
}

TEST(Records, DescriptionOfBlanks) {
  DirListRecord record;
  // DirListRecordBytes pads an empty description to 35 spaces, so only TrimRight gives the empty
  // text.
  std::string bytes = DirListRecordBytes({"DIR1", ""});
  std::memcpy(record.bytes, bytes.data(), DirListRecord::kSize);
  EXPECT_EQ(S(record.Description()), std::string(35, ' '));
  EXPECT_EQ(S(TrimRight(record.Description())), "");
  EXPECT_EQ(S(FieldPath(record.PathField())), "DIR1");
}

TEST(RecordFile, BlockNIsReadAtNTimes548) {
  Board board;
  // Three 548-byte conference records make a file of 1644 bytes.
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "A.LST", ""}, {"ONE", "B.LST", "UP"}, {"TWO", "C.LST", ""}});
  RecordFile file;
  ASSERT_TRUE(file.Open(board.Path("CNAMES.@@@"), ConferenceRecord::kSize));
  EXPECT_EQ(file.SizeInBytes(), 548u * 3);
  const char* names[] = {"MAIN", "ONE", "TWO"};
  const char* lists[] = {"A.LST", "B.LST", "C.LST"};
  for (int n = 0; n < 3; ++n) {
    ConferenceRecord record;
    // Block n is read at offset n times 548. Block 2 starts at 1096.
    ASSERT_TRUE(file.Read(static_cast<uint64_t>(n), &record)) << n;
    EXPECT_EQ(S(FieldPath(record.NameBytes())), names[n]);
    EXPECT_EQ(S(FieldPath(record.DirListField())), lists[n]);
  }
  ConferenceRecord record;
  // Block 3 would start at 1644, the end of the file, so the read fails, as does block 1000.
  EXPECT_FALSE(file.Read(3, &record));
  EXPECT_FALSE(file.Read(1000, &record));
  // A failed read leaves the file usable.
  EXPECT_TRUE(file.Read(1, &record));
  EXPECT_EQ(S(FieldPath(record.PublicUploadField())), "UP");
  EXPECT_TRUE(file.Close());
  // After Close, even block 0 no longer reads.
  EXPECT_FALSE(file.Read(0, &record));
}

TEST(RecordFile, IncompleteTailFailsAtTheRead) {
  Board board;
  std::string bytes = DirListRecordBytes({"DIR1", "First"}) + DirListRecordBytes({"DIR2", "Second"});
  // Two full 96-byte records are followed by 50 bytes of a third, giving 242 bytes.
  board.Write("DIR.LST", bytes + DirListRecordBytes({"DIR3", "Third"}).substr(0, 50));
  RecordFile file;
  ASSERT_TRUE(file.Open(board.Path("DIR.LST"), DirListRecord::kSize));
  EXPECT_EQ(file.SizeInBytes(), 96u * 2 + 50);
  DirListRecord record;
  ASSERT_TRUE(file.Read(0, &record));
  EXPECT_EQ(S(TrimRight(record.Description())), "First");
  ASSERT_TRUE(file.Read(1, &record));
  EXPECT_EQ(S(FieldPath(record.PathField())), "DIR2");
  // Block 2 needs bytes 192 to 287, but only 50 of them exist. The read fails instead of giving a
  // partial record.
  EXPECT_FALSE(file.Read(2, &record));
}

TEST(RecordFile, OpenFailuresGiveTheDosError) {
  Board board;
  RecordFile file;
  int error = 0;
  // A missing file and an empty path both give error 2.
  EXPECT_FALSE(file.Open(board.Path("MISSING.@@@"), ConferenceRecord::kSize, &error));
  EXPECT_EQ(error, 2);
  EXPECT_FALSE(file.IsOpen());
  error = 0;
  EXPECT_FALSE(file.Open("", DirListRecord::kSize, &error));
  EXPECT_EQ(error, 2);
  ConferenceRecord record;
  // A failed Open leaves nothing to read from.
  EXPECT_FALSE(file.Read(0, &record));
}

TEST(RecordFile, TheConferenceNameAreaAsStored) {
  Board board;
  // The last member puts two bytes in front of the name. They fill offsets 0 and 1 of the name
  // area.
  Conference conference{"SUPPORT", "DIR.LST", "", std::string("\x01\x02", 2)};
  board.Write("CNAMES.@@@", CnamesBlock(conference));
  RecordFile file;
  ASSERT_TRUE(file.Open(board.Path("CNAMES.@@@"), ConferenceRecord::kSize));
  ConferenceRecord record;
  ASSERT_TRUE(file.Read(0, &record));
  // The name area is the two bytes in front plus the 12 name bytes, with the name padded by NULs.
  EXPECT_EQ(S(record.NameArea()), std::string("\x01\x02SUPPORT\0\0\0\0\0", 14));
  EXPECT_EQ(S(record.NameBytes()), std::string("SUPPORT\0\0\0\0\0", 12));
}

}  // namespace

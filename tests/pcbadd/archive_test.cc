// Descriptions read from archives: every kind, the order of the describing
// members, and the archives and files that must give a message, never a
// crash, a hang or a file on disk.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pcbadd/archive_kind.h"
#include "pcbadd/child_output.h"
#include "pcbadd/description.h"
#include "tests/common/test_util.h"

namespace {

namespace fs = std::filesystem;
using common_test::ScopedEnv;

// The cleaned text that each fixture holding a FILE_ID.DIZ is expected to give, with its lines
// joined by "\n"; several tests compare description.text with it exactly.
constexpr const char* kDizText = "SAMPLE 1.0 - a sample program\nfor the pcbadd tests.";

// Builds the path of a fixture archive under the directory that the PCBADD_FIXTURES macro names,
// so the tests can run from any working directory.
std::string Fixture(const std::string& name) { return std::string(PCBADD_FIXTURES) + "/" + name; }

// Reads the whole file in binary mode, so CR, LF and NUL bytes come back unchanged and a cut made
// with substr is an exact prefix of the archive.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bundles the description that ReadDescription returns with the notices it added, so one call
// gives a test both the result and the messages.
struct Outcome {
  Description description;
  std::vector<Notice> notices;

  // Keeps the notice codes in the order they were added; tests compare the whole vector, so an
  // extra, missing or reordered notice fails.
  std::vector<std::string_view> Codes() const {
    std::vector<std::string_view> codes;
    for (const Notice& notice : notices) codes.push_back(notice.code);
    return codes;
  }
  // Joins the notice texts one per line; it is used only to make failure messages readable.
  std::string Texts() const {
    std::string texts;
    for (const Notice& notice : notices) texts += notice.text + "\n";
    return texts;
  }
};

// Wraps a path the way the program sees a file: host_path is what gets opened, and list_name is
// the bare file name (for example "plain.zip" from ".../plain.zip"). A non-null list lets a
// FileList entry supply the text.
Outcome Read(const std::string& path, const DescriptionOptions& options = {},
             const FileList* list = nullptr) {
  FileToAdd file;
  file.host_path = path;
  file.list_name = fs::path(path).filename().string();
  file.list = list;
  Outcome outcome;
  outcome.description = ReadDescription(file, options, &outcome.notices);
  return outcome;
}

// Gives each test its own scratch directory, which TearDown removes, so files written by one test
// never reach another.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array. A failed
    // ASSERT in SetUp stops the test before it uses an empty dir_.
    char pattern[] = "/tmp/pcbadd-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // remove_all deletes recursively, so the FIFO and the folder made by the tests go as well.
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir_;
};

// Each kind of archive must give the same kDizText with no notice at all; any notice here would
// point to a reading fault.
TEST_F(ArchiveTest, EveryKindThatLibarchiveReads) {
  for (const char* name : {"plain.zip", "lower.zip", "plain.7z", "plain.tar", "plain.tgz",
                           "plain.cab", "plain.rar", "plain.lzh"}) {
    const Outcome outcome = Read(Fixture(name));
    EXPECT_EQ(outcome.description.source, DescriptionSource::kFileIdDiz) << name;
    EXPECT_EQ(outcome.description.text, kDizText) << name;
    EXPECT_TRUE(outcome.notices.empty()) << name << ": " << outcome.Texts();
  }
}

// Zip bytes under an .EXE name are still read as zip. Plain text under a .ZIP name is no archive,
// so it gives only the final "no-description" notice and no archive error.
TEST_F(ArchiveTest, TheKindComesFromTheBytesNotTheName) {
  const Outcome zip_as_exe = Read(Write("PROGRAM.EXE", Bytes(Fixture("plain.zip"))));
  EXPECT_EQ(zip_as_exe.description.source, DescriptionSource::kFileIdDiz);
  const Outcome text_as_zip = Read(Write("FAKE.ZIP", "FILE_ID.DIZ is not in here\r\n"));
  EXPECT_EQ(text_as_zip.description.source, DescriptionSource::kNone);
  EXPECT_EQ(text_as_zip.Codes(), std::vector<std::string_view>{"no-description"});
}

// both.zip carries both members, and FILE_ID.DIZ must win; sdi.zip falls back to DESC.SDI and
// returns its text.
TEST_F(ArchiveTest, FileIdDizBeforeDescSdiWhereverTheyStand) {
  EXPECT_EQ(Read(Fixture("both.zip")).description.source, DescriptionSource::kFileIdDiz);
  const Outcome sdi = Read(Fixture("sdi.zip"));
  EXPECT_EQ(sdi.description.source, DescriptionSource::kDescSdi);
  EXPECT_EQ(sdi.description.text, "The DESC.SDI text");
}

TEST_F(ArchiveTest, OnlyTheTopLevelCounts) {
  // "../../FILE_ID.DIZ" and "DOCS/FILE_ID.DIZ": neither describes the
  // archive, and nothing is written anywhere.
  const auto before = common_test::Names(dir_);
  // Snapshots of the scratch directory before and after, plus a check of the working directory,
  // show that no member was extracted to disk.
  const Outcome outcome = Read(Fixture("traversal.zip"));
  EXPECT_EQ(outcome.description.source, DescriptionSource::kNone);
  EXPECT_EQ(outcome.description.text, kNoDescription);
  EXPECT_EQ(common_test::Names(dir_), before);
  EXPECT_FALSE(fs::exists("FILE_ID.DIZ"));
}

// A FILE_ID.DIZ that cleans to nothing adds "description-empty" and then falls through. The last
// notice quotes kNoDescription, whose text is "No description available".
TEST_F(ArchiveTest, AnEmptyDizGivesWayToTheNextSource) {
  const Outcome outcome = Read(Fixture("empty.zip"));
  EXPECT_EQ(outcome.Codes(), (std::vector<std::string_view>{"description-empty", "no-description"}))
      << outcome.Texts();
  EXPECT_EQ(outcome.description.text, kNoDescription);
  EXPECT_EQ(outcome.notices.back().text, "no description found: \"No description available\"");
}

// The encrypted FILE_ID.DIZ is skipped with a notice, but DESC.SDI in crypt.zip still supplies a
// description, so "no-description" does not follow. crypt.7z has no fallback, so it does.
TEST_F(ArchiveTest, AnEncryptedMemberIsReportedAndSkipped) {
  const Outcome zip = Read(Fixture("crypt.zip"));
  EXPECT_EQ(zip.Codes(), std::vector<std::string_view>{"member-encrypted"});
  EXPECT_EQ(zip.notices[0].text, "FILE_ID.DIZ is encrypted: not read");
  EXPECT_EQ(zip.description.source, DescriptionSource::kDescSdi);

  EXPECT_EQ(Read(Fixture("crypt.7z")).Codes(),
            (std::vector<std::string_view>{"member-encrypted", "no-description"}));
}

TEST_F(ArchiveTest, ABombIsNotReadPastTheLimit) {
  // bomb.zip holds a FILE_ID.DIZ of 1 GB of zeros in 842 bytes.  Reading
  // stops after 64 KB: the memory of the run hardly grows.
  struct rusage before, after;
  ::getrusage(RUSAGE_SELF, &before);
  // ru_maxrss is measured before and after the read. A fully unpacked 1 GB member would add about
  // 1,048,576 KB, far beyond the 32 * 1024 KB allowed below.
  const Outcome outcome = Read(Fixture("bomb.zip"));
  ::getrusage(RUSAGE_SELF, &after);
  EXPECT_EQ(outcome.Codes(),
            (std::vector<std::string_view>{"description-too-large", "no-description"}));
  EXPECT_EQ(outcome.notices[0].text,
            "FILE_ID.DIZ: description too large (more than 64 KB): not read");
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024);  // kilobytes
}

TEST_F(ArchiveTest, TheSearchStopsAtItsLimits) {
  // plain.tgz holds PROG.EXE (25 bytes) before FILE_ID.DIZ.
  DescriptionOptions options;
  // 10 bytes is less than the 25 bytes of PROG.EXE that come before FILE_ID.DIZ, so the limit is
  // reached before the description is found.
  options.limits.unpacked_bytes = 10;
  EXPECT_EQ(Read(Fixture("plain.tgz"), options).Codes(),
            (std::vector<std::string_view>{"archive-search-limit", "no-description"}));
  // Resets the options so the byte limit does not also apply to the member-count case.
  options = DescriptionOptions();
  options.limits.members = 1;
  EXPECT_EQ(Read(Fixture("plain.tar"), options).Codes(),
            (std::vector<std::string_view>{"archive-search-limit", "no-description"}));
}

TEST_F(ArchiveTest, DamagedArchivesGiveAMessageEach) {
  // Every archive cut short at several places: never a crash, and either
  // the description (read before the cut) or a notice.
  for (const char* name : {"plain.zip", "plain.7z", "plain.tar", "plain.tgz", "plain.cab",
                           "plain.rar", "plain.lzh", "bomb.zip"}) {
    const std::string bytes = Bytes(Fixture(name));
    // Cuts the file at 8 bytes, a third, a half and one byte short of the full size. The file is
    // still a regular file, so file_problem stays empty and text falls back to kNoDescription
    // rather than being empty.
    for (size_t length : {size_t{8}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1}) {
      const Outcome outcome = Read(Write("CUT", bytes.substr(0, length)));
      EXPECT_TRUE(outcome.description.file_problem.empty());
      EXPECT_FALSE(outcome.description.text.empty());
      if (outcome.description.source != DescriptionSource::kFileIdDiz) {
        EXPECT_FALSE(outcome.notices.empty()) << name << " cut at " << length;
      }
    }
  }
  // A damaged fixture must still give the full DIZ text.
  const Outcome truncated = Read(Fixture("truncated.zip"));
  EXPECT_EQ(truncated.description.text, kDizText) << truncated.Texts();
}

TEST_F(ArchiveTest, CompressedDataWithoutATarIsNoteworthyOnly) {
  // Starts with the bytes that the ArchiveKind test maps to kCompressed, followed by 20 NULs. Both
  // this and the first 100 bytes of plain.tgz must give "no-tar" instead of an archive error.
  const std::string gzip_text = std::string("\x1F\x8B\x08\x00", 4) + std::string(20, '\0');
  for (const std::string& bytes : {gzip_text, Bytes(Fixture("plain.tgz")).substr(0, 100)}) {
    const Outcome outcome = Read(Write("README.GZ", bytes));
    EXPECT_EQ(outcome.Codes(), (std::vector<std::string_view>{"no-tar", "no-description"}));
  }
}

TEST_F(ArchiveTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  // A FIFO that no one writes to: opening it must not wait.
  const std::string fifo = dir_ + "/PIPE.ZIP";
  // Nothing ever writes to the FIFO, so a blocking open would hang the test; the refusal must come
  // from checking the file type.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Read(fifo).description.file_problem, "is a FIFO (named pipe)");
  fs::create_directory(dir_ + "/FOLDER.ZIP");
  EXPECT_EQ(Read(dir_ + "/FOLDER.ZIP").description.file_problem, "is a folder");
  EXPECT_EQ(Read("/dev/null").description.file_problem, "is a device");
  EXPECT_EQ(Read(dir_ + "/MISSING.ZIP").description.file_problem, "file not found");
  // An empty regular file has no file problem and simply has no description.
  const Outcome empty = Read(Write("EMPTY.ZIP", ""));
  EXPECT_EQ(empty.description.file_problem, "");
  EXPECT_EQ(empty.description.text, kNoDescription);
}

TEST_F(ArchiveTest, AFileListThenDescribeThenNothing) {
  FileList list;
  // A continuation line indented with blanks joins the entry, so the text comes back as two lines
  // separated by "\n".
  list.Parse("NONE.ZIP  From the list\r\n           and its second line\r\n");
  const Outcome listed = Read(Fixture("none.zip"), {}, &list);
  EXPECT_EQ(listed.description.source, DescriptionSource::kFileList);
  EXPECT_EQ(listed.description.text, "From the list\nand its second line");
  EXPECT_TRUE(listed.notices.empty());

  // The archive's own description comes before the list's.
  list.Parse("PLAIN.ZIP  From the list\r\n");
  // plain.zip has its own FILE_ID.DIZ, so it wins even though the list names PLAIN.ZIP.
  EXPECT_EQ(Read(Fixture("plain.zip"), {}, &list).description.source,
            DescriptionSource::kFileIdDiz);

  DescriptionOptions options;
  // With has_describe set, the command-line text wins over the list. Cleaning removes the "@X0E"
  // code unless keep_colours is set, as the next check shows.
  options.has_describe = true;
  options.describe = "Given @X0Eon the command line";
  const Outcome described = Read(Fixture("none.zip"), options, &list);
  EXPECT_EQ(described.description.source, DescriptionSource::kDescribe);
  EXPECT_EQ(described.description.text, "Given on the command line");
  options.clean.keep_colours = true;
  EXPECT_EQ(Read(Fixture("none.zip"), options, &list).description.text,
            "Given @X0Eon the command line");
}

class UnarTest : public ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    // Both lsar and unar must be found on PATH; otherwise the UnarTest cases are skipped rather
    // than failed.
    if (FindOnPath("lsar").empty() || FindOnPath("unar").empty())
      GTEST_SKIP() << "unar is not installed";
  }
};

TEST_F(UnarTest, ArjArcAndZooThroughUnar) {
  for (const char* name : {"plain.arj", "plain.arc", "plain.zoo"}) {
    const Outcome outcome = Read(Fixture(name));
    EXPECT_EQ(outcome.description.source, DescriptionSource::kFileIdDiz) << name;
    EXPECT_EQ(outcome.description.text, kDizText) << name;
    EXPECT_TRUE(outcome.notices.empty()) << name << ": " << outcome.Texts();
  }
  const Outcome encrypted = Read(Fixture("crypt.arj"));
  EXPECT_EQ(encrypted.Codes(),
            (std::vector<std::string_view>{"member-encrypted", "no-description"}));
}

TEST_F(UnarTest, ANameThatLooksLikeAnOptionIsJustAFile) {
  // The helpers get the open file, never its name.
  const std::string path = Write("-o", Bytes(Fixture("plain.arj")));
  const std::string cwd = fs::current_path();
  // Moves into dir_ so Read gets the bare relative name "-o". Afterwards dir_ must still hold only
  // that file, so nothing was extracted next to it.
  fs::current_path(dir_);
  const Outcome outcome = Read("-o");
  fs::current_path(cwd);
  EXPECT_EQ(outcome.description.text, kDizText);
  EXPECT_EQ(common_test::Names(dir_), std::vector<std::string>{"-o"});
}

TEST_F(UnarTest, DamagedArjArchivesGiveAMessage) {
  const std::string bytes = Bytes(Fixture("plain.arj"));
  for (size_t length : {size_t{8}, bytes.size() / 2, bytes.size() - 1}) {
    const Outcome outcome = Read(Write("CUT.ARJ", bytes.substr(0, length)));
    if (outcome.description.source != DescriptionSource::kFileIdDiz) {
      EXPECT_FALSE(outcome.notices.empty()) << length;
    }
  }
}

TEST_F(ArchiveTest, WithoutUnarOldArchivesAreStillAdded) {
  // An empty PATH means FindOnPath finds no helper. The archive is still accepted with no file
  // problem, and a notice names its kind.
  ScopedEnv no_path("PATH", "");
  for (auto [name, kind] :
       {std::pair{"plain.arj", "ARJ"}, {"plain.arc", "ARC"}, {"plain.zoo", "ZOO"}}) {
    const Outcome outcome = Read(Fixture(name));
    EXPECT_EQ(outcome.description.file_problem, "");
    EXPECT_EQ(outcome.description.text, kNoDescription);
    ASSERT_EQ(outcome.Codes(), (std::vector<std::string_view>{"unar-missing", "no-description"}));
    EXPECT_EQ(outcome.notices[0].text,
              std::string(kind) + " archive: install unar to read its FILE_ID.DIZ");
  }
}

TEST(ArchiveKind, ToldFromTheFirstBytes) {
  auto head = [](std::string bytes) {
    // Pads with NULs to kArchiveHeadSize so each case is a full head. The "PK" and "" cases stay
    // short and must give kNone.
    bytes.resize(kArchiveHeadSize, '\0');
    return bytes;
  };
  std::string tar(kArchiveHeadSize, '\0');
  // For tar the marker sits at offset 257 rather than at the start of the head.
  tar.replace(257, 6, "ustar\0", 6);
  std::string zoo = head("ZOO 2.10 Archive.\x1A");
  zoo.replace(20, 4, "\xDC\xA7\xC4\xFD");
  const std::pair<std::string, ArchiveKind> cases[] = {
      {head("PK\x03\x04"), ArchiveKind::kZip},
      {head("PK\x05\x06"), ArchiveKind::kZip},
      {head(std::string("Rar!\x1A\x07\x00", 7)), ArchiveKind::kRar},
      {head(std::string("Rar!\x1A\x07\x01\x00", 8)), ArchiveKind::kRar},
      {head("7z\xBC\xAF\x27\x1C"), ArchiveKind::kSevenZip},
      {head(std::string("MSCF\0\0\0\0", 8)), ArchiveKind::kCab},
      {head("\x1F\x5A-lh5-"), ArchiveKind::kLzh},
      {tar, ArchiveKind::kTar},
      {head("\x1F\x8B\x08"), ArchiveKind::kCompressed},
      {head("\x60\xEA"), ArchiveKind::kArj},
      {head("\x1A\x08SAMPLE.TXT"), ArchiveKind::kArc},
      {zoo, ArchiveKind::kZoo},
      {head("\x1A\x08 NOT A NAME"), ArchiveKind::kNone},
      {head("MZ"), ArchiveKind::kNone},
      {"PK", ArchiveKind::kNone},
      {"", ArchiveKind::kNone},
  };
  for (const auto& [bytes, kind] : cases) {
    // The same two leading bytes give kArc with "SAMPLE.TXT" after them but kNone with " NOT A
    // NAME", so detection looks at more than the first bytes.
    EXPECT_EQ(DetectArchiveKind(bytes), kind) << bytes.substr(0, 8);
  }
}

}  // namespace

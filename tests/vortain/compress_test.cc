// Packing the master list: finding the archiver, the tail it is given, how
// it is started, and what the console says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/text/short_string.h"
#include "tests/vortain/list_fixture.h"
#include "vortain/compress.h"

namespace vortain_test {
namespace {

struct TailCase {
  const char* compress_dir;
  std::string output;
  std::string tail;
};

TEST(BuildCommandTail, NamesTheArchiveAfterTheList) {
  const std::string deep = "C:\\" + std::string(71, 'D') + "\\";  // 75 characters
  const std::vector<TailCase> cases = {
      {"C:\\ARC\\", "C:\\LISTS\\ALLFILES.LST", " -aex C:\\ARC\\ALLFILES C:\\LISTS\\ALLFILES.LST"},
      {"C:\\ARC\\", "C:\\LISTS\\ALLFILES", " -aex C:\\ARC\\ALLFILES C:\\LISTS\\ALLFILES"},
      {"C:\\ARC\\", "C:ALL.LST", " -aex C:\\ARC\\ALL C:ALL.LST"},
      // An empty COMPRESSPATH is "\": the root of the current drive.
      {"\\", "ALL.LST", " -aex \\ALL ALL.LST"},
      // The list path is trimmed of control characters and blanks at both
      // ends; the name is found behind the last "\" all the same.
      {"C:\\ARC\\", "\t C:\\LISTS\\NEW.LST \t", " -aex C:\\ARC\\NEW C:\\LISTS\\NEW.LST"},
      // At most 8 characters, cut at the first ".".
      {"C:\\ARC\\", "C:\\LISTS\\VERYLONGNAME.LST", " -aex C:\\ARC\\VERYLONG C:\\LISTS\\VERYLONGNAME.LST"},
      {"C:\\ARC\\", "ALL.NEW.LST", " -aex C:\\ARC\\ALL ALL.NEW.LST"},
      // Host paths keep their directories out of the name too.
      {"ARC\\", "lists/all.lst", " -aex ARC\\all lists/all.lst"},
      // The name comes from the first 79 characters of the path only.
      {"C:\\ARC\\", deep + "ABCDEFGH.LST", " -aex C:\\ARC\\ABCD " + deep + "ABCDEFGH.LST"},
  };
  for (const TailCase& c : cases) {
    EXPECT_EQ(BuildCommandTail(c.compress_dir, ShortString(c.output)).str(), c.tail) << c.output;
  }
}

// A stand-in archiver: records its arguments, one a line, in ARGS.TXT of the
// current directory, talks on both of its streams and succeeds.
const char* const kRecordingArchiver =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > ARGS.TXT\n"
    "echo packing\n"
    "echo warning >&2\n";

// One that talks the same way and fails.
const char* const kFailingArchiver =
    "#!/bin/sh\n"
    "echo packing\n"
    "echo warning >&2\n"
    "exit 3\n";

class CompressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteConference(board_, {{"D1", "Utilities"}});
    board_.WriteLines("D1", {EntryLine("A.ZIP", 2048, DaysAgo(100), "Tool")});
  }

  void WriteArchiver(const std::string& relative, const std::string& text, mode_t mode) {
    board_.Write(relative, text);
    ASSERT_EQ(::chmod(board_.Path(relative).c_str(), mode), 0);
  }

  std::vector<std::string> RecordedArguments() const {
    std::vector<std::string> arguments;
    std::string text = board_.Read("ARGS.TXT");
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      arguments.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return arguments;
  }

  RunResult Run(const std::vector<std::string>& args, std::map<std::string, std::string> env) {
    env.emplace("PATH", "");
    return board_.Run(VortainExe(), args, env);
  }

  Board board_;
};

TEST_F(CompressTest, StartsTheArchiverOfTheCurrentDirectoryWithHostPaths) {
  WriteArchiver("PKZIP.EXE", kRecordingArchiver, 0755);
  // One on PATH too, which must lose against the current directory.
  WriteArchiver("bin/PKZIP.EXE", "#!/bin/sh\n: > WRONG\n", 0755);
  board_.Write("c/arc/.keep", "");
  board_.Write("lists/.keep", "");
  board_.WriteLines("V.CFG", Config({"OUTPUT LISTS\\ALL.LST", "COMPRESSPATH C:\\ARC"}));
  RunResult r = Run({"V.CFG"}, {{"PATH", "bin"}, {"PCB_DRIVE_C", board_.Path("c")}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // DOS paths become host paths: a drive path absolute, a relative one
  // relative, existing components matched ignoring case.
  EXPECT_EQ(RecordedArguments(),
            (std::vector<std::string>{"-aex", board_.Path("c") + "/arc/ALL", "lists/ALL.LST"}));
  EXPECT_FALSE(board_.Exists("WRONG"));
  // The archiver talks on the console; its exit code 0 is a success.
  EXPECT_NE(r.err.find("    1 - Utilities" + Blanks(26) +
                       "\nCompressing list using PkZip...\npacking\nwarning\n"
                       "Successfully compressed output master file List\nDone!\n"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(r.out.empty());
}

TEST_F(CompressTest, KeepsTheArchiversOutputOffABulletinOnStandardOutput) {
  WriteArchiver("PKZIP.EXE", kRecordingArchiver, 0755);
  board_.WriteLines("V.CFG", Config({"REPORTASCII", "COMPRESSPATH ARC"}));
  RunResult r = Run({"V.CFG"}, {});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out.find("packing"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.size() - kCredit.size() - 2), kCredit + "\r\n");
  EXPECT_NE(r.err.find("packing\nwarning\nSuccessfully compressed"), std::string::npos) << r.err;
}

TEST_F(CompressTest, DoesNotStartTheArchiverForAListOnStandardOutput) {
  WriteArchiver("PKZIP.EXE", kRecordingArchiver, 0755);
  board_.WriteLines("V.CFG", Config({"OUTPUT", "COMPRESSPATH ARC"}));
  RunResult r = Run({"V.CFG"}, {});
  EXPECT_EQ(r.exit_code, 98) << r.err;
  EXPECT_FALSE(board_.Exists("ARGS.TXT"));
  EXPECT_EQ(r.out.substr(r.out.size() - kCredit.size() - 2), kCredit + "\r\n");
  EXPECT_NE(r.err.find("    1 - Utilities" + Blanks(26) +
                       "\nThe list went to standard output: nothing to compress\nDone!\n"),
            std::string::npos)
      << r.err;
}

TEST_F(CompressTest, SearchesPathInOrderForAFileThatIsNoDirectory) {
  WriteArchiver("bin/PKZIP.EXE", kRecordingArchiver, 0755);
  board_.Write("dir/PKZIP.EXE/.keep", "");
  board_.WriteLines("V.CFG", Config({"COMPRESSPATH ARC"}));
  RunResult r = Run({"V.CFG"}, {{"PATH", "missing::dir:bin"}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"-aex", "ARC/ALL", "ALL.LST"}));
  EXPECT_NE(r.err.find("Successfully compressed output master file List\n"), std::string::npos)
      << r.err;
}

struct FailureCase {
  const char* name;
  const char* archiver;  // text of PKZIP.EXE in the current directory, or nullptr
  mode_t mode;
  const char* compress;  // the COMPRESSPATH line, or nullptr
  std::string console;   // expected after the progress line, up to "Done!"
  int exit_code;
};

TEST_F(CompressTest, ReportsWhatKeptTheListFromBeingPacked) {
  const std::string compressing = "Compressing list using PkZip...\n";
  const std::vector<FailureCase> cases = {
      {"no archiver", nullptr, 0, "COMPRESSPATH ARC", "PKZIP.EXE not found on Path!\n", 98},
      {"not executable", kRecordingArchiver, 0644, "COMPRESSPATH ARC",
       compressing + "Dos error #5 while executing PKZIP.EXE!\n", 98},
      {"not a program", "packs nothing\n", 0755, "COMPRESSPATH ARC",
       compressing + "Dos error #11 while executing PKZIP.EXE!\n", 98},
      {"interpreter missing", "#!/no/such/shell\n", 0755, "COMPRESSPATH ARC",
       compressing + "Dos error #2 while executing PKZIP.EXE!\n", 98},
      {"exits 3", kFailingArchiver, 0755, "COMPRESSPATH ARC",
       compressing + "packing\nwarning\nPKZIP.EXE failed with error level 3\n", 98},
      // A signal has no exit code: it is reported as a shell reports it.
      {"killed", "#!/bin/sh\nkill -TERM $$\n", 0755, "COMPRESSPATH ARC",
       compressing + "PKZIP.EXE failed with error level 143\n", 98},
      {"no COMPRESSPATH", kFailingArchiver, 0755, nullptr, "", 0},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    board_.Remove("PKZIP.EXE");
    if (c.archiver != nullptr) WriteArchiver("PKZIP.EXE", c.archiver, c.mode);
    std::vector<std::string> extra;
    if (c.compress != nullptr) extra.push_back(c.compress);
    board_.WriteLines("V.CFG", Config(extra));
    RunResult r = Run({"V.CFG"}, {{"PATH", "bin"}});
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    // The closing lines come as in any run; only the exit code differs.
    EXPECT_NE(r.err.find("    1 - Utilities" + Blanks(26) + "\n" + c.console + "Done!\n" +
                         kCredit + "\n\nThanks for using Vortain! "),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(board_.Exists("ARGS.TXT"));
    EXPECT_NE(board_.Read("ALL.LST").find(kCredit), std::string::npos);
  }
}

TEST_F(CompressTest, GoesOnWithTheNextConfigurationAfterAFailure) {
  // Fails for the first list only.
  WriteArchiver("PKZIP.EXE",
                "#!/bin/sh\n"
                "case $2 in *ALL) echo disk full; exit 3 ;; esac\n"
                "printf '%s\\n' \"$@\" > ARGS.TXT\n",
                0755);
  board_.WriteLines("A.CFG", Config({"COMPRESSPATH ARC"}));
  board_.WriteLines("B.CFG", {"OUTPUT NEW.LST", "OLDDAYS 7"});
  RunResult r = Run({"A.CFG", "B.CFG"}, {});
  EXPECT_EQ(r.exit_code, 98) << r.err;
  size_t failed = r.err.find("disk full\nPKZIP.EXE failed with error level 3\n");
  size_t packed = r.err.find("Successfully compressed output master file List\nDone!\n");
  ASSERT_NE(failed, std::string::npos) << r.err;
  ASSERT_NE(packed, std::string::npos) << r.err;
  EXPECT_LT(failed, packed);
  EXPECT_EQ(RecordedArguments(), (std::vector<std::string>{"-aex", "ARC/NEW", "NEW.LST"}));
  EXPECT_NE(board_.Read("NEW.LST").find(kCredit), std::string::npos);
}

TEST_F(CompressTest, AFailedArchiverIsSeenWhenSigchldIsIgnored) {
  WriteArchiver("PKZIP.EXE", kFailingArchiver, 0755);
  board_.WriteLines("V.CFG", Config({"COMPRESSPATH ARC"}));
  // An ignored SIGCHLD is inherited through exec (bash passes it on; dash
  // does not).
  RunResult r = board_.Run("/bin/bash", {"-c", "trap '' CHLD; exec \"$0\" V.CFG", VortainExe()},
                           {{"PATH", ""}});
  EXPECT_EQ(r.exit_code, 98) << r.err;
  EXPECT_NE(r.err.find("PKZIP.EXE failed with error level 3\n"), std::string::npos) << r.err;
}

// The shipped archiver and the zip tools it relies on.

bool HaveZipTools() {
  return std::system("command -v zip >/dev/null 2>&1 && command -v unzip >/dev/null 2>&1") == 0;
}

// The standard output of |command| and its exit status.
std::pair<std::string, int> Capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {out, -1};
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  return {out, ::pclose(pipe)};
}

const std::string kShippedArchiver = std::string(PCB_SOURCE_DIR) + "/tools/PKZIP.EXE";

// PATH with the shipped archiver's folder in front.
std::string ShippedSearchPath() {
  const char* path = std::getenv("PATH");
  return std::string(PCB_SOURCE_DIR) + "/tools:" + (path != nullptr ? path : "");
}

// The names in the board's folder |relative|, sorted.
std::vector<std::string> FolderEntries(const Board& board, const std::string& relative) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(board.Path(relative))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Last night's archive: |archive| holding |entries| (name, text).
void WriteOldArchive(const Board& board, const std::string& archive,
                     const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string names;
  for (const auto& [name, text] : entries) {
    board.Write("last/" + name, text);
    names += " " + name;
  }
  std::filesystem::create_directories(std::filesystem::path(board.Path(archive)).parent_path());
  ASSERT_EQ(std::system(("cd '" + board.Path("last") + "' && zip -q '" + board.Path(archive) +
                         "'" + names).c_str()),
            0);
}

TEST_F(CompressTest, TheShippedArchiverPacksEachListOfTheRun) {
  if (!HaveZipTools()) GTEST_SKIP() << "zip and unzip are not installed";
  board_.Write("arc/.keep", "");
  // The list's old entry is replaced; the archive's other entries are kept.
  WriteOldArchive(board_, "arc/ALL.ZIP", {{"ALL.LST", "last night\r\n"}, {"READ.ME", "keep\r\n"}});
  board_.WriteLines("A.CFG", Config({"COMPRESSPATH C:\\ARC"}));
  // Settings carry over: the second list is packed into the same directory.
  board_.WriteLines("B.CFG", {"OUTPUT NEW.LST", "OLDDAYS 7"});
  RunResult r =
      Run({"A.CFG", "B.CFG"}, {{"PATH", ShippedSearchPath()}, {"PCB_DRIVE_C", board_.root()}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (std::string list : {"ALL", "NEW"}) {
    SCOPED_TRACE(list);
    std::string archive = board_.Path("arc/" + list + ".ZIP");
    ASSERT_TRUE(board_.Exists("arc/" + list + ".ZIP")) << r.err;
    EXPECT_EQ(Capture("unzip -tq '" + archive + "' >/dev/null").second, 0);
    EXPECT_EQ(Capture("unzip -Z1 '" + archive + "' | sort").first,
              list == "ALL" ? "ALL.LST\nREAD.ME\n" : "NEW.LST\n");
    std::pair<std::string, int> entry = Capture("unzip -p '" + archive + "' " + list + ".LST");
    EXPECT_EQ(entry.second, 0);
    EXPECT_EQ(entry.first, board_.Read(list + ".LST"));
  }
  EXPECT_EQ(Capture("unzip -p '" + board_.Path("arc/ALL.ZIP") + "' READ.ME").first, "keep\r\n");
  EXPECT_EQ(FolderEntries(board_, "arc"), (std::vector<std::string>{".keep", "ALL.ZIP", "NEW.ZIP"}));
  size_t first = r.err.find("Successfully compressed output master file List\n");
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Successfully compressed output master file List\n", first + 1),
            std::string::npos);
}

TEST_F(CompressTest, TheShippedArchiverKeepsLastNightsArchiveOnAFullDisk) {
  if (!HaveZipTools()) GTEST_SKIP() << "zip and unzip are not installed";
  // Descriptions that do not compress: the new archive needs several
  // kilobytes.
  std::vector<std::string> lines;
  uint32_t seed = 1;
  for (int i = 0; i < 200; ++i) {
    std::string description;
    for (int k = 0; k < 40; ++k) {
      seed = seed * 1103515245u + 12345u;
      description += "0123456789ABCDEF"[(seed >> 16) & 15];
    }
    char name[16];
    std::snprintf(name, sizeof name, "F%d.ZIP", i);
    lines.push_back(EntryLine(name, 1000, DaysAgo(100), description));
  }
  board_.WriteLines("D1", lines);
  WriteOldArchive(board_, "arc/ALL.ZIP", {{"ALL.LST", "last night\r\n"}});
  const std::string last_night = board_.Read("arc/ALL.ZIP");
  // The disk is full past 1 KB: room to copy last night's archive, not to
  // write the new one.
  std::string limited = "#!/bin/sh\nulimit -c 0\nulimit -f 2\nexec '";
  limited += kShippedArchiver;
  limited += "' \"$@\"\n";
  WriteArchiver("PKZIP.EXE", limited, 0755);
  board_.WriteLines("V.CFG", Config({"COMPRESSPATH ARC"}));
  RunResult r = Run({"V.CFG"}, {{"PATH", ShippedSearchPath()}});
  EXPECT_EQ(r.exit_code, 98) << r.err;
  // zip's exit code, whichever it gives for the failed write.
  EXPECT_NE(r.err.find("PKZIP.EXE failed with error level "), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Successfully compressed"), std::string::npos) << r.err;
  EXPECT_EQ(board_.Read("arc/ALL.ZIP"), last_night);
  EXPECT_EQ(FolderEntries(board_, "arc"), (std::vector<std::string>{"ALL.ZIP"})) << r.err;
  EXPECT_GT(board_.Read("ALL.LST").size(), 10000u);
}

}  // namespace
}  // namespace vortain_test

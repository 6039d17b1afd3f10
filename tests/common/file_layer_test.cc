#include "common/files/file_layer.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/board/records.h"
#include "common/files/folder_listing.h"
#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "tests/common/test_util.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using common_test::Names;
using common_test::ScopedCwd;
using common_test::ScopedEnv;

// Drive C: is the board's folder "c".
class FileLayerTest : public ::testing::Test {
 protected:
  std::string Drive() const { return board_.Path("c"); }

  Board board_;
  ScopedEnv drive_c_{"PCB_DRIVE_C", board_.Path("c")};
  ScopedEnv no_drive_q_{"PCB_DRIVE_Q", std::nullopt};
};

TEST_F(FileLayerTest, DrivePathsJoinTheDrivesDirectory) {
  EXPECT_EQ(HostPath("C:\\PCB\\DIR1"), Drive() + "/PCB/DIR1");
  EXPECT_EQ(HostPath("C:DIR1"), Drive() + "/DIR1");
  EXPECT_EQ(HostPath("c:\\PCB\\DIR1"), Drive() + "/PCB/DIR1");
  {
    ScopedEnv slash("PCB_DRIVE_C", Drive() + "/");
    EXPECT_EQ(HostPath("C:\\PCB\\DIR1"), Drive() + "/PCB/DIR1");
  }
  // A drive without a variable keeps its "X:" and names no existing folder.
  EXPECT_EQ(HostPath("Q:\\PCB\\DIR1"), "Q:/PCB/DIR1");
  EXPECT_EQ(HostPath(""), "");
  // Native host paths work unchanged; backslashes become slashes anywhere.
  EXPECT_EQ(HostPath(board_.Path("x")), board_.Path("x"));
  EXPECT_EQ(HostPath(board_.root() + "\\SUB\\FILE"), board_.root() + "/SUB/FILE");
}

TEST_F(FileLayerTest, EveryComponentIsFoundIgnoringCase) {
  board_.Write("c/PCB/Dir1", "entries");
  EXPECT_EQ(HostPath("c:\\pcb\\dir1"), Drive() + "/PCB/Dir1");
  EXPECT_EQ(HostPath("C:\\PCB\\DIR1"), Drive() + "/PCB/Dir1");
  // A missing last component keeps its letters behind a resolved folder.
  EXPECT_EQ(HostPath("C:\\pcb\\NEW.TXT"), Drive() + "/PCB/NEW.TXT");
  // Once a folder is missing, nothing below it is looked up.
  EXPECT_EQ(HostPath("C:\\NOPE\\dir1"), Drive() + "/NOPE/dir1");

  TextInput in;
  ASSERT_TRUE(in.Open("c:\\pcb\\dir1"));
  ShortString line;
  in.ReadTextLine(line);
  EXPECT_EQ(line.str(), "entries");

  // Relative paths resolve from the current directory.
  ScopedCwd cwd(board_.root());
  EXPECT_EQ(HostPath("C\\pcb\\DIR1"), "c/PCB/Dir1");
  EXPECT_EQ(HostPath(".\\C\\PCB\\..\\pcb\\dir1"), "./c/PCB/../PCB/Dir1");
}

TEST_F(FileLayerTest, TheExactNameWinsThenTheFirstInByteOrder) {
  for (const char* name : {"dir1", "Dir1", "DIR1"}) board_.Write(std::string("c/") + name, name);
  EXPECT_EQ(HostPath("C:\\dir1"), Drive() + "/dir1");
  EXPECT_EQ(HostPath("C:\\Dir1"), Drive() + "/Dir1");
  EXPECT_EQ(HostPath("C:\\dIR1"), Drive() + "/DIR1");  // "DIR1" < "Dir1" < "dir1"
}

TEST_F(FileLayerTest, CreateAndReplaceTakeAnExistingCaseBlindName) {
  board_.Write("c/PCB/dir1", "old");
  {
    TextOutput out;
    ASSERT_TRUE(out.Create("C:\\PCB\\DIR1"));
    out.WriteLine("new");
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"dir1"});
  EXPECT_EQ(board_.Read("c/PCB/dir1"), "new\r\n");

  {
    TextOutput out;
    ASSERT_TRUE(out.Replace("C:\\PCB\\DIR1"));
    out.WriteLine("replacement");
    ASSERT_TRUE(out.Close());
  }
  EXPECT_EQ(Names(board_.Path("c/PCB")), std::vector<std::string>{"dir1"});
  EXPECT_EQ(board_.Read("c/PCB/dir1"), "replacement\r\n");

  int error = 0;
  ASSERT_TRUE(EraseFile("c:\\pcb\\DIR1", &error));
  EXPECT_TRUE(Names(board_.Path("c/PCB")).empty());
}

TEST_F(FileLayerTest, FailuresGiveDosErrorNumbers) {
  board_.Write("c/PCB/DIR1", "x");
  std::filesystem::create_directories(board_.Path("c/PCB/SUB"));
  auto open_error = [](const std::string& path) {
    int error = 0;
    FileHandle file = OpenForReading(path, &error);
    return file.valid() ? 0 : error;
  };
  EXPECT_EQ(open_error("C:\\PCB\\MISSING"), 2);
  EXPECT_EQ(open_error("C:\\NOPE\\DIR1"), 3);
  EXPECT_EQ(open_error("C:\\PCB\\DIR1\\X"), 3);  // a file used as a folder
  EXPECT_EQ(open_error("Q:\\PCB\\DIR1"), 3);
  EXPECT_EQ(open_error("C:\\PCB\\SUB"), 5);
  EXPECT_EQ(open_error(""), 2);
  EXPECT_EQ(open_error("C:\\PCB\\DIR1"), 0);

  int error = 0;
  EXPECT_FALSE(CreateForWriting("C:\\NOPE\\NEW", &error).valid());
  EXPECT_EQ(error, 3);
  EXPECT_FALSE(CreateForWriting("Q:\\NEW", &error).valid());
  EXPECT_EQ(error, 3);
  EXPECT_FALSE(CreateForWriting("C:\\PCB\\SUB", &error).valid());
  EXPECT_EQ(error, 5);
  EXPECT_FALSE(EraseFile("C:\\PCB\\MISSING", &error));
  EXPECT_EQ(error, 2);
  EXPECT_FALSE(EraseFile("C:\\NOPE\\MISSING", &error));
  EXPECT_EQ(error, 3);
}

TEST_F(FileLayerTest, EmptyAndBlankPathsAreNeverOpened) {
  // Neither may fall back to standard input.
  TextInput in;
  int error = 0;
  EXPECT_FALSE(in.Open("", &error));
  EXPECT_EQ(error, 2);
  EXPECT_FALSE(in.Open("   ", &error));
  EXPECT_EQ(error, 2);
  RecordFile records;
  EXPECT_FALSE(records.Open("", 96, &error));
}

TEST_F(FileLayerTest, AFifoWithoutAPartnerIsRefusedWithoutWaiting) {
  std::string fifo = board_.Path("c/PIPE");
  std::filesystem::create_directories(board_.Path("c"));
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int error = 0;
  EXPECT_FALSE(OpenForReading("C:\\PIPE", &error).valid());
  EXPECT_EQ(error, 5);
  TextInput in;
  EXPECT_FALSE(in.Open("c:\\pipe"));
  // Nor may an output wait for a reader that never comes.
  error = 0;
  EXPECT_FALSE(CreateForWriting("C:\\PIPE", &error).valid());
  EXPECT_EQ(error, 5);
}

TEST_F(FileLayerTest, AHostPathIsOpenedAsItIs) {
  // A host file whose name holds a backslash: no DOS mapping may touch it.
  std::filesystem::create_directories(board_.Path("c"));
  const std::string odd = board_.Path("c/A\\B.ZIP");
  std::ofstream(odd) << "x";
  int error = 0;
  EXPECT_TRUE(OpenHostFileForReading(odd, &error).valid());
  EXPECT_FALSE(OpenForReading(odd, &error).valid());
  EXPECT_FALSE(OpenHostFileForReading(board_.Path("c"), &error).valid());
  EXPECT_EQ(error, 5);
}

// The access time of |path|, in seconds.
time_t AccessTimeOf(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_atim.tv_sec : -1;
}

// Sets the access time of |path| two days back and its change time three,
// so that a read moves it also under relatime.
void AgeAccessTime(const std::string& path) {
  const time_t now = ::time(nullptr);
  struct timespec times[2] = {{now - 2 * 86400, 0}, {now - 3 * 86400, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// True when reading |path| plainly moves its access time here: a file
// system mounted noatime keeps it anyway, and then there is nothing to
// test.
bool ReadsMoveAccessTimes(const std::string& path) {
  AgeAccessTime(path);
  const time_t before = AccessTimeOf(path);
  int error = 0;
  FileHandle file = OpenForReading(path, &error);
  char byte;
  return file.valid() && ::read(file.fd(), &byte, 1) >= 0 && AccessTimeOf(path) != before;
}

TEST_F(FileLayerTest, ReadingThatKeepsAccessTimesMovesNone) {
  board_.Write("c/PROBE", "p");
  if (!ReadsMoveAccessTimes(board_.Path("c/PROBE"))) GTEST_SKIP() << "reads move no access time";
  board_.Write("c/PCB/Dir1", "entries\r\n");
  board_.Write("c/PCB/LIST", std::string(96, 'r'));
  board_.Write("c/FILES/A.ZIP", "zip");
  const std::vector<std::string> paths = {board_.Path("c/PCB/Dir1"), board_.Path("c/PCB/LIST"),
                                          board_.Path("c/PCB"), board_.Path("c/FILES")};
  for (const std::string& path : paths) AgeAccessTime(path);
  std::vector<time_t> before;
  for (const std::string& path : paths) before.push_back(AccessTimeOf(path));

  // "dir1" is found by listing C:\PCB.
  TextInput in;
  ASSERT_TRUE(in.Open("C:\\PCB\\DIR1", nullptr, AccessTime::kKeep));
  ShortString line;
  in.ReadTextLine(line);
  EXPECT_EQ(line.str(), "entries");
  RecordFile records;
  ASSERT_TRUE(records.Open("C:\\PCB\\LIST", 96, nullptr, AccessTime::kKeep));
  char record[96];
  EXPECT_TRUE(records.Read(0, record));
  std::vector<FolderFile> files;
  EXPECT_TRUE(ListFolderFiles(board_.Path("c/FILES"), &files, nullptr, AccessTime::kKeep));
  EXPECT_EQ(files.size(), 1u);
  EXPECT_FALSE(IsEmptyFolder(board_.Path("c/FILES"), AccessTime::kKeep));

  for (size_t i = 0; i < paths.size(); ++i)
    EXPECT_EQ(AccessTimeOf(paths[i]), before[i]) << paths[i];
}

// As the user nobody, in a child process: 0 when |body| returns true.
int AsNobody(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileLayerTest, KeepingAccessTimesFallsBackWhereTheSystemRefuses) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  // Files of root, which nobody may read but not open with O_NOATIME.
  board_.Write("c/PCB/DIR1", "entries\r\n");
  for (const char* folder : {"", "c", "c/PCB"}) ::chmod(board_.Path(folder).c_str(), 0755);
  EXPECT_EQ(AsNobody([] {
              int error = 0;
              bool listed = false;
              return OpenForReading("c:\\pcb\\dir1", &error, AccessTime::kKeep).valid() &&
                     VisitFolder(std::getenv("PCB_DRIVE_C"), &error, AccessTime::kKeep,
                                 [&listed](const char*, int) { return listed = true; }) &&
                     listed;
            }),
            0);
}

TEST_F(FileLayerTest, ObstaclesSayWhatStandsWhereAFileShouldBe) {
  std::filesystem::create_directories(board_.Path("c/FOLDER"));
  ASSERT_EQ(::mkfifo(board_.Path("c/PIPE").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", board_.Path("c/DEVICE"));
  std::filesystem::create_symlink("LOOP2", board_.Path("c/LOOP1"));
  std::filesystem::create_symlink("LOOP1", board_.Path("c/LOOP2"));
  std::filesystem::create_symlink("GONE", board_.Path("c/BROKEN"));
  board_.Write("c/FILE", "x");
  const std::vector<std::pair<std::string, Obstacle>> cases = {
      {"FOLDER", Obstacle::kFolder},     {"PIPE", Obstacle::kFifo},
      {"DEVICE", Obstacle::kDevice},     {"LOOP1", Obstacle::kLinkLoop},
      {"BROKEN", Obstacle::kBrokenLink}, {"FILE", Obstacle::kNone},
      {"MISSING", Obstacle::kNone},
  };
  for (const auto& [name, obstacle] : cases) {
    EXPECT_EQ(FindObstacle(board_.Path("c/" + name)), obstacle) << name;
  }

  // A file that may not be read, and one behind a folder that may not be
  // entered: as root neither is in the way, so the check runs as nobody.
  board_.Write("c/SECRET/FILE", "x");
  ::chmod(board_.Path("c/FILE").c_str(), 0);
  ::chmod(board_.Path("c/SECRET").c_str(), 0);
  if (::geteuid() == 0) {
    for (const char* folder : {"", "c"}) ::chmod(board_.Path(folder).c_str(), 0755);
    const std::string file = board_.Path("c/FILE"), hidden = board_.Path("c/SECRET/FILE");
    EXPECT_EQ(AsNobody([&] {
                return FindObstacle(file) == Obstacle::kNoPermission &&
                       FindObstacle(hidden) == Obstacle::kNoPermission;
              }),
              0);
  } else {
    EXPECT_EQ(FindObstacle(board_.Path("c/FILE")), Obstacle::kNoPermission);
    EXPECT_EQ(FindObstacle(board_.Path("c/SECRET/FILE")), Obstacle::kNoPermission);
  }
}

TEST_F(FileLayerTest, AnEmptyFolderHoldsNoEntryAtAll) {
  std::filesystem::create_directories(board_.Path("c/EMPTY"));
  std::filesystem::create_directories(board_.Path("c/SUB/INNER"));
  EXPECT_TRUE(IsEmptyFolder(board_.Path("c/EMPTY")));
  EXPECT_FALSE(IsEmptyFolder(board_.Path("c/SUB")));  // a folder is an entry too
  EXPECT_FALSE(IsEmptyFolder(board_.Path("c/MISSING")));
}

TEST(FileHandle, ClosesOnceAndMovesOwnership) {
  Board board;
  board.Write("f", "x");
  int error = 0;
  FileHandle a = OpenForReading(board.Path("f"), &error);
  ASSERT_TRUE(a.valid());
  FileHandle b = std::move(a);
  EXPECT_FALSE(a.valid());  // NOLINT: checking the moved-from state
  EXPECT_TRUE(b.valid());
  EXPECT_TRUE(b.Close());
  EXPECT_FALSE(b.valid());
  EXPECT_TRUE(b.Close());
}

}  // namespace

// Files that are not what they should be: a directory, a FIFO or a device
// where a file is expected, and files that cannot be read.  Each run ends
// with the message of the file it could not open (or, for a directory file
// of vortain, quietly ends its walk), never hangs, and leaves the board as
// it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/faults/fault_board.h"

namespace faults_test {
namespace {

// Where the odd file stands.
enum class Place { kConfig, kCnames, kDirList, kDirFile };

// Makes |name| in the board a directory, a FIFO, or a path to a device.
enum class Kind { kDirectory, kFifo, kZeroDevice, kNullDevice };

std::string MakeOdd(const Board& board, Kind kind) {
  switch (kind) {
    case Kind::kDirectory:
      std::filesystem::create_directory(board.Path("ODD"));
      return "ODD";
    case Kind::kFifo:
      if (::mkfifo(board.Path("ODD").c_str(), 0644) != 0) throw std::runtime_error("mkfifo");
      return "ODD";
    case Kind::kZeroDevice:
      return "/dev/zero";
    case Kind::kNullDevice:
      return "/dev/null";
  }
  return "";
}

// Builds the fault board with the odd file |odd| at |place|; returns the
// program's arguments.
std::vector<std::string> PlaceOdd(const Board& board, Place place, const std::string& odd) {
  WriteFaultBoard(board);
  switch (place) {
    case Place::kConfig:
      return {odd};
    case Place::kCnames:
      board.WriteLines("ALL.CFG", FaultConfig({"CNAMES " + odd}));
      break;
    case Place::kDirList:
      board.WriteCnames("CNAMES.@@@", {{"MAIN", odd, ""}, {"SECOND", odd, ""}});
      break;
    case Place::kDirFile:
      board.WriteDirList("DIR.LST", {{odd, "Odd"}, {"DIR2", "Games"}});
      board.WriteDirList("DIR2.LST", {{odd, "Odd"}});
      break;
  }
  return {"ALL.CFG"};
}

struct Expected {
  Place place;
  const char* program;
  int exit_code;
  std::string message;  // a console line, "ODD" standing for the odd path
};

std::string WithPath(std::string text, const std::string& odd) {
  const size_t at = text.find("ODD");
  if (at != std::string::npos) text.replace(at, 3, odd);
  return text;
}

TEST(OddFiles, DirectoriesFifosAndDevicesAreRefusedWithoutHanging) {
  const Expected table[] = {
      {Place::kConfig, "vortain", 99, " Can't open configuration file ODD\n"},
      {Place::kConfig, "halbrix", 99, " Can't open configuration file ODD\n"},
      {Place::kConfig, "quendo", 99, " Can't open configuration file ODD\n"},
      {Place::kCnames, "vortain", 99, " Can't open conference file ODD\n"},
      {Place::kCnames, "halbrix", 99, " Can't open conference file ODD\n"},
      {Place::kCnames, "quendo", 99, " Can't open conference file ODD\n"},
      {Place::kDirList, "vortain", 99, " Can't open Dir List file ODD"},
      {Place::kDirList, "halbrix", 99, " Can't open Dir List file ODD"},
      {Place::kDirList, "quendo", 99, " Can't open Dir List file ODD"},
      // The walk of the master list ends quietly at a directory file it
      // cannot open; the list is still written.
      {Place::kDirFile, "vortain", 0, "Done!\n"},
      {Place::kDirFile, "halbrix", 99, "Can't read directory file ODD"},
      {Place::kDirFile, "quendo", 99, "Can't read directory file ODD"},
  };
  for (Kind kind : {Kind::kDirectory, Kind::kFifo, Kind::kZeroDevice, Kind::kNullDevice}) {
    for (const Expected& e : table) {
      Board board;
      const std::string odd = MakeOdd(board, kind);
      SCOPED_TRACE(std::string(e.program) + " with " + odd + " as place " +
                   std::to_string(static_cast<int>(e.place)));
      const std::vector<std::string> args = PlaceOdd(board, e.place, odd);
      const auto before = Snapshot(board);
      RunResult r = RunProgram(board, ProgramNamed(e.program), args);
      EXPECT_EQ(r.exit_code, e.exit_code) << r.err;
      EXPECT_NE(r.err.find(WithPath(e.message, odd)), std::string::npos) << r.err;
      const auto after = Snapshot(board);
      for (const auto& [name, bytes] : before) EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
}

// Permissions do not stop root, so these cases need an ordinary user.
TEST(OddFiles, UnreadableFilesAndFoldersAreRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads";
  for (const bool folder : {false, true}) {
    for (const Program& program : Programs()) {
      SCOPED_TRACE(std::string(program.name) + (folder ? ": unreadable folder" : ": unreadable file"));
      Board board;
      WriteFaultBoard(board);
      board.Write("SUB/DIR1", Dir1Content());
      board.WriteDirList("DIR.LST", {{"SUB\\DIR1", "Locked"}, {"DIR2", "Games"}});
      board.WriteDirList("DIR2.LST", {{"SUB\\DIR1", "Locked"}});
      const std::string locked = board.Path(folder ? "SUB" : "SUB/DIR1");
      ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
      RunResult r = RunProgram(board, program);
      EXPECT_TRUE(r.exit_code == 0 || r.exit_code == 99) << r.exit_code << r.err;
      if (std::string(program.name) != "vortain") {
        EXPECT_NE(r.err.find("Can't read directory file SUB\\DIR1"), std::string::npos) << r.err;
      }
      ::chmod(locked.c_str(), 0755);
      EXPECT_EQ(board.Read("SUB/DIR1"), Dir1Content());
    }
  }
}

}  // namespace
}  // namespace faults_test

// The nightly job on a copy of the sample board of examples/, whose
// CNAMES.@@@ is in PCBoard's own form: every directory of every conference
// must be headed, listed and counted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::RunResult;

// The DIR files of the sample board: the listed directories of its three
// conferences and the Main Board's public uploads.
const std::vector<std::pair<std::string, std::string>> kDirFiles = {
    {"MAIN", "DIR1"}, {"MAIN", "DIR2"}, {"MAIN", "DIR3"}, {"MAIN", "DIR4"}, {"MAIN", "DIR5"},
    {"MAIN", "UPLOAD"}, {"PROG", "DIR1"}, {"PROG", "DIR2"}, {"PROG", "DIR3"}, {"PROG", "DIR4"},
    {"HAM", "DIR1"}, {"HAM", "DIR2"}, {"HAM", "DIR3"}};

class SampleBoard : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(SAMPLE_BOARD) + "/C", board_.Path("C"),
                          std::filesystem::copy_options::recursive);
  }

  RunResult Run(const std::string& exe, const std::vector<std::string>& configs) {
    return board_.Run(exe, configs, {{"PCB_DRIVE_C", board_.Path("C")}});
  }

  Board board_;
};

TEST_F(SampleBoard, TheNightlyJobReachesEveryDirectory) {
  RunResult halbrix = Run(board_test::HalbrixExe(), {"C/PCB/HALBRIX.CFG"});
  ASSERT_EQ(halbrix.exit_code, 0) << halbrix.err;
  for (const auto& [folder, name] : kDirFiles) {
    const std::string dir = "C/PCB/" + folder + "/" + name;
    // The reference line names the heading file by its DOS path.
    const std::string reference = "%C:\\PCB\\" + folder + "\\" + name + ".HEA\r\n";
    EXPECT_EQ(board_.Read(dir).substr(0, reference.size()), reference);
    EXPECT_TRUE(board_.Exists(dir + ".HEA")) << dir;
  }

  RunResult vortain = Run(board_test::VortainExe(), {"C/PCB/VORTAIN.CFG"});
  ASSERT_EQ(vortain.exit_code, 0) << vortain.err;
  const std::string list = board_.Read("C/PCB/GEN/ALLFILES.LST");
  for (const char* heading :
       {"General Utilities", "Text Files & Documents", "Public Uploads Directory"}) {
    EXPECT_NE(list.find(heading), std::string::npos) << heading;
  }

  RunResult quendo = Run(board_test::QuendoExe(), {"C/PCB/QUENDO.CFG"});
  ASSERT_EQ(quendo.exit_code, 0) << quendo.err;
  const std::string totals = board_.Read("C/PCB/GEN/TOTALS.TXT");
  for (const char* name : {"Main Board", "Programming", "Ham Radio"}) {
    EXPECT_NE(totals.find(name), std::string::npos) << name;
  }
}

}  // namespace

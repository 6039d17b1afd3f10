// The threads that read the DIR files ahead of the walk hand on their
// findings in chunks; the report must be the very one of a walk that reads
// every file itself, findings of a line next to each other across chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcbcheck/board_check.h"
#include "pcbcheck/dir_scan.h"
#include "pcbcheck/json_report.h"
#include "tests/common/test_util.h"
#include "tests/pcbcheck/real_board.h"
#include "tests/support/board.h"

namespace {

using board_test::Board;
using board_test::DirListEntry;
using board_test::EntryLine;
using board_test::PcbCnames;
using board_test::PcbDirList;
using namespace pcbcheck_test;

std::string Report(bool read_ahead) {
  return common_test::CaptureFd(1, [read_ahead] {
    Options options;
    options.cnames = "C:\\CNAMES.@@@";
    options.json = true;
    options.read_ahead = read_ahead;
    JsonReport report(false);
    BoardCheck check(options, report);
    std::string problem;
    ASSERT_TRUE(check.Open(&problem)) << problem;
    check.Run();
    report.Finish(check.counts());
  });
}

TEST(PcbcheckReadAhead, ReportsAsTheWalkAloneWould) {
  Board board;
  common_test::ScopedEnv drive("PCB_DRIVE_C", board.root());
  board.Write("CNAMES.@@@", PcbCnames({{"Main", "C:\\DIR.LST", "C:\\DLPATH.LST"}}));
  board.WriteLines("DLPATH.LST", {"C:\\FILES\\"});
  std::vector<DirListEntry> directories;
  // Three files of two and a half chunks of entries each, so that a file's
  // findings cross chunk boundaries, with problems of the lines, names
  // listed before and files missing from disk all over.  Each file names
  // |distinct| files, the first 700 of them twice.
  const int entries = static_cast<int>(ScanChunk::kEntries) * 5 / 2;
  const int distinct = entries - 700;
  for (int d = 1; d <= 3; ++d) {
    std::string file = "DIR";
    file += std::to_string(d);
    directories.push_back({"C:\\" + file, "", "Files"});
    std::vector<std::string> lines;
    for (int i = 0; i < entries; ++i) {
      std::string name = "F";
      name += std::to_string(i % distinct);
      name += i % 97 == 0 ? ".zip" : ".ZIP";
      lines.push_back(EntryLine(name, 1000, i % 301 == 0 ? "13-01-96" : "03-01-26", "A file"));
      if (d == 1 && i % 3 == 0) board.Write("FILES/" + name, std::string(1000, 'z'));
    }
    board.WriteLines(file, lines);
  }
  board.Write("DIR.LST", PcbDirList(directories));

  const std::string alone = Report(false);
  EXPECT_EQ(Report(true), alone);
  // Of each kind of name listed twice, ten lines a file and one more line
  // for the rest: 690 in file 1 (dir 1); in files 2 and 3 |distinct| - 10
  // names listed in another directory and 690 listed twice.
  size_t twice = 0;
  for (const std::string& finding : Findings(alone)) {
    twice += finding.find(" duplicate-") != std::string::npos;
  }
  EXPECT_EQ(twice, 11u + 22u + 22u);
  EXPECT_NE(alone.find("\"690 more lines with a name listed twice in this DIR file, the last is "
                       "line " + std::to_string(entries) + "\""),
            std::string::npos);
  EXPECT_NE(alone.find("\"" + std::to_string(distinct - 10) +
                       " more lines with a name listed in another directory, the last is line " +
                       std::to_string(distinct) + "\""),
            std::string::npos);
}

}  // namespace

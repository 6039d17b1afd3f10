// Test support: a PCBoard board in a temporary directory, built from a
// compact description, and a way to run the real programs on it.
//
//   Board board;
//   board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", ""}});
//   board.WriteDirList("DIR.LST", {{"DIR1", "Utilities"}});
//   board.WriteLines("DIR1", {EntryLine("A.ZIP", 1024, DaysAgo(3), "Tool")});
//   board.WriteLines("Q.CFG", {"CNAMES CNAMES.@@@", "PROCESS 0", ...});
//   RunResult r = board.Run(QuendoExe(), {"Q.CFG"});
//
// Runs happen in the board's directory with SOURCE_DATE_EPOCH = kTestEpoch
// and TZ=UTC, so dates in the outputs are fixed.
#ifndef TESTS_SUPPORT_BOARD_H_
#define TESTS_SUPPORT_BOARD_H_

#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace board_test {

// 2026-03-15 12:00:00 UTC: "today" of every test run.
inline constexpr long kTestEpoch = 1773576000;
inline constexpr const char* kTestDate = "03-15-2026";
inline constexpr const char* kTestTime = "12:00";

struct Conference {
  std::string name;           // up to 12 bytes, NUL-filled
  std::string dir_list;       // DIR.LST path field (33 bytes)
  std::string public_upload;  // public upload path field (29 bytes)
  std::string lead = std::string(2, '\0');  // the two bytes before the name
};

struct Directory {
  std::string path;         // 30-byte path field, NUL-filled
  std::string description;  // 35-byte description field, blank-filled
};

// The exit code of a run that Board::Run had to stop.
inline constexpr int kTimedOut = 128 + SIGALRM;

struct RunResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error: the console in plain mode
};

// A run that Board::Start began and Board::Wait has not yet ended.
struct StartedRun {
  pid_t pid = -1;
  std::string out_path;  // where its standard output goes
  std::string err_path;  // where its console goes
};

class Board {
 public:
  Board();
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  const std::string& root() const { return root_; }
  // The host path of |relative| inside the board.
  std::string Path(const std::string& relative) const;

  // Writes |bytes| to |relative|, creating parent directories.
  void Write(const std::string& relative, const std::string& bytes) const;
  // Writes |lines|, each ended by CR LF (the last one too unless
  // |final_line_end| is false).
  void WriteLines(const std::string& relative, const std::vector<std::string>& lines,
                  bool final_line_end = true) const;
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;
  void Remove(const std::string& relative) const;

  // CNAMES.@@@: block n (548 bytes at n * 548) describes conference n.
  void WriteCnames(const std::string& relative, const std::vector<Conference>& conferences) const;
  // DIR.LST: record k - 1 (96 bytes) describes directory k.
  void WriteDirList(const std::string& relative, const std::vector<Directory>& directories) const;

  // Runs |exe| with |args| in the board's directory; the console (standard
  // error) is not a terminal, so it is in plain mode.  With
  // |timeout_seconds| > 0 a run that has not ended by then is killed by
  // SIGALRM: its exit code is then kTimedOut.
  RunResult Run(const std::string& exe, const std::vector<std::string>& args,
                const std::map<std::string, std::string>& env = {},
                unsigned timeout_seconds = 0) const;
  // Run in two steps, for tests that act while the program runs: Start
  // begins it and returns at once; Wait waits for its end (a signal that
  // ends it gives 128 + the signal) and collects its output.
  StartedRun Start(const std::string& exe, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {},
                   unsigned timeout_seconds = 0) const;
  static RunResult Wait(const StartedRun& run);

  // Later runs switch to |uid| and |gid|, without supplementary groups,
  // before the program starts (which needs root); uid -1 runs them as the
  // test itself.  A run that cannot switch ends with exit code 126.
  void RunAs(uid_t uid, gid_t gid) {
    run_uid_ = uid;
    run_gid_ = gid;
  }

 private:
  std::string root_;
  uid_t run_uid_ = static_cast<uid_t>(-1);
  gid_t run_gid_ = static_cast<gid_t>(-1);
};

// CNAMES.@@@ as PCBoard itself writes it: a 2-byte record size, then one
// record per conference with every path NUL-terminated and the rest NUL.
// The batch programs read it in 548-byte blocks from the first byte, so
// they see each field two bytes early: the two bytes in front of it are
// the end of the field before (the news path and the upload sort type
// before the public upload DIR file, the directories menu before DIR.LST).
struct ConferenceFields {
  std::string name{};
  std::string dir_list{};
  std::string dlpath{};
  std::string public_dir{};
  std::string public_folder{};
  std::string private_dir{};
  std::string private_folder{};
  char upload_sort = 0;    // sort type of the public upload DIR file
  std::string news{};      // conference news path, in front of the sort type
  std::string dir_menu{};  // directories menu path, in front of DIR.LST
  bool is_public = false;
  uint16_t security = 0;  // the security a caller needs to join
  char private_sort = 0;  // sort type of the private upload DIR file
};
std::string PcbCnames(const std::vector<ConferenceFields>& conferences,
                      uint16_t record_size = 548);

// DIR.LST records with every field PCBoard keeps.
struct DirListEntry {
  std::string dir_file;
  std::string disk_path;
  std::string description;
  char sort = 0;
};
std::string PcbDirList(const std::vector<DirListEntry>& directories);

// The bytes of a CNAMES.@@@ block and a DIR.LST record as the batch
// programs read them, for tests that build damaged files by hand.
std::string CnamesBlock(const Conference& conference);
std::string DirListRecordBytes(const Directory& directory);

// A DIR file entry line: name in columns 1-12, size right-aligned in 13-21,
// date (or DELETED) from column 24, description from column 34.
std::string EntryLine(const std::string& name, int64_t size, const std::string& date,
                      const std::string& description);
// The directory date (MM-DD-YY) |days| days before the test's today.
std::string DaysAgo(int days);
// A directory file of a few megabytes: a banner line and 40,000 entries,
// for the tests that interrupt a rewrite.
std::string LargeDirectoryFile();
// Lines joined with CR LF, each line ended.
std::string CrLf(const std::vector<std::string>& lines);

// The programs under test.
std::string VortainExe();
std::string HalbrixExe();
std::string QuendoExe();
std::string PcbviewExe();
std::string PcbcheckExe();

}  // namespace board_test

#endif  // TESTS_SUPPORT_BOARD_H_

/*
 * Builds a throwaway PCBoard directory for tests and runs the programs under test inside it. The
 * constructor makes a unique temporary directory, and every file helper reaches it through Path.
 * Free functions lay out CNAMES.@@@ and DIR.LST records at fixed byte offsets, and build DIR entry
 * lines and dates from kTestEpoch. Start forks a child that sends its streams to numbered files
 * beside the root, fixes the clock and time zone, can switch user, and then execs the program.
 * Wait reaps that child, reads those files back and deletes them.
 */
#include "tests/support/board.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace board_test {
namespace {

// Cuts text to width and pads it with fill: Fill("AB", 4, '\0') gives "AB\0\0", and Fill("ABCDE",
// 3, ' ') gives "ABC".
std::string Fill(const std::string& text, size_t width, char fill) {
  std::string field = text.substr(0, width);
  field.resize(width, fill);
  return field;
}

// A file that cannot be opened reads as an empty string, not an error.
std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

// mkdtemp rewrites the XXXXXX in place, which is why it gets the string's mutable buffer.
Board::Board() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pcbboard-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

Board::~Board() {
  std::error_code ignored;
  // Tests may leave read-only directories behind; give the owner access
  // back so that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  // Errors are swallowed so that a destructor never throws.
  std::filesystem::remove_all(root_, ignored);
}

// A plain join with "/": relative names may hold subdirectories such as "c/arc/.keep".
std::string Board::Path(const std::string& relative) const { return root_ + "/" + relative; }

void Board::Write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path path(Path(relative));
  std::filesystem::create_directories(path.parent_path());
  // trunc makes a shorter rewrite replace the old bytes entirely.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Board::WriteLines(const std::string& relative, const std::vector<std::string>& lines,
                       bool final_line_end) const {
  std::string bytes = CrLf(lines);
  // Strips the last CR LF (two bytes); with no lines there is nothing to strip.
  if (!final_line_end && !lines.empty()) bytes.resize(bytes.size() - 2);
  Write(relative, bytes);
}

std::string Board::Read(const std::string& relative) const { return ReadHostFile(Path(relative)); }

bool Board::Exists(const std::string& relative) const {
  return std::filesystem::exists(Path(relative));
}

void Board::Remove(const std::string& relative) const { std::filesystem::remove(Path(relative)); }

std::string CnamesBlock(const Conference& conference) {
  // Bytes 0-1 lead, 2-13 name, 156-184 public upload, 482-514 DIR.LST; all others stay NUL.
  std::string block(548, '\0');
  block.replace(0, 2, Fill(conference.lead, 2, '\0'));
  block.replace(2, 12, Fill(conference.name, 12, '\0'));
  block.replace(156, 29, Fill(conference.public_upload, 29, '\0'));
  block.replace(482, 33, Fill(conference.dir_list, 33, '\0'));
  return block;
}

std::string DirListRecordBytes(const Directory& directory) {
  std::string record(96, '\0');
  record.replace(0, 30, Fill(directory.path, 30, '\0'));
  // The description is blank-filled while the path is NUL-filled; bytes 30-59 and 95 stay NUL.
  record.replace(60, 35, Fill(directory.description, 35, ' '));
  return record;
}

namespace {

// Overwrites at most width bytes at offset without changing the record's length; unlike Fill it
// does not pad, so the rest of the field keeps its NULs.
void Put(std::string& record, size_t offset, size_t width, const std::string& text) {
  record.replace(offset, text.size() < width ? text.size() : width, text.substr(0, width));
}

}  // namespace

std::string PcbCnames(const std::vector<ConferenceFields>& conferences, uint16_t record_size) {
  std::string bytes;
  // The size goes first, low byte first: 548 (0x224) is written as 0x24, 0x02.
  bytes += static_cast<char>(record_size & 0xFF);
  bytes += static_cast<char>(record_size >> 8);
  for (const ConferenceFields& c : conferences) {
    // Built at 548 bytes or more so every offset below fits, then cut to record_size; a smaller
    // size drops the later fields.
    std::string record(record_size < 548 ? 548 : record_size, '\0');
    Put(record, 0, 14, c.name);
    record[14] = c.is_public ? 1 : 0;
    record[20] = static_cast<char>(c.security & 0xFF);
    record[21] = static_cast<char>(c.security >> 8);
    Put(record, 123, 32, c.news);
    record[155] = c.upload_sort;
    Put(record, 156, 29, c.public_dir);
    Put(record, 185, 26, c.public_folder);
    record[211] = c.private_sort;
    Put(record, 212, 29, c.private_dir);
    Put(record, 241, 26, c.private_folder);
    Put(record, 453, 29, c.dir_menu);
    Put(record, 482, 33, c.dir_list);
    Put(record, 515, 33, c.dlpath);
    record.resize(record_size);
    bytes += record;
  }
  return bytes;
}

std::string PcbDirList(const std::vector<DirListEntry>& directories) {
  std::string bytes;
  for (const DirListEntry& d : directories) {
    std::string record(96, '\0');
    Put(record, 0, 30, d.dir_file);
    Put(record, 30, 30, d.disk_path);
    std::string description = d.description;
    // Blank-padded to 35 first so Put fills the whole field with blanks, not NULs.
    description.resize(35, ' ');
    Put(record, 60, 35, description);
    record[95] = d.sort;
    bytes += record;
  }
  return bytes;
}

void Board::WriteCnames(const std::string& relative,
                        const std::vector<Conference>& conferences) const {
  std::string bytes;
  // Blocks follow each other directly, with no size header, unlike PcbCnames.
  for (const Conference& conference : conferences) bytes += CnamesBlock(conference);
  Write(relative, bytes);
}

void Board::WriteDirList(const std::string& relative,
                         const std::vector<Directory>& directories) const {
  std::string bytes;
  for (const Directory& directory : directories) bytes += DirListRecordBytes(directory);
  Write(relative, bytes);
}

RunResult Board::Run(const std::string& exe, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env,
                     unsigned timeout_seconds) const {
  return Wait(Start(exe, args, env, timeout_seconds));
}

StartedRun Board::Start(const std::string& exe, const std::vector<std::string>& args,
                        const std::map<std::string, std::string>& env,
                        unsigned timeout_seconds) const {
  // Several runs may be under way at once: each has files of its own.
  static int runs = 0;
  StartedRun run;
  // The counter is shared by every Board in the process; the files lie beside the root, not in it,
  // so the program never sees them.
  run.out_path = root_ + ".stdout." + std::to_string(++runs);
  run.err_path = root_ + ".stderr." + std::to_string(runs);
  run.pid = ::fork();
  if (run.pid < 0) throw std::runtime_error("fork failed");
  if (run.pid == 0) {
    if (::chdir(root_.c_str()) != 0) _exit(127);
    // Opened before any user switch, so the files belong to the test's own user.
    int in = ::open("/dev/null", O_RDONLY);
    int out = ::open(run.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = ::open(run.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::setenv("SOURCE_DATE_EPOCH", std::to_string(kTestEpoch).c_str(), 1);
    ::setenv("TZ", "UTC", 1);
    // Applied after the fixed values, so a test can override SOURCE_DATE_EPOCH or TZ.
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    // Groups, then gid, then uid: once the uid is dropped, the group changes are no longer
    // permitted.
    if (run_uid_ != static_cast<uid_t>(-1) &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(run_gid_, run_gid_, run_gid_) != 0 ||
         ::setresuid(run_uid_, run_uid_, run_uid_) != 0)) {
      _exit(126);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(exe.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The alarm outlives execv; its default action ends a run that hangs.
    if (timeout_seconds > 0) ::alarm(timeout_seconds);
    ::execv(exe.c_str(), argv.data());
    // execv returns only when it fails.
    _exit(127);
  }
  return run;
}

RunResult Board::Wait(const StartedRun& run) {
  int status = 0;
  // waitpid is retried until it reports the child.
  while (::waitpid(run.pid, &status, 0) < 0) {
  }
  RunResult result;
  // A signal counts as 128 + its number, so SIGALRM gives kTimedOut.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadHostFile(run.out_path);
  result.err = ReadHostFile(run.err_path);
  std::filesystem::remove(run.out_path);
  std::filesystem::remove(run.err_path);
  return result;
}

std::string EntryLine(const std::string& name, int64_t size, const std::string& date,
                      const std::string& description) {
  // EntryLine("A.ZIP", 1024, d, "Tool") is "A.ZIP", seven blanks, five blanks and "1024", two
  // blanks, d padded to 8, two blanks, "Tool". A size of more than 9 digits gets no padding and
  // pushes the later columns right.
  std::string size_text = std::to_string(size);
  std::string line = Fill(name, 12, ' ');
  line += std::string(size_text.size() < 9 ? 9 - size_text.size() : 0, ' ') + size_text;
  line += "  ";
  line += Fill(date, 8, ' ');
  line += "  ";
  line += description;
  return line;
}

std::string DaysAgo(int days) {
  // Counted back from kTestEpoch in whole days and read as UTC, so the result does not depend on
  // the host's zone; DaysAgo(0) is the test's today.
  time_t when = static_cast<time_t>(kTestEpoch) - static_cast<time_t>(days) * 86400;
  struct tm parts {};
  gmtime_r(&when, &parts);
  char text[32];
  // The year is tm_year % 100, giving two digits.
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", parts.tm_mon + 1, parts.tm_mday,
                parts.tm_year % 100);
  return text;
}

std::string LargeDirectoryFile() {
  std::vector<std::string> lines = {"Banner of a big directory"};
  // Sizes run from 1000 to 40999, and every entry has the same date and description.
  for (int i = 0; i < 40000; ++i) {
    const std::string id = std::to_string(i);
    lines.push_back(EntryLine("F" + id + ".ZIP", 1000 + i, "03-01-26",
                              "A file with a description long enough to matter"));
  }
  return CrLf(lines);
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string bytes;
  // Every line ends with CR LF, the last one too; no lines give an empty string.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// The program paths come from macros set at build time.
std::string VortainExe() { return VORTAIN_EXE; }
std::string HalbrixExe() { return HALBRIX_EXE; }
std::string QuendoExe() { return QUENDO_EXE; }
std::string PcbviewExe() { return PCBVIEW_EXE; }
std::string PcbcheckExe() { return PCBCHECK_EXE; }

}  // namespace board_test

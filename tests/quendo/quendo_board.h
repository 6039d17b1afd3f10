// Helpers of quendo's end-to-end tests: the fixed parts of the bulletins
// and the reading of a run's console and outputs.
#ifndef TESTS_QUENDO_QUENDO_BOARD_H_
#define TESTS_QUENDO_QUENDO_BOARD_H_

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/board.h"

namespace quendo_test {

using board_test::Board;
using board_test::RunResult;

inline const std::string kRule(79, '\xCD');
inline const std::string kBoxTop = "\xD5" + std::string(77, '\xCD') + "\xB8";
inline const std::string kBoxBottom = "\xD4" + std::string(77, '\xCD') + "\xBE";
inline const std::string kShadesIn = "\xB0\xB0\xB0\xB1\xB1\xB1\xB2\xB2\xB2";
inline const std::string kShadesOut = "\xB2\xB2\xB2\xB1\xB1\xB1\xB0\xB0\xB0";
inline const std::string kDatedLine =
    "          Total files summarizing bulletin as of 03-15-2026 at 12:00";
inline const std::string kHeadingRow =
    "     #     Conference name                         Files      File Sizes";
inline const std::string kCreditLine = std::string(31, ' ') + "Vortain ver. 1.6";

// Lines split at CR LF; every line of a bulletin must end with CR LF.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  if (start != bytes.size()) lines.push_back("<unterminated>" + bytes.substr(start));
  return lines;
}

// The console lines (plain mode: LF-ended), without the five rows of each
// title box.
inline std::vector<std::string> ConsoleLines(const std::string& err) {
  std::vector<std::string> lines;
  size_t start = 0;
  int box_rows = 0;
  for (size_t end; (end = err.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = err.substr(start, end - start);
    if (line.rfind("\xE2\x94\x8C", 0) == 0) box_rows = 5;  // the box's top corner
    if (box_rows > 0) {
      --box_rows;
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

// The console lines of a run that ended with a fatal error: its last two.
inline std::vector<std::string> FatalLines(const std::string& err) {
  std::vector<std::string> lines = ConsoleLines(err);
  if (lines.size() > 2) lines.erase(lines.begin(), lines.end() - 2);
  return lines;
}

// Every file of the board and its bytes, to show that a run wrote nothing
// but its own outputs.
inline std::map<std::string, std::string> Snapshot(const Board& board) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(board.root())) {
    if (!entry.is_regular_file()) continue;
    std::string relative = std::filesystem::relative(entry.path(), board.root()).string();
    files[relative] = board.Read(relative);
  }
  return files;
}

}  // namespace quendo_test

#endif  // TESTS_QUENDO_QUENDO_BOARD_H_

// Test support for pcbcheck: the findings of a run read back from its JSON
// lines.  The board's files in PCBoard's own layout come from
// tests/support/board.h.
#ifndef TESTS_PCBCHECK_REAL_BOARD_H_
#define TESTS_PCBCHECK_REAL_BOARD_H_

#include <map>
#include <string>
#include <vector>

#include "tests/support/board.h"

namespace pcbcheck_test {

// Runs pcbcheck on C:\PCB\CNAMES.@@@ of |board|, whose root folder is drive
// C: (unless |env| maps it elsewhere), with |args| before the path.
board_test::RunResult Check(const board_test::Board& board, std::vector<std::string> args,
                            const std::map<std::string, std::string>& env = {});
// The JSON lines of |json_lines| whose check is |check|.
std::vector<std::string> LinesOf(const std::string& json_lines, const std::string& check);
// |bytes| as lowercase hexadecimal digits, as the report's "_bytes" fields.
std::string Hex(const std::string& bytes);

// A finding of a run as "severity check conf/dir file:line", with "-" for
// what the place leaves out ("error file-missing 0/3 C:\MAIN\DIR1:15").
std::vector<std::string> Findings(const std::string& json_lines);
// The value of |key| in a JSON line of the report, as text ("null" when
// null; a string without its quotes and escapes).
std::string JsonField(const std::string& line, const std::string& key);

}  // namespace pcbcheck_test

#endif  // TESTS_PCBCHECK_REAL_BOARD_H_

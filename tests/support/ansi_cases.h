// Test support: the table of ANSI screens that the interpreter's tests and
// pcbview's output tests both read, each with the rows it must give (in
// display_rows.h's notation), and a maker of SAUCE records.
#ifndef TESTS_SUPPORT_ANSI_CASES_H_
#define TESTS_SUPPORT_ANSI_CASES_H_

#include <string>
#include <vector>

#include "tests/support/display_rows.h"

namespace display_test {

struct AnsiCase {
  std::string what;
  std::string input;
  Rows rows;
};

const std::vector<AnsiCase>& AnsiCases();

// 0x1A, a comment block when there are |comments| (64 bytes each), and the
// 128-byte SAUCE record of a character file, as art editors append them.
std::string SauceTail(const std::string& title, const std::string& author,
                      const std::string& group, const std::string& date,
                      const std::vector<std::string>& comments = {});

}  // namespace display_test

#endif  // TESTS_SUPPORT_ANSI_CASES_H_

// Test support for pcbcheck: the board's files in PCBoard's own layout (a
// CNAMES.@@@ with its record-size header, DIR.LST records with their disk
// paths), and the findings of a run read back from its JSON lines.
#ifndef TESTS_PCBCHECK_REAL_BOARD_H_
#define TESTS_PCBCHECK_REAL_BOARD_H_

#include <cstdint>
#include <string>
#include <vector>

namespace pcbcheck_test {

// One conference record; every field NUL-terminated, the rest NUL.
struct ConferenceFields {
  std::string name{};
  std::string dir_list{};
  std::string dlpath{};
  std::string public_dir{};
  std::string public_folder{};
  std::string private_dir{};
  std::string private_folder{};
};

// The bytes of CNAMES.@@@: the record size, then one record per conference.
std::string Cnames(const std::vector<ConferenceFields>& conferences, uint16_t record_size = 548);

struct DirListEntry {
  std::string dir_file;
  std::string disk_path;
  std::string description;
};

// The bytes of a DIR.LST: 96-byte records.
std::string DirList(const std::vector<DirListEntry>& directories);

// A finding of a run as "severity check conf/dir file:line", with "-" for
// what the place leaves out ("error file-missing 0/3 C:\MAIN\DIR1:15").
std::vector<std::string> Findings(const std::string& json_lines);
// The value of |key| in a JSON line of the report, as text ("null" when
// null; a string without its quotes and escapes).
std::string JsonField(const std::string& line, const std::string& key);

}  // namespace pcbcheck_test

#endif  // TESTS_PCBCHECK_REAL_BOARD_H_

/*
 * Reads pcbcheck runs back as text the tests can compare. Check runs the executable with drive C:
 * on the board's root. LinesOf and Findings split the output into JSON lines, and JsonField picks
 * values out of them by finding the first quoted key followed by a colon, without parsing JSON.
 */
#include "tests/pcbcheck/real_board.h"

#include <sstream>

namespace pcbcheck_test {

board_test::RunResult Check(const board_test::Board& board, std::vector<std::string> args,
                            const std::map<std::string, std::string>& env) {
  args.push_back("C:\\PCB\\CNAMES.@@@");
  std::map<std::string, std::string> all = {{"PCB_DRIVE_C", board.root()}};
  // Entries of |env| replace the default, so giving PCB_DRIVE_C there moves drive C: off the
  // board's root.
  for (const auto& [name, value] : env) all[name] = value;
  return board.Run(board_test::PcbcheckExe(), args, all);
}

std::vector<std::string> LinesOf(const std::string& json_lines, const std::string& check) {
  std::vector<std::string> lines;
  std::istringstream in(json_lines);
  for (std::string line; std::getline(in, line);) {
    if (JsonField(line, "check") == check) lines.push_back(line);
  }
  return lines;
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return hex;
}

std::string JsonField(const std::string& line, const std::string& key) {
  const std::string marker = "\"" + key + "\":";
  size_t at = line.find(marker);
  if (at == std::string::npos) return "<no " + key + ">";
  at += marker.size();
  // A value without quotes (a number, null or true) runs to the next comma or closing brace: from
  // "line":15} it gives 15.
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string value;
  for (size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
    // Only the character after a backslash is kept, so a doubled backslash gives one backslash and
    // an escaped quote gives a quote.
    if (line[i] == '\\') ++i;
    value += line[i];
  }
  return value;
}

std::vector<std::string> Findings(const std::string& json_lines) {
  std::vector<std::string> findings;
  std::istringstream in(json_lines);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"totals\"") != std::string::npos) continue;
    auto or_dash = [](const std::string& value) { return value == "null" ? "-" : value; };
    std::string directory = or_dash(JsonField(line, "directory"));
    std::string upload = JsonField(line, "upload");
    // A non-null upload replaces the directory: private stays private and anything else gets a u
    // appended, so conference 1's public upload with a null directory reads 1/-u.
    if (upload != "null") directory = upload == "private" ? "private" : directory + "u";
    findings.push_back(JsonField(line, "severity") + " " + JsonField(line, "check") + " " +
                       or_dash(JsonField(line, "conference")) + "/" + directory + " " +
                       or_dash(JsonField(line, "file")) + ":" + or_dash(JsonField(line, "line")));
  }
  return findings;
}

}  // namespace pcbcheck_test

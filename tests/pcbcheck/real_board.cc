#include "tests/pcbcheck/real_board.h"

#include <sstream>

namespace pcbcheck_test {
namespace {

void Put(std::string& record, size_t offset, size_t width, const std::string& text) {
  record.replace(offset, text.size() < width ? text.size() : width, text.substr(0, width));
}

}  // namespace

std::string Cnames(const std::vector<ConferenceFields>& conferences, uint16_t record_size) {
  std::string bytes;
  bytes += static_cast<char>(record_size & 0xFF);
  bytes += static_cast<char>(record_size >> 8);
  for (const ConferenceFields& c : conferences) {
    std::string record(record_size < 548 ? 548 : record_size, '\0');
    Put(record, 0, 14, c.name);
    Put(record, 156, 29, c.public_dir);
    Put(record, 185, 26, c.public_folder);
    Put(record, 212, 29, c.private_dir);
    Put(record, 241, 26, c.private_folder);
    Put(record, 482, 33, c.dir_list);
    Put(record, 515, 33, c.dlpath);
    record.resize(record_size);
    bytes += record;
  }
  return bytes;
}

std::string DirList(const std::vector<DirListEntry>& directories) {
  std::string bytes;
  for (const DirListEntry& d : directories) {
    std::string record(96, '\0');
    Put(record, 0, 30, d.dir_file);
    Put(record, 30, 30, d.disk_path);
    std::string description = d.description;
    description.resize(35, ' ');
    Put(record, 60, 35, description);
    bytes += record;
  }
  return bytes;
}

std::string JsonField(const std::string& line, const std::string& key) {
  const std::string marker = "\"" + key + "\":";
  size_t at = line.find(marker);
  if (at == std::string::npos) return "<no " + key + ">";
  at += marker.size();
  if (line[at] != '"') return line.substr(at, line.find_first_of(",}", at) - at);
  std::string value;
  for (size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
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
    if (upload != "null") directory = upload == "private" ? "private" : directory + "u";
    findings.push_back(JsonField(line, "severity") + " " + JsonField(line, "check") + " " +
                       or_dash(JsonField(line, "conference")) + "/" + directory + " " +
                       or_dash(JsonField(line, "file")) + ":" + or_dash(JsonField(line, "line")));
  }
  return findings;
}

}  // namespace pcbcheck_test

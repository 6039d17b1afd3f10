/*
 * Builds the byte strings that the halbrix tests expect from the program, and writes and runs a
 * small board. Cp437 turns UTF-8 text into single code page 437 bytes, so box lines can be typed
 * as they look. Rep and the padding helpers shape fields, and StripCodes removes colour codes so a
 * line can be measured. SplitCrLf cuts a written file into lines, and WriteSimpleBoard and
 * RunHalbrix set up the board files and start the program on them.
 */
#include "tests/halbrix/halbrix_fixture.h"

#include <map>

namespace halbrix_test {

using board_test::Board;

std::string Cp437(std::string_view utf8) {
  // Built once, on the first call. Each key is a whole UTF-8 sequence and each value is one byte,
  // so a glyph shrinks to a single column.
  static const std::map<std::string, char> kGlyphs = {
      {"░", '\xB0'}, {"▒", '\xB1'}, {"▓", '\xB2'}, {"│", '\xB3'}, {"┤", '\xB4'}, {"╡", '\xB5'},
      {"╢", '\xB6'}, {"╖", '\xB7'}, {"╕", '\xB8'}, {"║", '\xBA'}, {"╗", '\xBB'}, {"╝", '\xBC'},
      {"╜", '\xBD'}, {"╛", '\xBE'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┴", '\xC1'}, {"┬", '\xC2'},
      {"├", '\xC3'}, {"─", '\xC4'}, {"╞", '\xC6'}, {"╟", '\xC7'}, {"╚", '\xC8'}, {"╔", '\xC9'},
      {"═", '\xCD'}, {"╧", '\xCF'}, {"╨", '\xD0'}, {"╤", '\xD1'}, {"╥", '\xD2'}, {"╙", '\xD3'},
      {"╘", '\xD4'}, {"╒", '\xD5'}, {"╓", '\xD6'}, {"┘", '\xD9'}, {"┌", '\xDA'}, {"█", '\xDB'},
      {"▄", '\xDC'}, {"▌", '\xDD'}, {"▀", '\xDF'}, {"·", '\xFA'}, {"■", '\xFE'},
  };
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // The sequence length is taken from the lead byte alone. For example, a lead byte from E0 to
    // EF gives 3. Near the end of the text, substr simply returns fewer bytes.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    auto it = kGlyphs.find(std::string(utf8.substr(i, n)));
    // Raw bytes written with escapes, such as the "\xFE" in style 7, miss the table and pass
    // through one byte at a time. Their following bytes are then read afresh.
    if (it == kGlyphs.end()) {
      out += static_cast<char>(c);  // a code page 437 byte already
      ++i;
      continue;
    }
    out += it->second;
    i += n;
  }
  return out;
}

std::string Rep(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

std::string PadR(const std::string& text, int width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

std::string PadL(const std::string& text, int width) {
  std::string s = text.substr(0, width);
  // Because s was cut to width first, the subtraction cannot wrap for any width that is zero or
  // more.
  return std::string(width - s.size(), ' ') + s;
}

std::string Centre(const std::string& text, int width) {
  std::string s = text.substr(0, width);
  // An odd remainder goes behind the text. For example, "version 1.6" (11) in 17 gives 3 blanks on
  // each side, while 10 bytes in 17 gives 3 in front and 4 behind.
  size_t front = (width - s.size()) / 2;
  return PadR(std::string(front, ' ') + s, width);
}

std::string CentreFront(const std::string& text, int width) {
  std::string s = text.substr(0, width);
  return std::string((width - s.size()) / 2, ' ') + s;
}

std::string StripCodes(std::string text) {
  size_t at;
  while ((at = text.find("@X")) != std::string::npos) text.erase(at, 4);
  return text;
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t end;
  while ((end = bytes.find("\r\n", start)) != std::string::npos) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  // A missing final CR LF leaves a last line tagged with a visible marker, so comparisons show it.
  // Empty input gives no lines.
  if (start != bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
  return lines;
}

void WriteSimpleBoard(const Board& board, const std::vector<std::string>& dir1_lines,
                      const std::vector<std::string>& extra_config) {
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", ""}});
  board.WriteDirList("DIR.LST", {{"DIR1", "Utilities"}});
  board.WriteLines("DIR1", dir1_lines);
  // RunStyle replaces this first line with the case's own NAME, so NAME must stay first. Extra
  // lines follow PROCESS 0.
  std::vector<std::string> config = {"NAME Example Board", "CNAMES CNAMES.@@@", "PROCESS 0"};
  config.insert(config.end(), extra_config.begin(), extra_config.end());
  board.WriteLines("H.CFG", config);
}

board_test::RunResult RunHalbrix(const Board& board, const std::vector<std::string>& args) {
  return board.Run(board_test::HalbrixExe(), args);
}

std::string FatalText(const std::string& message) { return " Fatal Error\n" + message + "\n"; }

}  // namespace halbrix_test

/*
 * Builds the shared table of ANSI rendering cases. Each AnsiCase has a name, input bytes and the
 * expected rows; a row marks each colour change as {attribute in two hex digits} and a page break
 * as <CLS>. Field pads text to a fixed width, FullScreen and Scrolled build expected screens, and
 * SauceTail builds the metadata block that can follow 0x1A at the end of a file. AnsiCases builds
 * the table once and gives every caller the same vector.
 */
#include "tests/support/ansi_cases.h"

// GCC 12 reports a false -Wrestrict on "literal" + std::string at -O2
// (GCC bug 105329); the table below builds its inputs that way.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace display_test {

namespace {

// The text is cut to width and then padded with spaces, so the result is always exactly width
// bytes: "Jane" in a field of 20 becomes 4 letters and 16 spaces.
std::string Field(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

// ESC followed by '[' starts every control sequence in the inputs.
const std::string kEsc = "\x1b[";
// Exactly one full 80-column row, which the wrapping cases build on.
const std::string k80(80, 'x');

// 25 rows: |first| at the top, |last| at the bottom, empty rows between.
Rows FullScreen(const std::string& first, const std::string& last) {
  // 25 rows, the height of an 80x25 screen; the rows in between stay empty strings.
  Rows rows(25);
  rows.front() = first;
  rows.back() = last;
  return rows;
}

// Lines "L0" to "L29", then row 1 of the screen rewritten: the screen
// shows the last 25 rows, so its row 1 is the page's row 7.
AnsiCase Scrolled() {
  AnsiCase c{"a scrolled screen: row 1 is 25 rows up from the bottom", "", {}};
  for (int i = 0; i < 30; ++i) {
    c.input += "L" + std::to_string(i) + "\r\n";
    c.rows.push_back("{07}L" + std::to_string(i));
  }
  // After 30 line ends the cursor is on row 31, so the visible 25 rows are rows 7 to 31. ESC[H
  // therefore lands on index 6, where bright red (0x0C) writes T over L6's 'L'.
  c.input += kEsc + "H" + kEsc + "1;31mT";
  // Only the overwritten character takes the new colour; the '6' after it keeps {07}.
  c.rows[6] = "{0C}T{07}6";
  return c;
}

}  // namespace

std::string SauceTail(const std::string& title, const std::string& author,
                      const std::string& group, const std::string& date,
                      const std::vector<std::string>& comments) {
  // 0x1A ends the shown text. The COMNT block comes only when there are comments, each cut or
  // padded to 64 bytes.
  std::string tail = "\x1A";
  if (!comments.empty()) {
    tail += "COMNT";
    for (const std::string& line : comments) tail += Field(line, 64);
  }
  std::string record = "SAUCE00" + Field(title, 35) + Field(author, 20) + Field(group, 20) +
                       Field(date, 8);
  // The fields up to here add up to 7 + 35 + 20 + 20 + 8 = 90 bytes; the fixed fields after them
  // bring the record to 128.
  record += std::string(4, '\0');                    // the file's size: not read
  record += std::string("\x01\x01", 2);              // a character file, ANSi
  record += std::string("\x50\x00\x19\x00", 4);      // 80 columns, 25 rows
  record += std::string(4, '\0');
  // The number of comment lines is stored in a single byte.
  record += static_cast<char>(comments.size());
  record += '\0';                                    // flags
  record += std::string(22, '\0');                   // the font's name
  return tail + record;
}

const std::vector<AnsiCase>& AnsiCases() {
  // The lambda runs only once, on the first call, and every caller gets a reference to the same
  // table.
  static const std::vector<AnsiCase> cases = [] {
    // ANSI and the PC attribute order colours differently: ESC[31m (red) gives foreground 4, and
    // ESC[44m (blue) adds background 1, giving {14}.
    std::vector<AnsiCase> c = {
        {"colours in ANSI's order, then a reset", kEsc + "31mR" + kEsc + "44mB" + kEsc + "0mN",
         {"{04}R{14}B{07}N"}},
        {"an empty parameter is 0, a bare m resets",
         kEsc + "1;31mA" + kEsc + "mB" + kEsc + ";32mC", {"{0C}A{07}B{02}C"}},
        {"bold is the bright foreground", kEsc + "1;33mY" + kEsc + "22mb" + kEsc + "1;30md",
         {"{0E}Y{06}b{08}d"}},
        {"blink is the blink bit, as @X8x", kEsc + "5;41mK" + kEsc + "25mk",
         {"{C7}K{47}k"}},
        {"reverse trades the colours, bright stays in front",
         kEsc + "1;34;47;7mR" + kEsc + "27mN" + kEsc + "7;32mG", {"{1F}R{79}N{2F}G"}},
        {"39 and 49: the default colours", kEsc + "1;32;45mA" + kEsc + "39mB" + kEsc + "49mC",
         {"{5A}A{5F}B{0F}C"}},
        {"@X and ANSI share one colour", "@X1FA" + kEsc + "31mB@X00" + kEsc + "42mC@XFFD@X70" +
                                             kEsc + "7mE",
         {"{1F}A{1C}B{2C}C{1C}D{07}E"}},
        {"cursor position, H and f", kEsc + "2;5HX" + kEsc + "1;1fY" + kEsc + ";3fZ",
         {"{07}Y Z", "{07}    X"}},
        {"up, down, forward and back",
         "abc" + kEsc + "2Cd" + kEsc + "3De\r\nx" + kEsc + "Ay" + kEsc + "Bz",
         {"{07}ayce d", "{07}x z"}},
        {"moves stop at the screen's edges; a count of 0 is 1",
         kEsc + "99;99HZ" + kEsc + "999A" + kEsc + "99999999999D" + kEsc + "0CA",
         FullScreen("{07} A", "{07}" + std::string(79, ' ') + "Z")},
        {"save and restore the cursor", "ab" + kEsc + "sc\r\nd" + kEsc + "uE",
         {"{07}abE", "{07}d"}},
        {"clear screen: a page break, then the top left", "a\r\nb" + kEsc + "2J" + kEsc + "3Cc",
         {"{07}a", "{07}b", "<CLS>", "{07}   c"}},
        {"@CLS@ and ESC[2J are one break", "a@CLS@" + kEsc + "2Jb", {"{07}a", "<CLS>", "{07}b"}},
        {"clear to the end of the line, in the colour", kEsc + "44mab" + kEsc + "K",
         {"{17}ab|" + std::string(78, ' ')}},
        {"clear to the end of the line erases glyphs",
         "abcdef" + kEsc + "4D" + kEsc + "41m" + kEsc + "K",
         {"{07}ab|{47}" + std::string(78, ' ')}},
        {"a glyph after column 80 wraps", k80 + kEsc + "31mz", {"{07}" + k80, "{04}z"}},
        {"80 columns and a line end: one row", k80 + "\r\n" + kEsc + "Az",
         {"{07}z" + k80.substr(1)}},
        Scrolled(),
        {"private modes and unknown sequences show nothing",
         "a" + kEsc + "?7hb" + kEsc + "=7lc" + kEsc + "6nd" + kEsc + "1;2;3xe" + kEsc + "!pf" +
             kEsc + "1Jg" + kEsc + "2Kh",
         {"{07}abcdefgh"}},
        {"a sequence cut off at the end", "ab" + kEsc + "1;3", {"{07}ab"}},
        {"an ESC cut off at the end", "ab\x1b", {"{07}ab"}},
        {"a sequence cut off by a line end", "a" + kEsc + "1;3\r\nb", {"{07}a", "{07}b"}},
        {"a sequence cut off by a glyph above 0x7E", kEsc + "3\xDBx", {"{07}\xDBx"}},
        {"more than 16 parameters: the first 16 count",
         kEsc + [] {
           // 5000 parameters of 1 come before 31m. Only the first 16 count, so the red is never
           // reached and bold on the default grey gives {0F}.
           std::string p;
           for (int i = 0; i < 5000; ++i) p += "1;";
           return p;
         }() + "31mR",
         {"{0F}R"}},
        {"SAUCE behind 0x1A is never shown",
         kEsc + "1;36mArt\r\n" +
             SauceTail("Lighthouse", "Jane", "The Group", "19940501", {"A comment"}),
         {"{0B}Art"}},
        {"@X codes and macros between sequences",
         kEsc + "2;3H@X4E@USER:4@" + kEsc + "1D@CLREOL@" + kEsc + "A@POS:8@!",
         {"{07}     {4E}  !", "{07}  {4E}JAN|" + std::string(75, ' ')}},
    };
    return c;
  }();
  return cases;
}

}  // namespace display_test

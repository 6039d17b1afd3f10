#include "common/display/display.h"
#include "common/display/include_files.h"
#include "common/display/sauce.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "tests/common/test_util.h"
#include "tests/support/ansi_cases.h"
#include "tests/support/display_rows.h"
#include "tests/support/board.h"

// GCC 12 reports a false -Wrestrict on "literal" + std::string at -O2
// (GCC bug 105329); the tables below build their rows that way.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace display {
namespace {

using display_test::Rows;
using display_test::RowsSink;

// Hands out its bytes a few at a time, so that codes, macros and include
// lines straddle every refill of the interpreter's buffer.
class TrickleSource : public ByteSource {
 public:
  TrickleSource(std::string_view bytes, size_t step) : bytes_(bytes), step_(step) {}
  ssize_t Read(char* buffer, size_t size) override {
    size_t n = std::min({size, step_, bytes_.size()});
    std::copy_n(bytes_.data(), n, buffer);
    bytes_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }

 private:
  std::string_view bytes_;
  size_t step_;
};

// The identity of the file shown first, which no include takes.
constexpr FileIdentity kTop{1, 1};

// Include files held in memory, named exactly; a name's place in the map is
// its identity.
class MemoryIncludes : public IncludeOpener {
 public:
  std::map<std::string, std::string, std::less<>> files;

  std::unique_ptr<ByteSource> Open(std::string_view path, FileIdentity* identity,
                                   std::string* error) override {
    auto it = files.find(path);
    if (it == files.end()) {
      *error = "file not found";
      return nullptr;
    }
    *identity = {0, static_cast<ino_t>(std::distance(files.begin(), it) + 1)};
    return std::make_unique<MemorySource>(it->second);
  }
};

std::vector<std::string> Show(const std::string& bytes, const DisplayOptions& options = {},
                              IncludeOpener* includes = nullptr, size_t step = 0) {
  MemoryIncludes none;
  RowsSink sink;
  std::unique_ptr<ByteSource> source;
  if (step == 0) {
    source = std::make_unique<MemorySource>(bytes);
  } else {
    source = std::make_unique<TrickleSource>(bytes, step);
  }
  EXPECT_TRUE(ShowDisplay(*source, kTop, options, includes ? *includes : none, sink));
  return sink.rows;
}

struct Case {
  const char* what;
  std::string input;
  Rows rows;
};

const std::string k80(80, 'x');

const Case kCases[] = {
    {"plain lines", "Hi\r\nthere\r\n", {"{07}Hi", "{07}there"}},
    {"last line without its end", "a\r\nb", {"{07}a", "{07}b"}},
    {"every line end", "a\rb\nc\r\nd\n\re", {"{07}a", "{07}b", "{07}c", "{07}d", "", "{07}e"}},
    {"0x1A ends the file", "a\r\nb\x1A" "c\r\n", {"{07}a", "{07}b"}},
    {"colour: background then foreground", "@X1FHi@X4e!", {"{1F}Hi{4E}!"}},
    {"background 8-F blinks", "@X8EA@XC0B", {"{8E}A{C0}B"}},
    {"@X00 saves, @XFF restores", "@X1EA@X00@X4FB@XFFC", {"{1E}A{4F}B{1E}C"}},
    {"@XFF without a save: the start colour", "@X1FA@XFFB", {"{1F}A{07}B"}},
    {"not codes: shown as text", "@x1F@XG1@X1", {"{07}@x1F@XG1@X1"}},
    {"a colour goes on to the next line", "@X2Aa\r\nb", {"{2A}a", "{2A}b"}},
    {"@POS@ pads to the column", "ab@POS:5@c", {"{07}ab  c"}},
    {"@POS@ past the cursor does nothing", "abcdef@POS:3@g", {"{07}abcdefg"}},
    {"@POS@ beyond the screen stops at 80", "@POS:99@z", {"{07}" + std::string(79, ' ') + "z"}},
    {"@CLREOL@ paints in the current colour", "@X1Fab@CLREOL@",
     {"{1F}ab|" + std::string(78, ' ')}},
    {"@CLREOL@ then text over it", "@X1F@CLREOL@@X07ab", {"{07}ab|{1F}" + std::string(78, ' ')}},
    {"a long line wraps", k80 + "yz", {"{07}" + k80, "{07}yz"}},
    {"80 columns and a line end: one row", k80 + "\r\nz", {"{07}" + k80, "{07}z"}},
    {"information macros", "@USER@/@FIRST@", {"{07}JANE CALLER/JANE"}},
    {"field widths cut and pad", "[@USER:6@][@FIRST:8@][@FIRST:8C@][@FIRST:8R@]",
     {"{07}[JANE C][JANE    ][  JANE  ][    JANE]"}},
    {"silent actions", "a@BEEP@@PAUSE@@MORE@@WAIT@@DELAY:10@@POFF@@PON@@QOFF@@QON@@AUTOMORE@b",
     {"{07}ab"}},
    {"unknown and malformed macros stay text", "@NUKESIZE@ @POS@ @CLS:5@ @USER:1234@ @user@",
     {"{07}@NUKESIZE@ @POS@ @CLS:5@ @USER:1234@ @user@"}},
    {"@CLS@ breaks the page", "a@CLS@b", {"{07}a", "<CLS>", "{07}b"}},
    {"@CLS@ on an empty screen, or at the end, shows nothing", "@CLS@a\r\n@CLS@",
     {"{07}a"}},
    {"control bytes and NUL are glyphs, an ESC without [ too", std::string("\x00\x01\x1BX\x7F\xDB", 6),
     {std::string("{07}\x00\x01\x1BX\x7F\xDB", 10)}},
    {"a code cut off at the end", "ab@X1", {"{07}ab@X1"}},
};

TEST(DisplayTest, CasesGiveTheirCells) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Show(c.input), c.rows) << c.what;
    // The same cells when the bytes arrive one or three at a time.
    EXPECT_EQ(Show(c.input, {}, nullptr, 1), c.rows) << c.what << " (1-byte reads)";
    EXPECT_EQ(Show(c.input, {}, nullptr, 3), c.rows) << c.what << " (3-byte reads)";
  }
}

TEST(DisplayTest, AnsiCasesGiveTheirCells) {
  for (const display_test::AnsiCase& c : display_test::AnsiCases()) {
    EXPECT_EQ(Show(c.input), c.rows) << c.what;
    EXPECT_EQ(Show(c.input, {}, nullptr, 1), c.rows) << c.what << " (1-byte reads)";
    EXPECT_EQ(Show(c.input, {}, nullptr, 3), c.rows) << c.what << " (3-byte reads)";
  }
}

TEST(SauceTest, RecordsAndTheirComments) {
  SauceRecord record;
  const std::string art = "\x1b[1mArt\r\n";
  ASSERT_TRUE(ParseSauce(art + display_test::SauceTail("Lighthouse", "Jane", "The Group",
                                                       "19940501", {"one", "two"}),
                         &record));
  EXPECT_EQ(record.title, "Lighthouse");
  EXPECT_EQ(record.author, "Jane");
  EXPECT_EQ(record.group, "The Group");
  EXPECT_EQ(record.date, "19940501");
  EXPECT_EQ(record.comments, (std::vector<std::string>{"one", "two"}));

  // Fields filled with NULs; a count that its block does not match keeps
  // no comments.
  std::string tail = display_test::SauceTail("T", "", "", "", {"only"});
  tail[tail.size() - 128 + 7 + 1] = '\0';
  tail[tail.size() - 128 + 104] = 2;
  ASSERT_TRUE(ParseSauce(tail, &record));
  EXPECT_EQ(record.title, "T");
  EXPECT_TRUE(record.comments.empty());

  // No record: too short, or no "SAUCE00" 128 bytes from the end.
  const std::string record_only = display_test::SauceTail("T", "A", "G", "19940501").substr(1);
  EXPECT_FALSE(ParseSauce(record_only.substr(1), &record));
  EXPECT_FALSE(ParseSauce(record_only + "x", &record));
  EXPECT_FALSE(ParseSauce("SAUCE01" + record_only.substr(7), &record));
  EXPECT_TRUE(ParseSauce(record_only, &record));
}

TEST(DisplayTest, OptionsChangeMacrosAndPages) {
  MacroTable macros;
  macros.Set("USER", "SYSOP");
  macros.Set("NUKESIZE", "12");
  DisplayOptions options{&macros, false, false, nullptr};
  EXPECT_EQ(Show("@USER:7R@ @NUKESIZE@", options), Rows{"{07}  SYSOP 12"});

  // Raw: the information macros are shown as written, known or not; the
  // actions still act, so the layout stays.
  options.raw_macros = true;
  EXPECT_EQ(Show("@X1F@USER:7R@|@NUKESIZE@@POS:24@c@CLREOL@@BEEP@@MORE@\r\n@CLS@x", options),
            (Rows{"{1F}@USER:7R@|@NUKESIZE@   c|" + std::string(56, ' '), "<CLS>", "{1F}x"}));

  options = DisplayOptions{nullptr, false, true, nullptr};
  EXPECT_EQ(Show("a@MORE@b\r\nc@PAUSE@\r\nd@WAIT@", options),
            (Rows{"{07}ab", "<MORE>", "{07}c", "<MORE>", "{07}d"}));
  // A clear screen right after a More? prompt is one page break.
  EXPECT_EQ(Show("a@MORE@\r\n@CLS@b", options), (Rows{"{07}a", "<MORE>", "{07}b"}));
  // A prompt that starts a line ends the page before that line.
  EXPECT_EQ(Show("a\r\n@MORE@\r\nb\r\n@PAUSE@c", options),
            (Rows{"{07}a", "<MORE>", "", "{07}b", "<MORE>", "{07}c"}));
  EXPECT_EQ(Show("a\r\n@CLS@@MORE@b", options), (Rows{"{07}a", "<CLS>", "{07}b"}));
}

TEST(DisplayTest, IncludesShowTheirFile) {
  MemoryIncludes includes;
  includes.files["HEAD"] = "@X1Ftitle\r\n";
  includes.files["SELF"] = "s\r\n%SELF\r\n";
  includes.files["NOEND"] = "tail";
  for (int i = 0; i < 12; ++i) {
    includes.files["N" + std::to_string(i)] = "%N" + std::to_string(i + 1) + "\r\n";
  }
  auto show = [&](const std::string& bytes) { return Show(bytes, {}, &includes); };

  EXPECT_EQ(show("%HEAD\r\nlist\r\n"), (Rows{"{1F}title", "{1F}list"}));
  EXPECT_EQ(show("%HEAD   \nx"), (Rows{"{1F}title", "{1F}x"}));
  EXPECT_EQ(show("%NOEND\r\nx"), (Rows{"{07}tail", "{07}x"}));
  EXPECT_EQ(show("a\r\n%GONE\r\nb"),
            (Rows{"{07}a", "{0C}(cannot show GONE: file not found)", "{07}b"}));
  // A notice leaves the colour as it was, reverse video too.
  EXPECT_EQ(show("\x1b[1;7;34m\r\n%GONE\r\nx\x1b[27my"),
            (Rows{"", "{0C}(cannot show GONE: file not found)", "{18}x{09}y"}));
  EXPECT_EQ(show("%SELF\r\n"),
            (Rows{"{07}s", "{0C}(not shown again, an include loop: SELF)"}));
  Rows deep = show("%N0\r\n");
  ASSERT_EQ(deep.size(), 1u);
  EXPECT_EQ(deep[0], "{0C}(not shown, includes nest too deep: N8)");
  // Each notice is told to the caller too.
  std::vector<std::string> notices;
  DisplayOptions told;
  told.on_notice = [&](std::string_view notice) { notices.emplace_back(notice); };
  Show("%GONE\r\n%SELF\r\n%HEAD\r\n", told, &includes);
  EXPECT_EQ(notices, (std::vector<std::string>{"cannot show GONE: file not found",
                                               "not shown again, an include loop: SELF"}));
  // Only a whole line of one path is an include; anywhere else "%" is text.
  EXPECT_EQ(show("%50 off\r\n% \r\nx%HEAD\r\n%"),
            (Rows{"{07}%50 off", "{07}% ", "{07}x%HEAD", "{07}%"}));
}

// Gives |size| bytes of full lines of "x" without holding them.
class LinesSource : public ByteSource {
 public:
  explicit LinesSource(uint64_t size) : left_(size) {}
  ssize_t Read(char* buffer, size_t size) override {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(size, left_));
    for (size_t i = 0; i < n; ++i) buffer[i] = (++at_ % 80 == 0) ? '\n' : 'x';
    left_ -= n;
    return static_cast<ssize_t>(n);
  }

 private:
  uint64_t left_;
  uint64_t at_ = 0;
};

// Counts rows and keeps the notices.
class CountingSink : public DisplaySink {
 public:
  size_t rows = 0;
  std::vector<std::string> notices;
  void OnRow(const Row& row) override {
    ++rows;
    if (row.paint_width > 0 && row.cells[0].glyph == '(') {
      std::string text;
      for (int c = 0; c < row.text_width; ++c) text += static_cast<char>(row.cells[c].glyph);
      notices.push_back(text);
    }
  }
  void OnPageBreak(PageBreak) override {}
};

TEST(DisplayTest, IncludesAreBoundedInAll) {
  // Each file includes the next three times: 3 + 9 + ... + 3^8 includes
  // within the depth limit, unless their number is bounded.
  MemoryIncludes chain;
  for (int i = 1; i < 8; ++i) {
    const std::string next = "%F" + std::to_string(i + 1) + "\r\n";
    chain.files["F" + std::to_string(i)] = next + next + next;
  }
  chain.files["F8"] = "x\r\n";
  MemorySource top("%F1\r\n");
  CountingSink sink;
  int told = 0;
  DisplayOptions options;
  options.on_notice = [&](std::string_view) { ++told; };
  ShowDisplay(top, kTop, options, chain, sink);
  ASSERT_FALSE(sink.notices.empty());
  EXPECT_EQ(sink.notices[0], "(not shown, more than 1000 includes: F8)");
  EXPECT_EQ(static_cast<size_t>(told), sink.notices.size());
  EXPECT_LT(sink.rows, 2000u);

  // And so are their bytes: a large file, however often it is included,
  // adds at most 64 MB.
  class LargeIncludes : public IncludeOpener {
   public:
    std::unique_ptr<ByteSource> Open(std::string_view path, FileIdentity* identity,
                                     std::string*) override {
      *identity = {0, static_cast<ino_t>(std::hash<std::string_view>()(path))};
      return std::make_unique<LinesSource>(uint64_t{40} << 20);
    }
  } large;
  MemorySource twice("%BIG\r\n%BIG\r\n%BIG\r\nend\r\n");
  CountingSink big;
  ShowDisplay(twice, kTop, {}, large, big);
  EXPECT_EQ(big.notices, (std::vector<std::string>{
                             "(not shown in full, includes passed 64 MB: BIG)",
                             "(not shown, includes passed 64 MB: BIG)"}));
  // The included rows, the two notices and "end".
  EXPECT_EQ(big.rows, (kMaxIncludedBytes + 79) / 80 + 3);
}

TEST(DisplayTest, IncludesStayInsideTheDrivesAndTheFilesFolder) {
  board_test::Board board;
  board.Write("c/PCB/HEAD", "drive\r\n");
  board.Write("gen/SUB/PART", "own folder\r\n");
  board.Write("secret", "SECRET\r\n");
  std::filesystem::create_symlink("../../secret", board.Path("c/PCB/LINK"));
  const std::string display = "%C:\\PCB\\HEAD\r\n%" + board.Path("gen/SUB/PART") + "\r\n%" +
                              board.Path("secret") + "\r\n%C:\\PCB\\..\\..\\secret\r\n" +
                              "%C:\\PCB\\LINK\r\n%" + board.Path("gen/../secret") +
                              "\r\n%C:\\PCB\\GONE\r\n%D:\\HEAD\r\n";
  board.Write("gen/BLT", display);
  common_test::ScopedEnv drive_c("PCB_DRIVE_C", board.Path("c"));
  common_test::ScopedEnv drive_d("PCB_DRIVE_D", std::nullopt);
  FileIncludeOpener includes;
  includes.SetDisplayFile(board.Path("gen/BLT"));
  std::vector<std::string> notices;
  DisplayOptions options;
  options.on_notice = [&](std::string_view notice) { notices.emplace_back(notice); };
  MemorySource source(display);
  RowsSink sink;
  ShowDisplay(source, kTop, options, includes, sink);
  EXPECT_EQ(sink.rows[0], "{07}drive");
  EXPECT_EQ(sink.rows[1], "{07}own folder");
  const std::string outside = ": outside the mapped drives and the file's folder";
  EXPECT_EQ(notices, (std::vector<std::string>{
                         "cannot show " + board.Path("secret") + outside,
                         "cannot show C:\\PCB\\..\\..\\secret" + outside,
                         "cannot show C:\\PCB\\LINK" + outside,
                         "cannot show " + board.Path("gen/../secret") + outside,
                         "cannot show C:\\PCB\\GONE: file not found",
                         "cannot show D:\\HEAD: drive D: is not mapped (PCB_DRIVE_D is not set)",
                     }));
  // Without the display file's folder, only the drives are open.
  includes.SetDisplayFile("");
  notices.clear();
  const std::string part = "%" + board.Path("gen/SUB/PART") + "\r\n";
  MemorySource again(part);
  RowsSink only_drives;
  ShowDisplay(again, kTop, options, includes, only_drives);
  EXPECT_EQ(notices,
            std::vector<std::string>{"cannot show " + board.Path("gen/SUB/PART") + outside});
}

TEST(DisplayTest, IncludesFollowTheDriveMapping) {
  board_test::Board board;
  board.Write("c/PCB/MAIN/DIR1.HEA", "@X1EHeading\r\n");
  board.Write("c/PCB/MAIN/DIR1", "%C:\\PCB\\MAIN\\dir1.hea\r\nA.ZIP\r\n");
  common_test::ScopedEnv drive("PCB_DRIVE_C", board.Path("c"));
  int error = 0;
  FileHandle file = OpenForReading("C:\\PCB\\MAIN\\DIR1", &error);
  ASSERT_TRUE(file.valid());
  FileIdentity identity;
  ASSERT_TRUE(file.Identify(&identity));
  FileSource source(std::move(file));
  FileIncludeOpener includes;
  RowsSink sink;
  EXPECT_TRUE(ShowDisplay(source, identity, {}, includes, sink));
  EXPECT_EQ(sink.rows, (Rows{"{1E}Heading", "{1E}A.ZIP"}));
}

TEST(DisplayTest, BadInputEndsInRows) {
  // A 1 MB line wraps into rows of 80; nothing is lost or added.
  std::string line(1 << 20, 'q');
  Rows rows = Show(line + "\r\n");
  ASSERT_EQ(rows.size(), (line.size() + 79) / 80);
  EXPECT_EQ(rows.back(), "{07}" + std::string(line.size() % 80, 'q'));

  // Every byte value, many times over, with codes cut at every place.
  std::string garbage;
  for (int i = 0; i < 70000; ++i) garbage += static_cast<char>((i * 37 + i / 256) & 0xFF);
  garbage += "@X1@USER:99";
  for (size_t step : {0, 7}) {
    Rows all = Show(garbage, {}, nullptr, step);
    EXPECT_FALSE(all.empty());
  }

  // An ANSI sequence of a million parameters, read over many refills of
  // the buffer, and moves far outside the screen, again and again.
  std::string endless = "\x1b[";
  for (int i = 0; i < 500000; ++i) endless += "1;";
  EXPECT_EQ(Show(endless + "31mR"), Rows{"{0F}R"});
  std::string far;
  for (int i = 0; i < 20000; ++i) far += "\x1b[9999B\x1b[9999C\x1b[99999A\x1b[;9999999H";
  EXPECT_EQ(Show(far + "\x1b[Hx"), Rows{"{07}x"});
}

}  // namespace
}  // namespace display

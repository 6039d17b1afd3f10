/*
 * Tests DOS 8.3 file names. CheckDosName accepts a name, returns it in capitals or gives a
 * sentence saying why it was refused. MakeDosName turns any host name into one that CheckDosName
 * accepts, asking a callback whether a name is already taken and adding "~N" when it is.
 */
#include "pcbadd/dos_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// COM10 and CONFIG.SYS are not device names, and a lone "@" is no screen code, so all of these are
// accepted.
TEST(CheckDosName, ValidNamesAreListedInCapitals) {
  for (auto [host, listed] : {std::pair{"SAMPLE.ZIP", "SAMPLE.ZIP"}, {"sample.zip", "SAMPLE.ZIP"},
                              {"README", "README"}, {"a.b", "A.B"}, {"12345678.123", "12345678.123"},
                              {"$#&'()-!.{}~", "$#&'()-!.{}~"}, {"CONFIG.SYS", "CONFIG.SYS"},
                              {"COM10.ZIP", "COM10.ZIP"}, {"USER@.ZIP", "USER@.ZIP"}}) {
    const DosNameCheck check = CheckDosName(host);
    EXPECT_TRUE(check.valid) << host << ": " << check.problem;
    EXPECT_EQ(check.name, listed);
  }
}

// The problem text is compared word for word.
TEST(CheckDosName, EachRefusalSaysWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "the name is empty"},
      {"LONGNAME1.ZIP", "the name has 9 characters before the dot; DOS allows 8"},
      {"SAMPLE.ZIPX", "the extension has 4 characters; DOS allows 3"},
      {"SAMPLE.TAR.GZ", "more than one dot"},
      {".PROFILE", "nothing before the dot"},
      {"SAMPLE.", "nothing after the dot"},
      {"MY FILE.ZIP", "a blank, which DOS does not allow"},
      {"A+B.ZIP", "\"+\", which DOS does not allow"},
      {"A*.ZIP", "\"*\", which DOS does not allow"},
      {"BACK\\.ZIP", "\"\\\", which DOS does not allow"},
      {"TAB\t.ZIP", "a control character, which DOS does not allow"},
      {"CAF\xC3\xA9.ZIP", "a character outside ASCII, which DOS does not allow"},
      {"con", "CON is the name of a DOS device"},
      {"NUL.TXT", "NUL is the name of a DOS device"},
      {"aux.zip", "AUX is the name of a DOS device"},
      {"PRN", "PRN is the name of a DOS device"},
      {"COM1.ZIP", "COM1 is the name of a DOS device"},
      {"LPT9", "LPT9 is the name of a DOS device"},
      {"CLOCK$", "CLOCK$ is the name of a DOS device"},
      {"@X4F.ZIP", "\"@X4F\" would act on a caller's screen (a colour code)"},
      {"A@CLS@.ZIP", "\"@CLS@\" would act on a caller's screen (an @-macro)"},
  };
  for (auto [host, problem] : cases) {
    const DosNameCheck check = CheckDosName(host);
    EXPECT_FALSE(check.valid) << host;
    EXPECT_EQ(check.problem, problem) << host;
  }
}

TEST(MakeDosName, MakesAValidNameOfAnyHostName) {
  // Reports no name as taken, so each case shows the plain conversion: blanks and non-ASCII bytes
  // become "_" ("café" has two bytes in é, giving "CAF__"), the stem is cut to 8 characters and
  // the extension to 3.
  auto none = [](std::string_view) { return false; };
  const std::pair<const char*, const char*> cases[] = {
      {"sample.zip", "SAMPLE.ZIP"},
      {"A Long File Name.zip", "A_LONG_F.ZIP"},
      {"archive.tar.gz", "ARCHIVE_.GZ"},
      {"program.html", "PROGRAM.HTM"},
      {".profile", "_.PRO"},
      {"con.zip", "CON_.ZIP"},
      {"café.zip", "CAF__.ZIP"},
      {"@X4F.ZIP", "_X4F.ZIP"},
      {"noextension", "NOEXTENS"},
  };
  for (auto [host, made] : cases) {
    const std::string name = MakeDosName(host, none);
    EXPECT_EQ(name, made) << host;
    EXPECT_TRUE(CheckDosName(name).valid) << host << " gave " << name;
  }
}

TEST(MakeDosName, ANameTakenGetsTheFirstFreeNumber) {
  std::set<std::string, std::less<>> taken = {"LONGFILE.ZIP", "LONGFI~1.ZIP", "SHORT.ZIP"};
  auto is_taken = [&taken](std::string_view name) { return taken.count(name) > 0; };
  // LONGFILE.ZIP and LONGFI~1.ZIP are taken, so the stem is cut to 6 characters to make room for
  // "~2". With ~1 to ~9 taken, "SHORT~10" still fits in 8 characters.
  EXPECT_EQ(MakeDosName("LongFileName.zip", is_taken), "LONGFI~2.ZIP");
  EXPECT_EQ(MakeDosName("short.zip", is_taken), "SHORT~1.ZIP");
  for (int i = 1; i <= 9; ++i) taken.insert("SHORT~" + std::to_string(i) + ".ZIP");
  EXPECT_EQ(MakeDosName("short.zip", is_taken), "SHORT~10.ZIP");
}

}  // namespace

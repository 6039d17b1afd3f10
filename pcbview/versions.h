// The versions of a display file that PCBoard keeps beside its base name,
// and the one it sends to a caller.
//
// A display file is named in PCBSetup by its base name (C:\PCB\GEN\BRDM).
// Beside it a board may keep a version for a security level (BRDM40), one
// for callers in graphics mode, usually ANSI (BRDMG), and one per language
// with the language's extension (BRDM.FRE).  PCBoard's manual describes
// each suffix; how they combine and what happens when a version is missing
// follow the common reading: they combine in the order base, security
// level, G, extension (BRDM40G.FRE), and the most specific version that
// exists is sent: the one with all the caller's parts first, then without
// the language, then without graphics, then without the security level,
// each combination before the ones that drop a part it keeps (BRDM40G.FRE,
// BRDM40G, BRDM40.FRE, BRDM40, BRDMG.FRE, BRDMG, BRDM.FRE, BRDM).
#ifndef PCBVIEW_VERSIONS_H_
#define PCBVIEW_VERSIONS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a caller is, as far as the choice of a version goes.
struct Caller {
  bool graphics = false;
  std::optional<int> security;  // 0-255
  std::string language;         // the extension, without the dot
};

// True when |caller| asks for anything but the base.
inline bool PicksVersion(const Caller& caller) {
  return caller.graphics || caller.security || !caller.language.empty();
}

// The names that |base| has for |caller|, the first to try first; the
// base itself is the last.
std::vector<std::string> VersionNames(std::string_view base, const Caller& caller);

// The first of VersionNames that names an existing file (found ignoring
// letter case, DOS paths mapped); empty when none does.
std::string PickVersion(std::string_view base, const Caller& caller);

// Every version of |base| in its folder, as |base| names the folder and
// the folder names the file: the base, then by language (none first),
// security level (none first) and graphics.  Any extension counts as a
// language: a BRDM.BAK is listed too.  Empty when there is none.
std::vector<std::string> FindVersions(std::string_view base);

// True when |text| can be a language extension: one to three letters or
// digits, after an optional ".".  |extension| gets it in upper case.
bool ParseLanguage(std::string_view text, std::string* extension);

#endif  // PCBVIEW_VERSIONS_H_

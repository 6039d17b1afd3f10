/*
 * Checks a host file name against the DOS 8.3 rules and builds a name that passes them for
 * renaming. CheckDosName tests in a fixed order and returns at the first problem it finds:
 * characters, dots, empty parts and lengths, then device names and screen codes on the name in
 * capitals. MakeDosName replaces each character DOS refuses, cuts the name to 8.3 and asks the
 * caller's |taken| whether the result is in use, trying numbered suffixes until one is free.
 */
#include "pcbadd/dos_names.h"

#include <array>

#include "common/text/text.h"
#include "pcbadd/screen_codes.h"

namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

// Letters, digits and the punctuation that DOS allows in a name.  Bytes
// above 0x7F are left out: on the host they are the pieces of UTF-8
// characters, which a DOS caller would see as other glyphs.
bool IsDosNameChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

// The device names of DOS: a file named so (with any extension) is the
// device itself.
bool IsDeviceName(std::string_view base) {
  // The match is exact, so the base must already be in capitals; both callers pass an upper-cased
  // base.
  static constexpr std::array<std::string_view, 5> kNames = {"CON", "PRN", "AUX", "NUL",
                                                             "CLOCK$"};
  for (std::string_view name : kNames) {
    if (base == name) return true;
  }
  // Matches "COM1" to "COM9" and "LPT1" to "LPT9"; "COM0" and "COM10" are not devices here.
  return base.size() == 4 && (base.substr(0, 3) == "COM" || base.substr(0, 3) == "LPT") &&
         base[3] >= '1' && base[3] <= '9';
}

std::string Upper(std::string_view text) { return std::string(UpperCase(text).view()); }

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

// A byte above 0x7F is named, not shown, since on the host it is only one piece of a UTF-8
// character.
std::string CharacterText(unsigned char c) {
  if (c == ' ') return "a blank";
  if (c < 0x20 || c == 0x7F) return "a control character";
  if (c >= 0x80) return "a character outside ASCII";
  const char character = static_cast<char>(c);
  return Quoted(std::string_view(&character, 1));
}

}  // namespace

DosNameCheck CheckDosName(std::string_view host_name) {
  DosNameCheck check;
  // Only |problem| is set, so a refused check leaves |valid| false and |name| empty.
  auto refuse = [&check](std::string problem) {
    check.problem = std::move(problem);
    return check;
  };
  if (host_name.empty()) return refuse("the name is empty");
  // Every byte is tested before the dots are counted, so "a b.txt" is refused for its blank and
  // not for anything later.
  for (unsigned char c : host_name) {
    if (c != '.' && !IsDosNameChar(c)) return refuse(CharacterText(c) + ", which DOS does not allow");
  }
  const size_t dot = host_name.find('.');
  if (dot != std::string_view::npos && host_name.find('.', dot + 1) != std::string_view::npos)
    return refuse("more than one dot");
  const std::string_view base = host_name.substr(0, dot);
  // With no dot, substr(0, npos) makes the whole name the base.
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : host_name.substr(dot + 1);
  if (base.empty()) return refuse("nothing before the dot");
  // "README." is refused: the dot is there but nothing follows it.
  if (dot != std::string_view::npos && extension.empty()) return refuse("nothing after the dot");
  if (base.size() > kBaseLength)
    return refuse("the name has " + std::to_string(base.size()) +
                  " characters before the dot; DOS allows 8");
  if (extension.size() > kExtensionLength)
    return refuse("the extension has " + std::to_string(extension.size()) +
                  " characters; DOS allows 3");
  // The device and screen-code tests run on capitals, so "con.txt" is caught as "CON".
  std::string name = Upper(host_name);
  if (IsDeviceName(std::string_view(name).substr(0, base.size())))
    return refuse(name.substr(0, base.size()) + " is the name of a DOS device");
  // "@" is a legal DOS character, so a colour code or macro can pass every test above and is
  // caught only here.
  if (std::string_view code = FirstScreenCode(name); !code.empty()) {
    return refuse(Quoted(code) + " would act on a caller's screen (" +
                  (StartsWithColourCode(code) ? "a colour code" : "an @-macro") + ")");
  }
  check.valid = true;
  check.name = std::move(name);
  return check;
}

std::string MakeDosName(std::string_view host_name,
                        const std::function<bool(std::string_view)>& taken) {
  // The cut comes before the last dot is sought, so a dot past the cut does not count.
  std::string name = Upper(host_name.substr(0, ShortString::kMaxLength));
  // "@" is the one character that could make a screen code: it goes
  // everywhere, so that no cut or suffix can bring one back.
  for (char& c : name) {
    if (c != '.' && (!IsDosNameChar(static_cast<unsigned char>(c)) || c == '@')) c = '_';
  }
  // Only the last dot survives: "my.file.txt" gives the base "MY_FILE" and the extension "TXT".
  const size_t dot = name.rfind('.');
  std::string base = name.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  for (char& c : base) {
    if (c == '.') c = '_';
  }
  // ".profile" has an empty base and becomes "_.PRO".
  if (base.empty()) base.assign(1, '_');
  if (base.size() > kBaseLength) base.resize(kBaseLength);
  if (extension.size() > kExtensionLength) extension.resize(kExtensionLength);
  // Tested after the cut; "con.txt" becomes "CON_.TXT", and the longest device name, six
  // characters, still fits in 8.
  if (IsDeviceName(base)) base += "_";
  auto joined = [&extension](const std::string& part) {
    return extension.empty() ? part : part + "." + extension;
  };
  std::string result = joined(base);
  // A null |taken| skips the loop. After "~99999" is tried the loop ends and returns that name,
  // even if it is taken.
  for (int number = 1; taken && taken(result) && number <= 99999; ++number) {
    std::string suffix(1, '~');
    suffix += std::to_string(number);
    // The base is shortened so that base and suffix fit in 8: "LONGNAME" with "~12" becomes
    // "LONGN~12".
    result = joined(base.substr(0, kBaseLength - suffix.size()) + suffix);
  }
  return result;
}

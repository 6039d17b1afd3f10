/*
 * Recognises the @-macros of a display file and supplies what they show. ParseMacroToken reads a
 * token's shape at an "@", and ActionOf decides whether that token is one of the kActions. For any
 * other name, a caller looks the value up in a MacroTable and pads or cuts it with FitField. The
 * table is filled once, when it is built, with the samples and the date and time of that moment.
 */
#include "common/display/display_macros.h"

#include <cstdio>

#include "common/text/dates.h"

namespace display {

namespace {

// Upper case only: "@user@" never parses as a macro.
bool IsNameByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct ActionName {
  std::string_view name;
  MacroAction action;
  bool takes_number;
};

// ActionOf stops at the first entry whose name matches, and each name appears once here;
// takes_number says whether the token must carry a field number.
constexpr ActionName kActions[] = {
    {"CLS", MacroAction::kClearScreen, false},  {"POS", MacroAction::kPosition, true},
    {"CLREOL", MacroAction::kClearToEnd, false}, {"MORE", MacroAction::kPageEnd, false},
    {"PAUSE", MacroAction::kPageEnd, false},     {"WAIT", MacroAction::kPageEnd, false},
    {"BEEP", MacroAction::kSilent, false},       {"DELAY", MacroAction::kSilent, true},
    {"POFF", MacroAction::kSilent, false},       {"PON", MacroAction::kSilent, false},
    {"QOFF", MacroAction::kSilent, false},       {"QON", MacroAction::kSilent, false},
    {"AUTOMORE", MacroAction::kSilent, false},   {"HANGUP", MacroAction::kSilent, false},
};

// What a caller on a quiet afternoon might see.
constexpr std::pair<std::string_view, std::string_view> kSamples[] = {
    {"USER", "JANE CALLER"},  {"FIRST", "JANE"},          {"CITY", "ANYTOWN, USA"},
    {"BOARDNAME", "THE SAMPLE BOARD"},                    {"CONFNAME", "Main Board"},
    {"CONFNUM", "0"},         {"INCONF", "Main Board (0)"}, {"NUMDIR", "3"},
    {"NUMBLT", "5"},          {"NODE", "1"},               {"SECURITY", "10"},
    {"TIMELEFT", "60"},       {"MINLEFT", "60"},           {"TIMELIMIT", "60"},
    {"TIMEUSED", "0"},        {"BYTESLEFT", "1,048,576"},  {"KBLEFT", "1,024"},
    {"DLBYTES", "0"},         {"UPBYTES", "0"},            {"DLFILES", "0"},
    {"UPFILES", "0"},         {"NUMCALLS", "1,234"},       {"NUMTIMESON", "12"},
    {"BPS", "14400"},         {"CARRIER", "14400"},        {"HIGHMSGNUM", "1000"},
    {"LOWMSGNUM", "1"},       {"HOMEPHONE", "555-555-0100"},
    {"DATAPHONE", "555-555-0199"},
};

}  // namespace

// Starts at index 1, past the opening "@" that the caller guarantees; at most 17 name bytes are
// scanned, so a long word fails as too long. Example "@POS:10R@": the digits at 5 and 6 give width
// 10, "R" sets align, and the "@" at 8 gives length 9.
bool ParseMacroToken(std::string_view text, MacroToken* token) {
  size_t i = 1;
  while (i < text.size() && i <= kMaxMacroName + 1 && IsNameByte(text[i])) ++i;
  const size_t name_length = i - 1;
  if (name_length == 0 || name_length > kMaxMacroName || i >= text.size()) return false;
  MacroToken result;
  result.name = text.substr(1, i - 1);
  if (text[i] == ':') {
    size_t digits = ++i;
    while (i < text.size() && i - digits < 3 && IsDigit(text[i])) ++i;
    if (i == digits || i >= text.size()) return false;
    result.width = 0;
    for (size_t d = digits; d < i; ++d) result.width = result.width * 10 + (text[d] - '0');
    if (text[i] == 'C' || text[i] == 'R') result.align = text[i++];
    if (i >= text.size()) return false;
  }
  if (text[i] != '@') return false;
  result.length = i + 1;
  *token = result;
  return true;
}

// Only a left-aligned number counts: "@POS:10@" is kPosition, but "@POS:10R@" and "@CLS:5@" are
// kNone, as is any name not in kActions.
MacroAction ActionOf(const MacroToken& token) {
  for (const ActionName& action : kActions) {
    if (action.name != token.name) continue;
    bool has_number = token.width >= 0 && token.align == 'L';
    if (action.takes_number ? has_number : token.width < 0) return action.action;
    return MacroAction::kNone;
  }
  return MacroAction::kNone;
}

MacroTable::MacroTable() {
  for (const auto& [name, value] : kSamples) values_.emplace(name, value);
  LocalTime now = CurrentLocalTime();
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", now.month, now.day, now.year % 100);
  values_.emplace("SYSDATE", text);
  std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
  values_.emplace("SYSTIME", text);
}

void MacroTable::Set(std::string_view name, std::string_view value) {
  // The transparent comparator lets the lookup use the string_view without building a string; an
  // existing entry is reassigned in place.
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), std::string(value));
  } else {
    it->second.assign(value);
  }
}

const std::string* MacroTable::Find(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

bool IsMacroName(std::string_view name) {
  if (name.empty() || name.size() > kMaxMacroName) return false;
  for (char c : name) {
    if (!IsNameByte(c)) return false;
  }
  return true;
}

// Example "ABC" in width 8, a pad of 5: "R" puts 5 blanks left, "C" puts 2 left and 3 right, and
// any other align puts 5 right. A value of 8 or more bytes is cut to 8 with no blanks.
FittedField FitField(std::string_view value, int width, char align) {
  FittedField field{value, 0, 0};
  if (width <= 0) return field;
  const auto w = static_cast<size_t>(width);
  if (value.size() >= w) {
    field.text = value.substr(0, w);
    return field;
  }
  const int pad = width - static_cast<int>(value.size());
  if (align == 'R') {
    field.left = pad;
  } else if (align == 'C') {
    field.left = pad / 2;
    field.right = pad - pad / 2;
  } else {
    field.right = pad;
  }
  return field;
}

}  // namespace display

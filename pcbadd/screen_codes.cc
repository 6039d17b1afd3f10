#include "pcbadd/screen_codes.h"

#include "common/display/display_macros.h"

namespace {

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

}  // namespace

bool StartsWithColourCode(std::string_view text) {
  return text.size() >= kColourCodeLength && text[0] == '@' && text[1] == 'X' &&
         IsHexDigit(text[2]) && IsHexDigit(text[3]);
}

size_t ScreenColumns(std::string_view text) {
  size_t columns = 0;
  for (size_t i = 0; i < text.size();) {
    const bool code = StartsWithColourCode(text.substr(i));
    columns += code ? 0 : 1;
    i += code ? kColourCodeLength : 1;
  }
  return columns;
}

size_t MacroTokenLength(std::string_view text) {
  display::MacroToken token;
  if (text.empty() || text[0] != '@' || !display::ParseMacroToken(text, &token)) return 0;
  return token.length;
}

std::string_view FirstScreenCode(std::string_view text) {
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    const std::string_view rest = text.substr(at);
    if (StartsWithColourCode(rest)) return rest.substr(0, kColourCodeLength);
    if (size_t length = MacroTokenLength(rest); length > 0) return rest.substr(0, length);
  }
  return std::string_view();
}

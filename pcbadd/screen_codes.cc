/*
 * Finds PCBoard screen codes in text: at each '@' in turn, a colour code of fixed length is tried
 * first, then an @-macro token parsed by display::ParseMacroToken; the first that matches is
 * returned.
 */
#include "pcbadd/screen_codes.h"

#include "common/display/display_macros.h"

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

// The @-macros of PCBoard display files.
//
// A macro is written "@NAME@", or with a field width "@NAME:nn@" (left
// aligned), "@NAME:nnC@" (centred) or "@NAME:nnR@" (right aligned).  The
// actions (@CLS@, @POS:nn@, @CLREOL@ and the ones that only pause or switch
// something for the caller) change the screen or show nothing; the
// information macros (@USER@, @BOARDNAME@, @SYSDATE@ ...) show a value for
// the caller who is looking, here from a table of sample values.  A name
// that is neither stays on the screen as text.
#ifndef COMMON_DISPLAY_DISPLAY_MACROS_H_
#define COMMON_DISPLAY_DISPLAY_MACROS_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace display {

// The longest macro name; longer words are never macros.
constexpr size_t kMaxMacroName = 16;

enum class MacroAction {
  kNone,         // an information macro, or no macro at all
  kClearScreen,  // @CLS@
  kPosition,     // @POS:nn@
  kClearToEnd,   // @CLREOL@
  kPageEnd,      // @MORE@, @PAUSE@, @WAIT@: stop for the caller
  kSilent,       // @BEEP@, @DELAY:nn@, @POFF@ ...: nothing to see
};

struct MacroToken {
  std::string_view name;
  int width = -1;    // the number after ":", -1 when there is none
  char align = 'L';  // 'L', 'C' or 'R'
  size_t length = 0; // the bytes of the whole token, both "@" included
};

// Reads a token of macro shape at the start of |text| (which begins with
// "@"): a name of upper-case letters, digits and "_", an optional ":" with
// one to three digits and an optional "C" or "R", and the closing "@".
// False when |text| does not start with one.
bool ParseMacroToken(std::string_view text, MacroToken* token);

// What a well-formed token does: an action, or kNone.  @POS and @DELAY need
// their number, the others must have none.
MacroAction ActionOf(const MacroToken& token);

// The sample values of the information macros.
class MacroTable {
 public:
  // The sample table; @SYSDATE@ (MM-DD-YY) and @SYSTIME@ (HH:MM) are the
  // current date and time.
  MacroTable();

  // Sets or adds the value of |name|.
  void Set(std::string_view name, std::string_view value);
  // The value of |name|; null when the table does not know it.
  const std::string* Find(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// True when |name| can be a macro name (for --macro).
bool IsMacroName(std::string_view name);

// A value fitted to a field: |left| blanks, |text|, |right| blanks.  A
// value longer than the width keeps its first |width| bytes; no width (or
// 0) leaves the value as it is.
struct FittedField {
  std::string_view text;
  int left = 0;
  int right = 0;
};
FittedField FitField(std::string_view value, int width, char align);

}  // namespace display

#endif  // COMMON_DISPLAY_DISPLAY_MACROS_H_

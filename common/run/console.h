// The console: an 80 x 25 text screen on the standard error stream.
//
// Programs write code page 437 text; the console shows it as UTF-8.  Control
// bytes and 0x7F appear as their screen glyphs (NUL as a blank), so a stored
// text can neither break a line nor move the cursor.
//
// Terminal mode (standard error is a terminal): ANSI sequences for clearing,
// positioning and the 16 PC colours; a tone is the bell and its wait.
// Plain mode (a log file, a pipe, cron): no escape sequence, no bell, no
// wait; every line ends with LF.  The programs are tested in plain mode.
#ifndef COMMON_RUN_CONSOLE_H_
#define COMMON_RUN_CONSOLE_H_

#include <string_view>

namespace console {

bool IsTerminal();
void ClearScreen();
void GotoXY(int column, int row);
void SetTextColor(int colour);  // 0-15, the PC text palette
void Write(std::string_view cp437_text);
void EndLine();
inline void WriteLine(std::string_view cp437_text) {
  Write(cp437_text);
  EndLine();
}
// A tone of |hz| for |ms| milliseconds, then silence.
void Tone(int hz, int ms);
void Delay(int ms);
// Writes out what is buffered (before a child program shares the stream).
void Flush();

// For tests: force plain mode (true) or terminal mode (false).
void SetPlainModeForTesting(bool plain);

}  // namespace console

// The short two-note signal that ends a complete run: 700 Hz for 120 ms,
// then 1400 Hz for 120 ms.
void PlayClosingTone();

#endif  // COMMON_RUN_CONSOLE_H_

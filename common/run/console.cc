/*
 * Writes the console to standard error, with its mode fixed by the first call that asks: ANSI
 * sequences, bell and waits in terminal mode, text alone in plain mode. Text and sequences gather
 * in one shared pending string, which is written at each line end, past 4096 bytes, before a wait
 * and on Flush.
 */
#include "common/run/console.h"

#include <unistd.h>

#include <cerrno>

#include <chrono>
#include <string>
#include <thread>

#include "common/text/cp437.h"

namespace console {
namespace {

enum class Mode { kUnknown, kPlain, kTerminal };
Mode g_mode = Mode::kUnknown;
std::string g_pending;

bool Plain() {
  // This is decided once, on the first call that asks; SetPlainModeForTesting sets it outright.
  if (g_mode == Mode::kUnknown) g_mode = isatty(STDERR_FILENO) ? Mode::kTerminal : Mode::kPlain;
  return g_mode == Mode::kPlain;
}

void WriteAll(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDERR_FILENO, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // console writes cannot fail: a lost console is not an error
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void Raw(std::string_view sequence) { g_pending.append(sequence); }

}  // namespace

bool IsTerminal() { return !Plain(); }

void ClearScreen() {
  if (!Plain()) Raw("\x1b[2J\x1b[H");
}

void GotoXY(int column, int row) {
  if (Plain()) return;
  Raw("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
}

void SetTextColor(int colour) {
  if (Plain()) return;
  // PC palette order (blue is 1, red is 4) differs from ANSI (red is 1).
  static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int base = kAnsi[colour & 7];
  // Bit 3 picks bold for the bright colours; otherwise "0;" resets. E.g. 12 has bit 3 and low bits
  // 4, kAnsi[4] is 1, giving ESC[1;31m.
  Raw("\x1b[" + std::string((colour & 8) ? "1;" : "0;") + std::to_string(30 + base) + "m");
}

void Write(std::string_view cp437_text) {
  for (unsigned char c : cp437_text) g_pending.append(cp437::kUtf8[c]);
  // A line's text stays pending until EndLine unless it grows past 4096 bytes.
  if (g_pending.size() > 4096) Flush();
}

void EndLine() {
  g_pending.append("\n");
  Flush();
}

// |hz| is not used: every tone is the bell followed by its wait.
void Tone(int /*hz*/, int ms) {
  if (Plain()) return;
  Raw("\a");
  Flush();
  Delay(ms);
}

void Delay(int ms) {
  if (Plain()) return;
  Flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Flush() {
  WriteAll(g_pending.data(), g_pending.size());
  g_pending.clear();
}

void SetPlainModeForTesting(bool plain) { g_mode = plain ? Mode::kPlain : Mode::kTerminal; }

}  // namespace console

void PlayClosingTone() {
  console::Tone(700, 120);
  console::Tone(1400, 120);
}

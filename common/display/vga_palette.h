// The 16 colours of the PC text screen as a VGA card shows them, and their
// places in ANSI's order of colours.
#ifndef COMMON_DISPLAY_VGA_PALETTE_H_
#define COMMON_DISPLAY_VGA_PALETTE_H_

#include <cstdint>

namespace vga {

struct Rgb {
  uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// PC colour 0-15: black, blue, green, cyan, red, magenta, brown, light grey,
// and their bright forms.
inline constexpr Rgb kPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// ANSI numbers red 1 and blue 4 where the PC has them the other way round:
// PC colour k (0-7) is ANSI colour kAnsiOrder[k].
inline constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace vga

#endif  // COMMON_DISPLAY_VGA_PALETTE_H_

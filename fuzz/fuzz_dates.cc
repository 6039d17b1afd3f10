// Fuzzes the date arithmetic with arbitrary date texts: every text gives a
// day number, and the age test never fails.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/text/dates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size > 16 ? 16 : size);
  DayNumber(input);
  DirDateDayNumber(input);
  uint16_t days = size >= 2 ? static_cast<uint16_t>(data[0] | data[1] << 8) : 0;
  IsWithinDays(input, days);
  return 0;
}

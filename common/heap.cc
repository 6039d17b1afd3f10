/*
 * Gives the memory free for programs in bytes: MemAvailable of /proc/meminfo, in kilobytes times
 * 1024, or else sysconf's free pages times page size, or 0 when either is not positive.
 */
#include "common/heap.h"

#include <unistd.h>

#include "common/console.h"
#include "common/text.h"
#include "common/text_input.h"

int64_t AvailableHeapBytes() {
  TextInput meminfo;
  if (meminfo.Open("/proc/meminfo")) {
    ShortString line;
    while (!meminfo.AtEndOfText()) {
      meminfo.ReadTextLine(line);
      if (line.view().substr(0, 13) == "MemAvailable:") {
        // The figure starts at character 14, past "MemAvailable:"; e.g. "   8042 kB" trims to
        // "8042 kB", is cut before its blank, and gives 8042 * 1024 = 8235008.
        ShortString kilobytes = Trim(line.Copy(14, 255));
        int space = kilobytes.Pos(" ");
        if (space != 0) kilobytes.Truncate(space - 1);
        int64_t value = 0;
        for (unsigned char c : kilobytes.view()) {
          if (!IsDigit(c)) break;
          value = value * 10 + (c - '0');
        }
        return value * 1024;
      }
    }
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0 ? static_cast<int64_t>(pages) * page_size : 0;
}

void ShowAvailableHeap() {
  console::WriteLine("Available Heap: " + LongToStr(AvailableHeapBytes()) + "Kb");
}

#include "common/run/heap.h"

#include <unistd.h>

#include <fstream>
#include <string>

#include "common/run/console.h"
#include "common/text/text.h"

int64_t AvailableHeapBytes() {
  // The kernel's own estimate; a host file, not one of the board's, so it
  // is read with the standard library rather than through the file layer.
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    if (line.rfind("MemAvailable:", 0) != 0) continue;
    size_t at = line.find_first_not_of(' ', 13);
    int64_t kilobytes = 0;
    for (; at < line.size() && IsDigit(static_cast<unsigned char>(line[at])); ++at) {
      kilobytes = kilobytes * 10 + (line[at] - '0');
    }
    return kilobytes * 1024;
  }
  long pages = sysconf(_SC_AVPHYS_PAGES);
  long page_size = sysconf(_SC_PAGESIZE);
  return pages > 0 && page_size > 0 ? static_cast<int64_t>(pages) * page_size : 0;
}

void ShowAvailableHeap() {
  console::WriteLine("Available Heap: " + LongToStr(AvailableHeapBytes()) + "Kb");
}

// The free-memory figure of the "Available Heap: " console line.
#ifndef COMMON_RUN_HEAP_H_
#define COMMON_RUN_HEAP_H_

#include <cstdint>

// The memory available to programs on this machine, in bytes.
int64_t AvailableHeapBytes();
// Writes "Available Heap: " + that figure + "Kb" (a byte count, as the
// line has always shown it) as a console line.
void ShowAvailableHeap();

#endif  // COMMON_RUN_HEAP_H_

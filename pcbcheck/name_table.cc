#include "pcbcheck/name_table.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

#include "common/byte_scan.h"

namespace {

constexpr size_t kInitialCapacity = 1 << 16;
constexpr size_t kHugePage = 2 * 1024 * 1024;

size_t MappedBytes(size_t count) {
  return (count * sizeof(uint64_t) + kHugePage - 1) / kHugePage * kHugePage;
}

}  // namespace

uint64_t* NameTable::MapSlots(size_t count) {
  const size_t bytes = MappedBytes(count);
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
  // Random slots in small pages cost a page-table walk each.
  ::madvise(memory, bytes, MADV_HUGEPAGE);
  return static_cast<uint64_t*>(memory);
}

void NameTable::UnmapSlots() {
  if (slots_ != nullptr) ::munmap(slots_, MappedBytes(mask_ + 1));
  slots_ = nullptr;
}

NameTable::NameTable() : slots_(MapSlots(kInitialCapacity)), mask_(kInitialCapacity - 1) {}

NameTable::~NameTable() { UnmapSlots(); }

bool NameTable::Record(const Key& key, ListingPlace place, ListingPlace* previous) {
  for (size_t i = key.hash & mask_;; i = (i + 1) & mask_) {
    const uint64_t slot = slots_[i];
    if (slot == 0) {
      if (size_ % kNamesPerBlock == 0) blocks_.emplace_back(new Name[kNamesPerBlock]);
      Name& name = NameAt(size_);
      std::memcpy(name.name, key.name, kMaxName);
      name.length = key.length;
      name.place = place;
      slots_[i] = SlotOf(key.hash, size_);
      if (++size_ * 4 > (mask_ + 1) * 3) Grow();
      return false;
    }
    if (slot >> 32 != key.hash) continue;
    Name& name = NameAt(static_cast<uint32_t>(slot) - 1);
    if (name.length == key.length && std::memcmp(name.name, key.name, kMaxName) == 0) {
      *previous = name.place;
      name.place = place;
      return true;
    }
  }
}

void NameTable::Grow() {
  // Four times as many slots: a name is moved one time less in three than
  // when doubling, and a slot costs little beside its name.
  const size_t old_capacity = mask_ + 1;
  uint64_t* old = slots_;
  slots_ = MapSlots(old_capacity * 4);
  mask_ = old_capacity * 4 - 1;
  // The slot of a name follows from its hash alone: the names themselves
  // are not touched.
  constexpr size_t kAhead = 16;
  for (size_t j = 0; j < old_capacity; ++j) {
    if (j + kAhead < old_capacity) {
      __builtin_prefetch(&slots_[(old[j + kAhead] >> 32) & mask_], 1);
    }
    const uint64_t slot = old[j];
    if (slot == 0) continue;
    size_t i = (slot >> 32) & mask_;
    while (slots_[i] != 0) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
  ::munmap(old, MappedBytes(old_capacity));
}

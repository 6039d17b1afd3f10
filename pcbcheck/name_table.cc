#include "pcbcheck/name_table.h"

#include <cstring>

#include "common/text.h"

namespace {

constexpr size_t kInitialCapacity = 4096;

// The twelve bytes of a name as two words, mixed.
uint64_t Hash(const char* name) {
  uint64_t low;
  uint32_t high;
  std::memcpy(&low, name, 8);
  std::memcpy(&high, name + 8, 4);
  uint64_t h = (low ^ (uint64_t{high} << 29)) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 32);
}

}  // namespace

NameTable::NameTable()
    : slots_(new Slot[kInitialCapacity]()), mask_(kInitialCapacity - 1) {}

bool NameTable::Record(std::string_view name, ListingPlace place, ListingPlace* previous) {
  char key[kMaxName] = {};
  const size_t length = name.size() < kMaxName ? name.size() : kMaxName;
  for (size_t i = 0; i < length; ++i) key[i] = UpperChar(name[i]);
  for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      std::memcpy(slot.name, key, kMaxName);
      slot.length = static_cast<uint8_t>(length);
      slot.place = place;
      if (++size_ * 4 > (mask_ + 1) * 3) Grow();
      return false;
    }
    if (slot.length == length && std::memcmp(slot.name, key, kMaxName) == 0) {
      *previous = slot.place;
      slot.place = place;
      return true;
    }
  }
}

void NameTable::Grow() {
  const size_t old_capacity = mask_ + 1;
  std::unique_ptr<Slot[]> old(std::move(slots_));
  slots_.reset(new Slot[old_capacity * 2]());
  mask_ = old_capacity * 2 - 1;
  for (size_t j = 0; j < old_capacity; ++j) {
    if (old[j].length == 0) continue;
    size_t i = Hash(old[j].name) & mask_;
    while (slots_[i].length != 0) i = (i + 1) & mask_;
    slots_[i] = old[j];
  }
}

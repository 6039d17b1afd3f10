#include "pcbcheck/name_table.h"

#include <sys/mman.h>

#include <bit>
#include <cstring>
#include <new>

#include "common/text/byte_scan.h"

namespace {

constexpr int kInitialBits = 16;
constexpr size_t kInitialCapacity = size_t{1} << kInitialBits;
constexpr size_t kHugePage = 2 * 1024 * 1024;

}  // namespace

NameTable::Pages::Pages(size_t bytes) : bytes_((bytes + kHugePage - 1) / kHugePage * kHugePage) {
  memory_ = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory_ == MAP_FAILED) throw std::bad_alloc();
  // Random slots in small pages cost a page-table walk each, too.
  ::madvise(memory_, bytes_, MADV_HUGEPAGE);
}

NameTable::Pages::~Pages() { ::munmap(memory_, bytes_); }

NameTable::NameTable()
    : slot_pages_(std::make_unique<Pages>(kInitialCapacity * sizeof(uint64_t))),
      slots_(static_cast<uint64_t*>(slot_pages_->get())),
      mask_(kInitialCapacity - 1),
      shift_(32 - kInitialBits) {}

bool NameTable::Record(const Key& key, ListingPlace place, ListingPlace* previous) {
  for (size_t i = key.tag >> shift_;; i = (i + 1) & mask_) {
    const uint64_t slot = slots_[i];
    if (slot == 0) {
      if (size_ % kNamesPerBlock == 0) AddBlock();
      Name& name = NameAt(size_);
      std::memcpy(name.name, key.name, kMaxName);
      name.place = place;
      slots_[i] = SlotOf(key.tag, size_);
      if (++size_ * 8 > (mask_ + 1) * 5) Grow();
      return false;
    }
    if (slot >> 32 != key.tag) continue;
    Name& name = NameAt(static_cast<uint32_t>(slot) - 1);
    if (std::memcmp(name.name, key.name, kMaxName) == 0) {
      *previous = name.place;
      name.place = place;
      return true;
    }
  }
}

void NameTable::AddBlock() {
  if (spare_blocks_.empty()) {
    block_pages_.push_back(std::make_unique<Pages>(kNamesPerBlock * sizeof(Name)));
    blocks_.push_back(static_cast<Name*>(block_pages_.back()->get()));
  } else {
    blocks_.push_back(spare_blocks_.back());
    spare_blocks_.pop_back();
  }
}

void NameTable::Grow() {
  // A slot for each value of the tag at most: a fuller table still works.
  if (shift_ == 0) return;
  const size_t old_capacity = mask_ + 1;
  std::unique_ptr<Pages> old_pages = std::move(slot_pages_);
  const uint64_t* old = static_cast<const uint64_t*>(old_pages->get());
  slot_pages_ = std::make_unique<Pages>(old_capacity * 2 * sizeof(uint64_t));
  slots_ = static_cast<uint64_t*>(slot_pages_->get());
  mask_ = old_capacity * 2 - 1;
  --shift_;
  // The slot of a name follows from its tag alone: the names themselves
  // are not touched.  Taken in order, the tags find their new slots in
  // order too (but for the few that had wrapped round the end).  Which
  // slots are taken is a matter of chance, so they are gathered 64 at a
  // time into a word of bits and picked from it: a branch on each slot
  // would go wrong every other time.
  static_assert(kInitialCapacity % 64 == 0);
  for (size_t group = 0; group < old_capacity; group += 64) {
    uint64_t taken = 0;
    for (size_t k = 0; k < 64; ++k) taken |= uint64_t{old[group + k] != 0} << k;
    for (; taken != 0; taken &= taken - 1) {
      const uint64_t slot = old[group + static_cast<size_t>(std::countr_zero(taken))];
      size_t i = static_cast<uint32_t>(slot >> 32) >> shift_;
      while (slots_[i] != 0) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }
  // The old slots, in memory already given to the process, hold names
  // from now on: a name is written whole, so what they held does not
  // matter.  Taken from the back, the blocks are used from the front.
  static_assert(kNamesPerBlock * sizeof(Name) <= kHugePage);
  char* const pieces = static_cast<char*>(old_pages->get());
  for (size_t piece = old_pages->bytes() / kHugePage; piece-- > 0;) {
    spare_blocks_.push_back(reinterpret_cast<Name*>(pieces + piece * kHugePage));
  }
  block_pages_.push_back(std::move(old_pages));
}

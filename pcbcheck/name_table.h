// The file names listed in the DIR files, for finding names listed twice.
//
// A name is kept once, with the place where it was last listed.  The walk
// goes conference by conference and directory by directory, so that place
// tells whether an earlier listing lies in the same directory, in the same
// conference, or elsewhere on the board.
//
// A board lists a million names or more, and each lands at a random place
// of a table far larger than the processor's caches.  So the table holds
// only 8 bytes per slot (the name's tag and where the name is kept), at
// most five eighths full and at least five sixteenths; the names
// themselves (20 bytes each) are appended to blocks, in the order they
// come.  Some 33 to 46 bytes per name in all: fresh memory costs as much
// as the work on it, so the slots that the table leaves behind when it
// grows become blocks for names (about half of them come from there).
// The walk asks for a name's slots (Prefetch) well before it records the
// name there, so that the memory works while the lines go on being
// checked: two cache lines, since a new name is looked for up to the next
// free slot.
//
// A name's slot is chosen by the high bits of its tag, so that the slots
// keep the order of the tags: when the table doubles, the names move in
// that order, to places in order, and the move reads and writes memory
// front to back.
#ifndef PCBCHECK_NAME_TABLE_H_
#define PCBCHECK_NAME_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/text/byte_scan.h"

// Where a name was listed: the walk's number for the directory (an index
// into its list of directories) and the line.
struct ListingPlace {
  uint32_t directory = 0;
  uint32_t line = 0;
};

class NameTable {
 public:
  // The longest name a DIR file line holds (columns 1-12).
  static constexpr size_t kMaxName = 12;

  // A name as the table keeps it.
  struct Key {
    char name[kMaxName];  // upper-cased, NUL-padded
    // The name's hash in the high 28 bits, its length in the low 4: names
    // with one tag are as long as each other.
    uint32_t tag;
    size_t length() const { return tag & kLengthBits; }
    std::string_view view() const { return std::string_view(name, length()); }
  };
  static_assert(sizeof(Key) == 16);
  // Sets |key| to the key of |name| (its first 12 bytes; not empty).  When
  // the sixteen bytes from its start lie before |readable_end|, they are
  // read at once.  Inline, and in place: the threads that read the DIR
  // files make one key per entry, right where the walk will find it.
  static inline void MakeKey(std::string_view name, const char* readable_end, Key* key);
  static Key MakeKey(std::string_view name) {
    Key key;
    MakeKey(name, nullptr, &key);
    return key;
  }

  NameTable();
  NameTable(const NameTable&) = delete;
  NameTable& operator=(const NameTable&) = delete;

  // Brings the slot of |key| towards the processor.
  void Prefetch(const Key& key) const {
    const size_t slot = key.tag >> shift_;
    __builtin_prefetch(&slots_[slot], 1);
    __builtin_prefetch(&slots_[(slot + kSlotsPerLine) & mask_], 1);
  }
  // Records that the name is listed at |place|.  Returns true and sets
  // |previous| when it was listed before.
  bool Record(const Key& key, ListingPlace place, ListingPlace* previous);
  bool Record(std::string_view name, ListingPlace place, ListingPlace* previous) {
    return Record(MakeKey(name), place, previous);
  }

  size_t size() const { return size_; }

 private:
  // The name's length is in the tag of its slot.
  struct Name {
    char name[kMaxName];
    ListingPlace place;
  };
  static_assert(sizeof(Name) == 20);
  static constexpr size_t kSlotsPerLine = 64 / sizeof(uint64_t);
  // A block fills a huge page of 2 MB.
  static constexpr size_t kNamesPerBlock = (2 << 20) / sizeof(Name);

  // Pages that the system zeroes when first touched, in huge pages where
  // it gives them: fresh small pages would cost a fault each.
  class Pages {
   public:
    explicit Pages(size_t bytes);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;
    void* get() const { return memory_; }
    size_t bytes() const { return bytes_; }

   private:
    void* memory_;
    size_t bytes_;
  };

  static constexpr uint32_t kLengthBits = 0xF;
  static_assert(kMaxName <= kLengthBits);

  // A slot: the tag in the high half, the name's number + 1 in the low
  // half; 0 when free.
  static uint64_t SlotOf(uint32_t tag, size_t number) {
    return uint64_t{tag} << 32 | (number + 1);
  }
  Name& NameAt(size_t number) { return blocks_[number / kNamesPerBlock][number % kNamesPerBlock]; }
  void AddBlock();
  void Grow();

  std::unique_ptr<Pages> slot_pages_;
  uint64_t* slots_ = nullptr;
  size_t mask_ = 0;  // capacity - 1; the capacity is a power of two
  int shift_ = 0;    // 32 less the bits of a slot's number
  size_t size_ = 0;
  std::vector<Name*> blocks_;
  // Blocks not used yet: the pieces of slots left behind.
  std::vector<Name*> spare_blocks_;
  // Where the blocks lie.
  std::vector<std::unique_ptr<Pages>> block_pages_;
};

namespace name_table_internal {

// The twelve bytes of a name as two words (its first eight and its last
// four), mixed; the high half of the product is the best mixed.
inline uint32_t Hash(uint64_t low, uint32_t high) {
  const uint64_t h = (low ^ (uint64_t{high} << 29)) * 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h >> 7);
}

}  // namespace name_table_internal

inline void NameTable::MakeKey(std::string_view name, const char* readable_end, Key* key) {
  using byte_scan::Block;
  const size_t length = name.size() < kMaxName ? name.size() : kMaxName;
  // The name in a block of sixteen bytes, the bytes behind it cleared and
  // a-z turned into A-Z at once.
  Block block;
  if (readable_end != nullptr && readable_end - name.data() >= 16) {
    static constexpr unsigned char kKeep[2 * byte_scan::kBlock] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const Block keep = byte_scan::Load(reinterpret_cast<const char*>(kKeep) + 16 - length);
    block = byte_scan::Load(name.data()) & keep;
  } else {
    char bytes[byte_scan::kBlock] = {};
    std::memcpy(bytes, name.data(), length);
    block = byte_scan::Load(bytes);
  }
  const Block lower = reinterpret_cast<Block>((block >= static_cast<unsigned char>('a')) &
                                              (block <= static_cast<unsigned char>('z')));
  block -= lower & static_cast<unsigned char>(0x20);
  // The words are taken from the block itself: read back from the key, they
  // would wait for its bytes to be stored.
  typedef uint64_t Words __attribute__((vector_size(16)));
  const Words words = reinterpret_cast<Words>(block);
  const uint64_t low = words[0];
  std::memcpy(key->name, &low, 8);
  const uint32_t high = static_cast<uint32_t>(words[1]);
  std::memcpy(key->name + 8, &high, 4);
  key->tag = (name_table_internal::Hash(low, high) & ~kLengthBits) | static_cast<uint32_t>(length);
}

#endif  // PCBCHECK_NAME_TABLE_H_

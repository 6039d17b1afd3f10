// The file names listed in the DIR files, for finding names listed twice.
//
// One slot per distinct name (24 bytes, in a table kept at most three
// quarters full, so some 32 to 64 bytes per name): the name, letter case
// folded as DOS folds it, and the place where it was last listed.  The walk
// goes conference by conference and directory by directory, so the place
// last recorded for a name tells whether an earlier listing lies in the same
// directory, in the same conference, or elsewhere on the board.
#ifndef PCBCHECK_NAME_TABLE_H_
#define PCBCHECK_NAME_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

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

  NameTable();

  // Records that |name| (at most 12 bytes, not empty) is listed at |place|.
  // Returns true and sets |previous| when the name was listed before.
  bool Record(std::string_view name, ListingPlace place, ListingPlace* previous);

  size_t size() const { return size_; }

 private:
  struct Slot {
    char name[kMaxName];  // upper-cased, NUL-padded
    uint8_t length;       // 0: the slot is free
    uint8_t unused[3];
    ListingPlace place;
  };
  static_assert(sizeof(Slot) == 24);

  void Grow();

  std::unique_ptr<Slot[]> slots_;
  size_t mask_ = 0;  // capacity - 1; the capacity is a power of two
  size_t size_ = 0;
};

#endif  // PCBCHECK_NAME_TABLE_H_

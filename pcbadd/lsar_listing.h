// Reading the listing that "lsar -ja" writes (JSON, ASCII only): the
// members of an archive with their names, indexes and flags.  Only what
// finding the describing members needs is read; the rest is passed over.
#ifndef PCBADD_LSAR_LISTING_H_
#define PCBADD_LSAR_LISTING_H_

#include <cstdint>
#include <functional>
#include <string_view>

struct LsarMember {
  std::string_view name;  // XADFileName: characters beyond ASCII become 0x80
  int64_t index = -1;     // XADIndex, the number that "unar -i" takes
  bool encrypted = false;
  bool directory = false;
  bool link = false;
};

// Calls |visit| for each member of the listing |json|, in order.  False
// when |json| is no listing (|visit| may have been called for the members
// before the fault).
bool ReadLsarListing(std::string_view json, const std::function<void(const LsarMember&)>& visit);

#endif  // PCBADD_LSAR_LISTING_H_

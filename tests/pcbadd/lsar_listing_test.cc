/*
 * Tests ReadLsarListing, which walks lsar's JSON output and hands each member of "lsarContents" to
 * a callback. Its return value tells whether the JSON up to the end of the top-level object was
 * well formed. Members() collects what the callback sees, so whole listings can be compared at
 * once.
 */
#include "pcbadd/lsar_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies each member into owned strings, because m.name is converted with std::string and can
// therefore be a view that lasts only as long as the callback. The defaulted == lets vectors of
// Seen be compared.
struct Seen {
  std::string name;
  int64_t index;
  bool encrypted, directory, link;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Members(std::string_view json, bool* whole) {
  std::vector<Seen> seen;
  *whole = ReadLsarListing(json, [&seen](const LsarMember& m) {
    seen.push_back({std::string(m.name), m.index, m.encrypted, m.directory, m.link});
  });
  return seen;
}

TEST(LsarListing, NamesIndexesAndFlags) {
  const char* json = R"({
    "lsarFormatVersion": 2,
    "lsarContents": [
      {"XADFileName": "FILE_ID.DIZ", "XADIndex": 0, "XADFileSize": 54,
       "XADLastModificationDate": "1995-03-15 12:00:00 +0000", "ARJFlags": [1, {"a": "}"}]},
      {"XADIndex": 1, "XADFileName": "DOCS\/A \"B\" \u00e9\u0041", "XADIsDirectory": 1},
      {"XADFileName": "SECRET.DIZ", "XADIndex": 2, "XADIsEncrypted": true, "XADIsLink": false}
    ],
    "lsarProperties": {"XADVolumes": ["T.ARJ"]}
  })";
  bool whole;
  const std::vector<Seen> seen = Members(json, &whole);
  EXPECT_TRUE(whole);
  const std::vector<Seen> expected = {{"FILE_ID.DIZ", 0, false, false, false},
                                      {"DOCS/A \"B\" \x80" "A", 1, false, true, false},
                                      {"SECRET.DIZ", 2, true, false, false}};
  EXPECT_EQ(seen, expected);
}

TEST(LsarListing, BrokenListingsAreNoListings) {
  bool whole;
  for (const char* json : {"", "{", "[]", R"({"lsarContents": [{"XADFileName": "A"})",
                           R"({"lsarContents": [{"XADIndex": x}]})", R"({"a": "\u12"})",
                           R"({"a": [1, 2}})", R"({"lsarError": 0} trailing)"}) {
    Members(json, &whole);
    if (std::string_view(json).find("trailing") != std::string_view::npos) {
      EXPECT_TRUE(whole) << json;  // what lsar wrote before is all that counts
    } else {
      EXPECT_FALSE(whole) << json;
    }
  }
  // A listing of nothing: lsar's answer for an archive it cannot read.
  EXPECT_TRUE(Members(R"({"lsarFormatVersion": 2, "lsarError": 0})", &whole).empty());
  EXPECT_TRUE(whole);
}

}  // namespace

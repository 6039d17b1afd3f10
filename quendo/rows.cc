/*
 * Builds the fixed-width rows of the totals table from a conference record and its counts, padding
 * every field so the columns sit where InsertColumnColours expects them.
 */
#include "quendo/rows.h"

#include "common/text/text.h"

ShortString ConferenceName(const ConferenceRecord& conference) {
  return TrimRight(conference.NameBytes());
}

ShortString ConferenceHeadingRow(const ConferenceRecord& conference) {
  return "Conference: " + ConferenceName(conference);
}

ShortString ConferenceRow(uint16_t number, const ConferenceRecord& conference, int32_t files,
                          int32_t kilobytes) {
  // The widths are 2 + 4 + 5 + 36 + 9 + 17 + 3 = 76 while no field outgrows its width.
  ShortString row = "  ";
  row += PadLeft(WordToStr(number), 4);
  row += "     ";
  row += PadRight(ConferenceName(conference) + " conference ", 36);
  row += LongToStrRight(files, 9);  // never cut: a long count widens the row
  row += PadLeft(LongToStrGrouped(kilobytes), 17);
  row += " kb";
  return row;
}

ShortString DirectoryRow(uint16_t position, const ShortString& description, int32_t entries,
                         int64_t bytes) {
  // The widths are 2 + 5 + 5 + 31 + 16 + 20 = 79, and the size is in bytes, not kilobytes.
  ShortString row = "  ";
  row += PadLeft(WordToStr(position), 5);
  row += "     ";
  row += PadRight(description, 31);
  row += PadLeft(LongToStrGrouped(entries), 16);
  row += PadLeft(LongToStrGrouped(bytes), 20);
  return row;
}

ShortString TotalRow(int32_t files, int32_t kilobytes) {
  // The widths are 36 + 6 + 17 + 17 + 3 = 79, matching the directory rows above it.
  ShortString row = Repeat(' ', 36) + "Total:";
  row += PadLeft(LongToStrGrouped(files), 17);
  row += PadLeft(LongToStrGrouped(kilobytes), 17);
  row += " kb";
  return row;
}

#include "common/run/config_line.h"

#include "common/text/text.h"

bool StartsWithKeyword(const ShortString& line, std::string_view keyword) {
  if (line.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i) {
    if (UpperChar(line.data()[i]) != UpperChar(keyword[i])) return false;
  }
  return true;
}

ShortString KeywordValue(const ShortString& line, std::string_view keyword) {
  return Trim(line.Copy(static_cast<int>(keyword.size()) + 1, ShortString::kMaxLength));
}

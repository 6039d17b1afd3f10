/*
 * Names the pages and pictures of --out. Each name is the input's last path component with its
 * unsafe bytes replaced and the extension added. A name is made unique against those already
 * taken, ignoring letter case, by adding -2, -3 and so on.
 */
#include "pcbview/output_names.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool IsSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '-' || c == '_';
}

}  // namespace

bool OutputNames::Take(const std::string& name) { return taken_.insert(Lower(name)).second; }

std::string OutputNames::For(std::string_view input, std::string_view extension) {
  // The drive's colon counts as a separator too, so "C:BLT1" gives "BLT1".
  size_t slash = input.find_last_of("/\\:");
  std::string_view last = slash == std::string_view::npos ? input : input.substr(slash + 1);
  // No hidden file and no ".." for a name.
  std::string stem = last.empty() || last[0] == '.' ? "_" : "";
  for (char c : last) stem += IsSafe(c) ? c : '_';
  std::string name = stem + std::string(extension);
  // For "BLT1" with ".html", the first name is "BLT1.html". If that is taken, the next is
  // "BLT1-2.html", then "BLT1-3.html".
  for (int n = 2; !Take(name); ++n) name = stem + "-" + std::to_string(n) + std::string(extension);
  return name;
}

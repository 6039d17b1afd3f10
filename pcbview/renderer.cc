/*
 * Builds the heading line, turning control bytes and DEL into '?'.
 */
#include "pcbview/renderer.h"

std::string FileHeading(std::string_view name) {
  std::string heading = "==> ";
  for (char c : name) heading += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
  heading += " <==";
  return heading;
}

#include "halbrix/names.h"

#include "common/text/text.h"

namespace {

// Length of the path without its extension.  The extension starts at the
// last "." of the last path component, so a dot in a directory name
// (C:\PCB.OLD\DIR1) is not mistaken for one.  Host paths may use "/".
int BaseLength(const ShortString& path) {
  for (int i = path.length(); i >= 1; --i) {
    char c = static_cast<char>(path.At(i));
    if (c == '.') return i - 1;
    if (c == '\\' || c == '/' || c == ':') break;
  }
  return path.length();
}

ShortString WithExtension(const ShortString& dir_path, const char* extension) {
  return dir_path.Copy(1, BaseLength(dir_path)) + extension;
}

}  // namespace

ShortString TemporaryFileName(const ShortString& dir_path) {
  return WithExtension(dir_path, ".TMP");
}

ShortString HeadingFileName(const ShortString& dir_path) {
  return WithExtension(dir_path, ".HEA");
}

bool ClashesWithWorkFiles(const ShortString& dir_path) {
  ShortString extension = UpperCase(dir_path.Copy(BaseLength(dir_path) + 1, 255));
  return extension == ".TMP" || extension == ".HEA";
}

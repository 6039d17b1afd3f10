// Writing text files line by line, with CR LF line ends, through the
// buffer of an OutputFile (common/files/output_file.h: replaced whole or
// written in place, the standard output shared).
//
// Text written with Write has each NUL byte written as a blank: fixed-width
// fields of PCBoard's files are often NUL-filled and no NUL may reach an
// output.  WriteBytes keeps the bytes as they are, for lines copied from a
// file that must stay byte for byte.
#ifndef COMMON_FILES_TEXT_OUTPUT_H_
#define COMMON_FILES_TEXT_OUTPUT_H_

#include <string_view>

#include "common/files/output_file.h"

class TextOutput : public OutputFile {
 public:
  void Write(std::string_view text);
  void EndLine();
  void WriteLine(std::string_view text);
};

#endif  // COMMON_FILES_TEXT_OUTPUT_H_

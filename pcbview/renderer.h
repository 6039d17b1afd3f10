// What every output of pcbview is: a display sink that is also told where
// one file ends and the next begins.
#ifndef PCBVIEW_RENDERER_H_
#define PCBVIEW_RENDERER_H_

#include <string>
#include <string_view>

#include "common/display/display.h"

class Renderer : public display::DisplaySink {
 public:
  // |name| is the file's name as the output shows it.
  virtual void BeginFile(std::string_view name) = 0;
  virtual void EndFile() = 0;
};

// The line that the text and ANSI outputs put before each file when there
// are several: "==> NAME <==", as head(1) does, with control bytes as "?"
// so that a name cannot move the terminal's cursor.  No line end.
std::string FileHeading(std::string_view name);

#endif  // PCBVIEW_RENDERER_H_

// What every output of pcbview is: a display sink that is also told where
// one file ends and the next begins.
#ifndef PCBVIEW_RENDERER_H_
#define PCBVIEW_RENDERER_H_

#include <string_view>

#include "common/display/display.h"

class Renderer : public display::DisplaySink {
 public:
  // |name| is the file's name as the command line gave it.
  virtual void BeginFile(std::string_view name) = 0;
  virtual void EndFile() = 0;
};

#endif  // PCBVIEW_RENDERER_H_

#include "common/files/text_output.h"

#include "common/run/run_end.h"
#include "common/text/byte_scan.h"

void TextOutput::Write(std::string_view text) {
  if (!IsOpen()) RuntimeError(kFileNotOpen);
  Buffer& out = sink();
  while (!text.empty()) {
    if (out.used == out.capacity) Flush();
    size_t n = text.size() < out.capacity - out.used ? text.size() : out.capacity - out.used;
    byte_scan::CopyNulAsBlank(out.bytes.get() + out.used, text.data(), n);
    out.used += n;
    text.remove_prefix(n);
  }
}

void TextOutput::EndLine() {
  // Every line ends here: the two bytes go straight into the buffer when
  // they fit.
  Buffer& out = sink();
  if (IsOpen() && out.capacity - out.used >= 2) {
    out.bytes[out.used++] = '\r';
    out.bytes[out.used++] = '\n';
    return;
  }
  WriteBytes("\r\n");
}

void TextOutput::WriteLine(std::string_view text) {
  // Most lines fit in the buffer whole, with their CR LF: they are put there
  // in one step.
  Buffer& out = sink();
  if (IsOpen() && out.capacity - out.used >= text.size() + 2) {
    char* at = out.bytes.get() + out.used;
    byte_scan::CopyNulAsBlank(at, text.data(), text.size());
    at[text.size()] = '\r';
    at[text.size() + 1] = '\n';
    out.used += text.size() + 2;
    return;
  }
  Write(text);
  EndLine();
}

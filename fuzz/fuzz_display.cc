// Fuzzes the display interpreter with arbitrary bytes: every input ends in
// rows of at most 80 cells, never in a crash or a hang, whatever its @X
// codes, macros and ANSI sequences do to the cursor.  The first byte
// chooses the options; every "%path" line includes the input itself (under
// the path's name), so nesting, the depth limit and the loop guard are all
// reached.  The input's end is also read as a SAUCE record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/display/display.h"
#include "common/display/sauce.h"

namespace {

class SelfIncludes : public display::IncludeOpener {
 public:
  explicit SelfIncludes(std::string_view bytes) : bytes_(bytes) {}
  std::unique_ptr<display::ByteSource> Open(std::string_view path, FileIdentity* identity,
                                            std::string* error) override {
    if (path.size() % 5 == 0) {
      *error = "file not found";
      return nullptr;
    }
    // Paths of one length name one file: loops and long chains both occur.
    *identity = {0, static_cast<ino_t>(path.size() % 3)};
    return std::make_unique<display::MemorySource>(bytes_);
  }

 private:
  std::string_view bytes_;
};

class CheckingSink : public display::DisplaySink {
 public:
  void OnRow(const display::Row& row) override {
    if (row.text_width < 0 || row.text_width > row.paint_width ||
        row.paint_width > display::kColumns) {
      std::abort();
    }
    last_was_break_ = false;
    any_row_ = true;
  }
  void OnPageBreak(display::PageBreak) override {
    if (!any_row_ || last_was_break_) std::abort();
    last_was_break_ = true;
  }

 private:
  bool any_row_ = false;
  bool last_was_break_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  display::DisplayOptions options;
  options.raw_macros = (data[0] & 1) != 0;
  options.mark_pages = (data[0] & 2) != 0;
  display::MemorySource source(bytes);
  SelfIncludes includes(bytes);
  CheckingSink sink;
  display::ShowDisplay(source, FileIdentity{9, 9}, options, includes, sink);

  display::SauceRecord record;
  display::ParseSauce(bytes.substr(bytes.size() - std::min(bytes.size(), display::kMaxSauceSize)),
                      &record);
  return 0;
}

// Fuzzes the configuration readers of the three programs with the same
// file: each must read any bytes to the end, keep every value within 255
// bytes, derive its switches from the values it kept, and give the same
// settings when the file is read a second time into them.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/files/text_input.h"
#include "common/text/short_string.h"
#include "halbrix/config.h"
#include "quendo/config.h"
#include "vortain/config.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string& ConfigPath() {
  static const std::string path = "/tmp/fuzz_configs_" + std::to_string(::getpid());
  return path;
}

template <typename Settings, typename Parse>
Settings ReadTwice(Parse parse, Settings& once) {
  {
    TextInput in;
    Check(in.Open(ConfigPath()));
    parse(in, once);
  }
  Settings twice = once;
  TextInput in;
  Check(in.Open(ConfigPath()));
  parse(in, twice);
  return twice;
}

bool Same(const ShortString& a, const ShortString& b) { return a.view() == b.view(); }

void CheckList() {
  ListSettings once;
  ListSettings twice = ReadTwice(ParseListConfig, once);
  for (const ColourSetting* c : {&once.frame_colour, &once.title_colour, &once.number_colour,
                                 &once.description_colour, &once.files_colour, &once.size_colour}) {
    Check(c->on == c->text.Contains("@X"));
  }
  // The archive directory is always ready for a file name behind it.
  if (once.compress_on) Check(once.compress_path.At(once.compress_path.length()) == '\\');
  Check(Same(once.output_path, twice.output_path) && Same(once.cnames_path, twice.cnames_path) &&
        Same(once.incdirs, twice.incdirs) && Same(once.compress_path, twice.compress_path) &&
        once.days_old == twice.days_old && once.conference == twice.conference &&
        once.header_style == twice.header_style && once.output_seen == twice.output_seen);
}

void CheckHeading() {
  HeadingSettings once;
  HeadingSettings twice = ReadTwice(ParseHeadingConfig, once);
  Check(Same(once.board_name, twice.board_name) && Same(once.cnames_path, twice.cnames_path) &&
        Same(once.process_list, twice.process_list) && once.days_old == twice.days_old &&
        once.header_style == twice.header_style && once.cnames_seen == twice.cnames_seen &&
        once.process_seen == twice.process_seen);
  if (!once.cnames_seen) Check(once.cnames_path.empty());
}

void CheckTotals() {
  TotalsSettings once;
  TotalsSettings twice = ReadTwice(ParseTotalsConfig, once);
  for (const ColumnColour* c : {&once.number_colour, &once.description_colour, &once.size_colour,
                                &once.files_colour}) {
    Check(c->active == c->code.Contains("@X"));
  }
  Check(Same(once.colour_path, twice.colour_path) && Same(once.plain_path, twice.plain_path) &&
        Same(once.process_list, twice.process_list) && Same(once.cnames_path, twice.cnames_path) &&
        once.colour_enabled == twice.colour_enabled && once.verbose == twice.verbose);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(ConfigPath().c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  CheckList();
  CheckHeading();
  CheckTotals();
  std::remove(ConfigPath().c_str());
  return 0;
}

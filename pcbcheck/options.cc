/*
 * Turns the arguments into Options. The shared tool reader first checks each option against
 * kOptions and splits off the operands. Each given option is then set in order, and the one
 * operand becomes the CNAMES path.
 */
#include "pcbcheck/options.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"json"},
    {"quiet", 'q'},
    {"no-disk"},
    {"conf", 0, true},
};

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  ToolCommandLine line;
  if (!ParseToolCommandLine(kOptions, argc, argv, &line, error)) return false;
  options->help = line.help;
  options->version = line.version;
  for (const GivenOption& option : line.options) {
    if (option.name == "json") {
      options->json = true;
    } else if (option.name == "quiet") {
      options->quiet = true;
    } else if (option.name == "no-disk") {
      options->disk = false;
    } else if (option.name == "conf" && !ParseNumberList(option.value, &options->conferences)) {
      *error = "--conf " + option.value +
               ": not a list of conference numbers and ranges, e.g. 0-5,9";
      return false;
    }
  }
  // With --help or --version no operand is needed, so the operand checks below are skipped; a bad
  // --conf above still fails first.
  if (options->help || options->version) return true;
  if (line.operands.empty()) {
    *error = "the path of CNAMES.@@@ is missing";
    return false;
  }
  if (line.operands.size() > 1) {
    *error = "one CNAMES.@@@ only, not " + line.operands[1];
    return false;
  }
  options->cnames = line.operands[0];
  return true;
}

// The command line of the new-style tools (pcbview, pcbcheck, pcbadd,
// pcbweb), read one way for all of them:
//   - "--name" for a switch, "--name VALUE" or "--name=VALUE" for an option
//     that takes a value, "-x" and "-x VALUE" for the ones with a letter;
//   - "--help" and "-h", "--version" are known to every tool;
//   - "--" ends the options, and "-" alone is an operand (the standard
//     input);
//   - anything else that begins with "-" is a usage error, never a file.
// Every check answers the same way: true, or false and what is wrong in
// |error|, a text for the line "TOOL: ERROR".  The tool then exits 2.
#ifndef COMMON_RUN_TOOL_OPTIONS_H_
#define COMMON_RUN_TOOL_OPTIONS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An option that a tool knows.
struct OptionSpec {
  std::string_view name;  // "json" for --json
  char letter = 0;        // 'q' for -q; 0 for none
  bool takes_value = false;
};

// An option as given, by its long name; |value| is empty for a switch.
struct GivenOption {
  std::string_view name;
  std::string value;
};

struct ToolCommandLine {
  std::vector<GivenOption> options;  // in the order given, repeats kept
  std::vector<std::string> operands;
  bool help = false;
  bool version = false;
};

bool ParseToolCommandLine(std::span<const OptionSpec> specs, int argc, const char* const* argv,
                          ToolCommandLine* line, std::string* error);

// A decimal number of digits only, from |low| to |high|.
bool ParseDecimal(std::string_view text, uint32_t low, uint32_t high, uint32_t* value);

// Conference (or directory) numbers 0-65535 and ranges "low-high", written
// as PROCESS lists are: items separated by commas or blanks ("0-5,9").
// Unlike PROCESS, a word that is no number or range, or a range that runs
// backwards, is refused, so that a typing error cannot quietly select
// conference 0 instead.
struct NumberRange {
  uint16_t first = 0;
  uint16_t last = 0;
};
bool ParseNumberList(std::string_view list, std::vector<NumberRange>* ranges);
// True when |number| is in one of |ranges|, or |ranges| is empty.
bool IsSelected(const std::vector<NumberRange>& ranges, uint32_t number);

// The answers every tool gives the same way, on the standard output:
// |help_text| for --help, "TOOL VERSION" for --version.  Returns the exit
// status: 0, or 2 when the text cannot be written.
int AnswerHelp(std::string_view help_text);
int AnswerVersion(std::string_view tool, std::string_view version);
// Writes "TOOL: MESSAGE" and "Try 'TOOL --help'." on the standard error and
// returns 2, the exit status of a usage error.
int UsageError(std::string_view tool, std::string_view message);

#endif  // COMMON_RUN_TOOL_OPTIONS_H_

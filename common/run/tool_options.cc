/*
 * Parses the new-style tools' command lines against a table of OptionSpec entries, keeping given
 * options in order and collecting operands, and reports the first problem as text. Long names are
 * resolved by FindByName and letters by FindByLetter. It also reads decimal numbers and
 * PROCESS-style number lists, which IsSelected then tests. Help, version and usage answers are
 * written through WriteAll, which flushes, so a failed write can change the exit status.
 */
#include "common/run/tool_options.h"

#include <cstdio>

namespace {

// Linear search in table order: with a name listed twice, the first entry wins.
const OptionSpec* FindByName(std::span<const OptionSpec> specs, std::string_view name) {
  for (const OptionSpec& spec : specs) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

const OptionSpec* FindByLetter(std::span<const OptionSpec> specs, char letter) {
  for (const OptionSpec& spec : specs) {
    if (spec.letter != 0 && spec.letter == letter) return &spec;
  }
  return nullptr;
}

// A file whose name starts with "-" is no option, but looks like one.
std::string UnknownOption(std::string_view option) {
  return "unknown option " + std::string(option) +
         " (a file whose name starts with \"-\": put -- before it)";
}

// True only when every byte was written and the flush succeeded, so a failed write turns into exit
// status 2 for the callers.
bool WriteAll(std::string_view text, std::FILE* stream) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

bool ParseToolCommandLine(std::span<const OptionSpec> specs, int argc, const char* const* argv,
                          ToolCommandLine* line, std::string* error) {
  bool only_operands = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // "-" alone and the empty argument are operands, as is every argument after "--".
    if (only_operands || arg.size() < 2 || arg[0] != '-') {
      line->operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    std::string_view shown = arg;  // the option as the messages name it
    std::string value;
    bool has_value = false;
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      // The name ends at the first "=": "--out=a=b" gives name "out" and value "a=b", and |shown|
      // keeps "--out" for the messages.
      if (size_t equals = name.find('='); equals != std::string_view::npos) {
        value = std::string(name.substr(equals + 1));
        name = name.substr(0, equals);
        shown = arg.substr(0, 2 + equals);
        has_value = true;
      }
      // These are tested before the table, so a spec named "help" or "version" is never reached by
      // a long name.
      if (name == "help" || name == "version") {
        if (has_value) {
          *error = std::string(shown) + " takes no value";
          return false;
        }
        (name == "help" ? line->help : line->version) = true;
        continue;
      }
      spec = FindByName(specs, name);
    } else {
      // Letters are not grouped: "-qv" with q a switch is an unknown option, while "-o5" with o
      // taking a value gives o the value "5".
      if (arg.size() > 2) {
        // "-xVALUE" for a letter that takes a value; a switch stands alone.
        spec = FindByLetter(specs, arg[1]);
        if (spec == nullptr || !spec->takes_value) {
          *error = UnknownOption(arg);
          return false;
        }
        value = std::string(arg.substr(2));
        has_value = true;
        shown = arg.substr(0, 2);
      } else if (arg[1] == 'h') {
        line->help = true;
        continue;
      } else {
        spec = FindByLetter(specs, arg[1]);
      }
    }
    if (spec == nullptr) {
      *error = UnknownOption(shown);
      return false;
    }
    // A value not given in the same argument is taken from the next one, even when it starts with
    // "-": "--out -x" gives "--out" the value "-x".
    if (spec->takes_value && !has_value) {
      if (i + 1 >= argc) {
        *error = std::string(shown) + " needs a value";
        return false;
      }
      value = argv[++i];
    } else if (!spec->takes_value && has_value) {
      *error = std::string(shown) + " takes no value";
      return false;
    }
    // The long name from the table is stored, so "-q" and "--quiet" come out alike; the view
    // points into |specs|, which must outlive |line|.
    line->options.push_back({spec->name, std::move(value)});
  }
  // Help and version do not stop the parse: later arguments are still read and can still fail.
  return true;
}

// Nine digits at most keep the number below 10^9, so it cannot overflow before the range test;
// "0123" reads as 123, and a sign or blank is refused.
bool ParseDecimal(std::string_view text, uint32_t low, uint32_t high, uint32_t* value) {
  if (text.empty() || text.size() > 9) return false;
  uint32_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

namespace {

bool ParseNumber(std::string_view text, uint16_t* number) {
  uint32_t value = 0;
  // Bounds 0 to 65535 make the narrowing cast exact.
  if (!ParseDecimal(text, 0, 0xFFFF, &value)) return false;
  *number = static_cast<uint16_t>(value);
  return true;
}

bool ParseItem(std::string_view item, NumberRange* range) {
  // Split at the first dash: "7" is 7 to 7, "5-9" is 5 to 9, while "9-5", "5-" and "1-2-3" are
  // refused.
  size_t dash = item.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(item, &range->first)) return false;
    range->last = range->first;
    return true;
  }
  return ParseNumber(item.substr(0, dash), &range->first) &&
         ParseNumber(item.substr(dash + 1), &range->last) && range->first <= range->last;
}

}  // namespace

bool ParseNumberList(std::string_view list, std::vector<NumberRange>* ranges) {
  // As in a PROCESS list, every byte up to "," separates items: blanks,
  // tabs and commas alike, and runs of them count as one.
  auto separates = [](char c) { return static_cast<unsigned char>(c) <= ','; };
  bool any = false;
  size_t i = 0;
  while (i < list.size()) {
    if (separates(list[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < list.size() && !separates(list[end])) ++end;
    NumberRange range;
    if (!ParseItem(list.substr(i, end - i), &range)) return false;
    ranges->push_back(range);
    any = true;
    i = end;
  }
  // An empty list or one of separators only gives false; ranges are appended to what |ranges|
  // already holds, and items read before a failing one stay in it.
  return any;
}

bool IsSelected(const std::vector<NumberRange>& ranges, uint32_t number) {
  if (ranges.empty()) return true;
  for (const NumberRange& range : ranges) {
    if (number >= range.first && number <= range.last) return true;
  }
  return false;
}

int AnswerHelp(std::string_view help_text) { return WriteAll(help_text, stdout) ? 0 : 2; }

int AnswerVersion(std::string_view tool, std::string_view version) {
  std::string text(tool);
  text += ' ';
  text += version;
  text += '\n';
  return WriteAll(text, stdout) ? 0 : 2;
}

int UsageError(std::string_view tool, std::string_view message) {
  std::string text(tool);
  text += ": ";
  text += message;
  text += "\nTry '";
  text += tool;
  text += " --help'.\n";
  // The status is 2 whether or not the message could be written.
  WriteAll(text, stderr);
  return 2;
}

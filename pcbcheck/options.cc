#include "pcbcheck/options.h"

namespace {

// A conference number: one to five digits, at most 65535.
bool ParseNumber(std::string_view text, uint16_t* number) {
  if (text.empty() || text.size() > 5) return false;
  uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  if (value > 0xFFFF) return false;
  *number = static_cast<uint16_t>(value);
  return true;
}

bool ParseItem(std::string_view item, ConferenceRange* range) {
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

bool ParseConferenceList(std::string_view list, std::vector<ConferenceRange>* ranges) {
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
    ConferenceRange range;
    if (!ParseItem(list.substr(i, end - i), &range)) return false;
    ranges->push_back(range);
    any = true;
    i = end;
  }
  return any;
}

bool IsSelected(const std::vector<ConferenceRange>& ranges, uint32_t number) {
  if (ranges.empty()) return true;
  for (const ConferenceRange& range : ranges) {
    if (number >= range.first && number <= range.last) return true;
  }
  return false;
}

std::string ParseOptions(int argc, const char* const* argv, Options* options) {
  bool only_operands = false;
  std::vector<std::string_view> operands;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (only_operands || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      only_operands = true;
    } else if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else if (arg == "--json") {
      options->json = true;
    } else if (arg == "--quiet" || arg == "-q") {
      options->quiet = true;
    } else if (arg == "--no-disk") {
      options->disk = false;
    } else if (arg == "--conf" || arg.starts_with("--conf=")) {
      std::string_view list;
      if (arg == "--conf") {
        if (i + 1 >= argc) return "--conf needs a list of conferences, e.g. --conf 0-5,9";
        list = argv[++i];
      } else {
        list = arg.substr(7);
      }
      if (!ParseConferenceList(list, &options->conferences)) {
        return "--conf " + std::string(list) +
               ": not a list of conference numbers and ranges, e.g. 0-5,9";
      }
    } else {
      return "unknown option " + std::string(arg);
    }
  }
  if (options->help || options->version) return std::string();
  if (operands.empty()) return "the path of CNAMES.@@@ is missing";
  if (operands.size() > 1) return "one CNAMES.@@@ only, not " + std::string(operands[1]);
  options->cnames = std::string(operands[0]);
  return std::string();
}

// The names of the pages and pictures that --out writes, one per input.
#ifndef PCBVIEW_OUTPUT_NAMES_H_
#define PCBVIEW_OUTPUT_NAMES_H_

#include <set>
#include <string>
#include <string_view>

class OutputNames {
 public:
  // |reserved| (index.html) is never given to an input.
  explicit OutputNames(std::string_view reserved = "") {
    if (!reserved.empty()) Take(std::string(reserved));
  }

  // The name for |input|: its last path component (after "/", "\" or the
  // drive's ":"), every byte but a letter, a digit, ".", "-" and "_" as
  // "_", then |extension|.  A name already given, ignoring letter case (the
  // file layer finds names case-blind), gets "-2", "-3" ... before the
  // extension.
  std::string For(std::string_view input, std::string_view extension);
  // Gives |name| to no input.
  void Reserve(const std::string& name) { Take(name); }

 private:
  bool Take(const std::string& name);
  std::set<std::string> taken_;  // in lower case
};

#endif  // PCBVIEW_OUTPUT_NAMES_H_

// The names of files on the board.  PCBoard lists and serves DOS names: at
// most eight characters, a dot and at most three more, in capitals, of the
// characters DOS allows, and never a device's name.
#ifndef PCBADD_DOS_NAMES_H_
#define PCBADD_DOS_NAMES_H_

#include <functional>
#include <string>
#include <string_view>

struct DosNameCheck {
  bool valid = false;
  std::string name;     // the name in capitals, when valid
  std::string problem;  // why it is no DOS name, when not valid
};

// Checks the host file name |host_name| (no folder part).  Lower case is no
// problem: the name is listed in capitals.  A problem reads as the end of
// "NAME is no DOS name: ", for example "the extension has 4 characters;
// DOS allows 3" or "CON is the name of a DOS device".  Besides DOS's own
// rules a name may not hold an "@X" colour code or an @-macro, which
// PCBoard would act on when it shows the entry.
DosNameCheck CheckDosName(std::string_view host_name);

// A valid DOS name made from |host_name| (for --rename): capitals, the
// characters DOS does not allow as "_", the last dot kept, the name cut to
// 8.3, a device name given a "_".  When |taken| says the name is used
// already, the name part ends in "~1", "~2" ... instead (the first free
// one; none after "~99999", then the last tried is returned).
std::string MakeDosName(std::string_view host_name,
                        const std::function<bool(std::string_view)>& taken);

#endif  // PCBADD_DOS_NAMES_H_

// Running a helper program (lsar, unar) and reading what it writes, with
// bounds on both: an archive is text from outside, and a helper that
// writes without end or never ends must not hold up the run.
//
// The program is started directly (no shell), with its arguments as a
// vector; it reads /dev/null, its errors go nowhere, and it runs in a
// session of its own, so that it has no terminal to ask a password on.
#ifndef PCBADD_CHILD_OUTPUT_H_
#define PCBADD_CHILD_OUTPUT_H_

#include <cstddef>
#include <string>
#include <vector>

// The host path of the program |name| on PATH (the default path when
// PATH is not set); empty when none of PATH's folders holds an executable
// file of that name.  Empty entries (the current folder) are not searched.
std::string FindOnPath(const std::string& name);

struct ChildResult {
  bool started = false;    // false: the program could not be started
  bool timed_out = false;  // ended by us after |seconds|
  bool too_long = false;   // wrote more than |limit| bytes: ended by us
  int exit_code = -1;      // when it ended by itself; 128 + N for signal N
  bool Succeeded() const { return started && !timed_out && !too_long && exit_code == 0; }
};

// The descriptor under which the child finds the file it is given
// (RunForOutput's |file|): it opens "/dev/fd/3", so no path is ever read
// as an option, and the file it reads is the one that was checked.
inline constexpr int kChildFileDescriptor = 3;
inline constexpr const char* kChildFilePath = "/dev/fd/3";

// Runs |program| (a host path) with |arguments| and puts its standard
// output into |output| (its old text replaced, its memory reused): at most
// |limit| bytes; the program is killed when it writes more, or when it has
// not ended after |seconds|.  The open file |file| (or none, -1) is handed
// to the program as kChildFileDescriptor.
ChildResult RunForOutput(const std::string& program, const std::vector<std::string>& arguments,
                         int file, size_t limit, int seconds, std::string* output);

#endif  // PCBADD_CHILD_OUTPUT_H_

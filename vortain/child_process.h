// Running an outside program (the archiver) as a child of the list builder.
//
// The child is started directly, never through a shell, so no text of a
// configuration file can change which program runs or what it is given
// beyond its own arguments.
#ifndef VORTAIN_CHILD_PROCESS_H_
#define VORTAIN_CHILD_PROCESS_H_

#include <string>
#include <vector>

// DOS error codes of a program start that are not file-layer errors.
enum ExecError : int {
  kNotEnoughMemory = 8,
  kBadEnvironment = 10,
  kBadFormat = 11,
};

// The DOS error code of a program start that failed with |posix_errno|:
// 2 not found, 3 path not found, 5 access denied, 8 not enough memory,
// 10 bad environment (argument list too long), 11 bad format.
int ExecErrorFromErrno(int posix_errno);

// How a child program ended.
struct ChildOutcome {
  // The DOS error code of a start that failed; 0 when the program ran.
  int start_error = 0;
  // The program's exit code when it ran; a program ended by a signal gets
  // 128 + the signal's number, as a shell reports it.
  int exit_code = 0;
};

// Starts the program at the host path |program| with |arguments| (its own
// name is put in front), and waits for its end.  It reads /dev/null, and
// both its standard output and its standard error go to the console stream
// (our standard error): standard output may be carrying a master list.
ChildOutcome RunChildProgram(const std::string& program,
                             const std::vector<std::string>& arguments);

#endif  // VORTAIN_CHILD_PROCESS_H_

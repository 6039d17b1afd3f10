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

// Starts the program at the host path |program| with |arguments| (its own
// name is put in front), and waits for its end.  It reads /dev/null, and
// both its standard output and its standard error go to the console stream
// (our standard error): standard output may be carrying a master list.
// Returns 0 when the program was started and has ended, whatever its exit
// status; otherwise the DOS error code of the failed start.
int RunChildProgram(const std::string& program, const std::vector<std::string>& arguments);

#endif  // VORTAIN_CHILD_PROCESS_H_

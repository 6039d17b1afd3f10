// The ways a run ends early, and the one place that handles them.
//
// A fatal error (a condition that a program checks, exit code 99), a runtime
// error (an input/output failure that no program checks, exit code = its DOS
// error number) and an early stop that the program has already announced on
// the console (exit code of its choice).  Each is thrown from where it
// happens and caught once, by RunProgram in main.
#ifndef COMMON_RUN_RUN_END_H_
#define COMMON_RUN_RUN_END_H_

#include <string>
#include <string_view>

// DOS error numbers used by the file layer and the runtime errors.
enum DosError : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
};

struct RunEnd {
  enum class Kind { kFatal, kRuntime, kStop };
  Kind kind;
  int exit_code;
  std::string message;
  int cause = 0;  // the errno of the failed host call, when one is known
};

// Reports |message| on a cleared screen and ends the run with exit code 99.
// No file is closed or deleted first.
[[noreturn]] void FatalError(std::string_view message);
// Ends the run with "Runtime error N" and exit code N.  |cause| is the
// errno of the host call that failed, for programs that name it.
[[noreturn]] void RuntimeError(int number, int cause = 0);
// Ends the run quietly with |exit_code|: the caller has written its lines.
[[noreturn]] void StopRun(int exit_code);

// Runs |body| and turns an early end into its console lines and exit code.
int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv);

#endif  // COMMON_RUN_RUN_END_H_

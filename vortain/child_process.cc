#include "vortain/child_process.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "common/files/file_layer.h"
#include "common/run/run_end.h"

namespace {

// Between fork and exec only async-signal-safe calls are allowed: the
// argument vector is built before the fork, and the child reports a failed
// exec through |report| and leaves with _exit, so that none of the parent's
// buffers (a list on standard output among them) is written twice.
[[noreturn]] void ExecChild(const std::string& program, char* const argv[], int null_input,
                            int report) {
  if (null_input == STDIN_FILENO) {
    ::fcntl(STDIN_FILENO, F_SETFD, 0);
  } else if (null_input >= 0) {
    ::dup2(null_input, STDIN_FILENO);
  }
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  ::execv(program.c_str(), argv);
  int error = errno;
  ssize_t ignored = ::write(report, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

}  // namespace

int ExecErrorFromErrno(int posix_errno) {
  switch (posix_errno) {
    case ENOEXEC:
    case ELIBBAD:
      return kBadFormat;
    case ENOMEM:
    case EAGAIN:
      return kNotEnoughMemory;
    case E2BIG:
      return kBadEnvironment;
    default:
      return DosErrorFromErrno(posix_errno);
  }
}

ChildOutcome RunChildProgram(const std::string& program,
                             const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // A SIGCHLD ignored by whoever started us would be inherited, and then
  // the kernel discards the child's exit status: waitpid could not tell a
  // failed archiver from a good one.  Nothing else here uses the signal.
  ::signal(SIGCHLD, SIG_DFL);

  // The write end closes itself on a successful exec, so the parent reads
  // either the child's errno or the end of the pipe.
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {ExecErrorFromErrno(errno), 0};
  FileHandle report_in(ends[0]);
  FileHandle report_out(ends[1]);
  // Unattended runs must never wait for a keyboard: the child reads nothing.
  FileHandle null_input(::open("/dev/null", O_RDONLY | O_CLOEXEC));

  pid_t pid = ::fork();
  if (pid < 0) return {ExecErrorFromErrno(errno), 0};
  if (pid == 0) ExecChild(program, argv.data(), null_input.fd(), report_out.fd());

  report_out.Close();
  int child_errno = 0;
  ssize_t got;
  do {
    got = ::read(report_in.fd(), &child_errno, sizeof child_errno);
  } while (got < 0 && errno == EINTR);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof child_errno)) return {ExecErrorFromErrno(child_errno), 0};
  if (WIFSIGNALED(status)) return {0, 128 + WTERMSIG(status)};
  return {0, WEXITSTATUS(status)};
}

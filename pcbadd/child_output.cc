#include "pcbadd/child_output.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "common/files/file_layer.h"

extern char** environ;

namespace {

struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attributes;
  SpawnAttributes() { posix_spawnattr_init(&attributes); }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
};

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string FindOnPath(const std::string& name) {
  std::string search;
  if (const char* path = std::getenv("PATH"); path != nullptr) {
    search = path;
  } else {
    search.resize(::confstr(_CS_PATH, nullptr, 0));
    if (!search.empty()) ::confstr(_CS_PATH, search.data(), search.size());
    search.resize(search.find('\0') == std::string::npos ? search.size() : search.find('\0'));
  }
  for (size_t start = 0; start <= search.size();) {
    size_t end = search.find(':', start);
    if (end == std::string::npos) end = search.size();
    if (end > start) {
      std::string candidate = search.substr(start, end - start) + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

ChildResult RunForOutput(const std::string& program, const std::vector<std::string>& arguments,
                         int file, size_t limit, int seconds, std::string* output) {
  ChildResult result;
  output->clear();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return result;
  FileHandle read_end(ends[0]);
  FileHandle write_end(ends[1]);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions.actions, write_end.fd(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // dup2 clears close-on-exec on the copy; the pipe's own ends keep it.
  if (file >= 0) posix_spawn_file_actions_adddup2(&actions.actions, file, kChildFileDescriptor);
  SpawnAttributes attributes;
  // Its own session: no controlling terminal.  Default signal actions: a
  // SIGPIPE ignored by whoever started us must not be inherited.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes.attributes, &all);
  posix_spawnattr_setflags(&attributes.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
  // A SIGCHLD ignored by whoever started us would make the kernel discard
  // the child's exit status.
  ::signal(SIGCHLD, SIG_DFL);

  pid_t pid;
  if (::posix_spawn(&pid, program.c_str(), &actions.actions, &attributes.attributes, argv.data(),
                    environ) != 0) {
    return result;
  }
  result.started = true;
  write_end.Close();

  // One byte more than allowed tells output that is too long.
  output->resize(limit + 1);
  size_t length = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    struct pollfd wait_for{read_end.fd(), POLLIN, 0};
    const int ready = ::poll(&wait_for, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;  // the deadline is checked at the top
    const ssize_t got = ::read(read_end.fd(), output->data() + length, limit + 1 - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += static_cast<size_t>(got);
    if (length > limit) {
      result.too_long = true;
      break;
    }
  }
  output->resize(length > limit ? limit : length);
  read_end.Close();
  // A program that closed its output need not have ended: it too gets
  // until the deadline.
  int status = 0;
  if (!result.timed_out && !result.too_long) {
    for (;;) {
      const pid_t done = ::waitpid(pid, &status, WNOHANG);
      if (done == pid) break;
      // Reaped by someone else: its pid is no longer ours to signal.
      if (done < 0 && errno != EINTR) return result;
      if (std::chrono::steady_clock::now() >= deadline) {
        result.timed_out = true;
        break;
      }
      if (done == 0) ::usleep(2000);
    }
  }
  if (result.timed_out || result.too_long) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return result;
  }
  result.exit_code = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return result;
}

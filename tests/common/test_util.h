// Helpers of the common library's tests: a temporary environment variable
// and the capture of what a file descriptor receives.
#ifndef TESTS_COMMON_TEST_UTIL_H_
#define TESTS_COMMON_TEST_UTIL_H_

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/dates.h"

namespace common_test {

// Sets (or, with no value, removes) an environment variable for the life of
// the object, then puts the old value back.  The time zone is reread both
// times, since the date functions read TZ.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
    ReloadClockSettings();
  }

  const char* name_;
  std::optional<std::string> old_;
};

// The names in |directory|, sorted.
inline std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs with the current directory |directory|, then goes back.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& directory) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~ScopedCwd() { std::filesystem::current_path(old_); }
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::filesystem::path old_;
};

// Runs |body| with |fd| sent to a temporary file and returns the bytes that
// reached it.  The descriptor is put back even when |body| throws.
inline std::string CaptureFd(int fd, const std::function<void()>& body) {
  char path[] = "/tmp/common-capture-XXXXXX";
  int file = ::mkstemp(path);
  if (file < 0) return "<mkstemp failed>";
  int saved = ::dup(fd);
  ::dup2(file, fd);
  ::close(file);
  struct Restore {
    int fd, saved;
    ~Restore() {
      ::dup2(saved, fd);
      ::close(saved);
    }
  };
  {
    Restore restore{fd, saved};
    body();
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ::unlink(path);
  return bytes.str();
}

}  // namespace common_test

#endif  // TESTS_COMMON_TEST_UTIL_H_

// pcbview: shows PCBoard display files as callers see them, in the
// terminal, as text, as a web page or as a picture.  The driver: the
// command line, the checks that need the files or the standard output, and
// the exit status (0 shown, 1 a file could not be shown, or with --strict
// an include was not shown in full, 2 usage).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/files/file_layer.h"
#include "pcbview/options.h"
#include "pcbview/view.h"

namespace {

int UsageError(const std::string& message) {
  std::fprintf(stderr, "pcbview: %s\nTry 'pcbview --help'.\n", message.c_str());
  return 2;
}

int Main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, &options, &error)) {
    return UsageError(error);
  }
  if (options.help) {
    std::fputs(kHelpText, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (options.version) {
    std::puts("pcbview " PCBVIEW_VERSION);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (options.files.empty()) return UsageError("no file to show");
  if (options.clear && options.kind && *options.kind != OutputKind::kTerminal) {
    return UsageError("--clear goes with --ansi");
  }
  if (options.versions && PicksVersion(options.caller)) {
    return UsageError("--versions shows every version; --graphics, --security and --language "
                      "pick one");
  }
  if (!options.kind) {
    options.kind = ::isatty(STDOUT_FILENO) ? OutputKind::kTerminal : OutputKind::kText;
  }
  if (options.out_dir) {
    if (options.kind != OutputKind::kHtml && options.kind != OutputKind::kPng) {
      return UsageError("--out goes with --html or --png");
    }
    // The folder may be a DOS path too, like the files.
    struct stat info;
    const std::string folder = HostPath(*options.out_dir);
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
      std::string advice = UnmappedDriveAdvice(*options.out_dir);
      return UsageError("--out " + *options.out_dir + ": no such folder" +
                        (advice.empty() ? "" : "; " + advice));
    }
  } else if (options.kind == OutputKind::kPng) {
    if (options.files.size() > 1 || options.versions) {
      return UsageError("--png shows one file, or use --out DIR");
    }
    if (::isatty(STDOUT_FILENO)) {
      return UsageError("--png will not write a picture to a terminal; redirect it or use --out DIR");
    }
  }
  return ViewFiles(options);
}

}  // namespace

int main(int argc, char** argv) { return Main(argc, argv); }

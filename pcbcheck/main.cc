// pcbcheck: a health report of the board's file areas.  It reads the whole
// board, from CNAMES.@@@ down to the files on disk, reports what is wrong
// and changes nothing.
//
// Exit status: 0 when it found no error, 1 when it found one, 2 when the
// board cannot be read at all or the command line is wrong.
#include <cstdio>
#include <memory>
#include <string>

#include "common/files/file_layer.h"
#include "common/run/run_end.h"
#include "pcbcheck/board_check.h"
#include "pcbcheck/json_report.h"
#include "pcbcheck/options.h"
#include "pcbcheck/text_report.h"

namespace {

constexpr int kClean = 0;
constexpr int kErrorsFound = 1;
constexpr int kCannotCheck = 2;

constexpr const char* kUsage =
    "Usage: pcbcheck [--json] [--quiet] [--no-disk] [--conf LIST] CNAMES\n"
    "\n"
    "Checks the file areas of a PCBoard board and reports what is wrong:\n"
    "CNAMES.@@@, each conference's DIR.LST and DLPATH.LST, every DIR file line\n"
    "by line, the upload directories, and the listed files against the disk.\n"
    "It changes nothing.  CNAMES is the path of CNAMES.@@@, a DOS path such as\n"
    "C:\\PCB\\CNAMES.@@@ with PCB_DRIVE_C naming the folder of drive C:.\n"
    "\n"
    "  --json         the findings as JSON lines\n"
    "  --quiet        only the totals\n"
    "  --no-disk      do not look the files up on disk\n"
    "  --conf LIST    only these conferences, e.g. 0-5,9\n"
    "  --help         this text\n"
    "  --version      the version\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found, 2 the board cannot be read or\n"
    "the command line is wrong.  See pcbcheck(1).\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "pcbcheck: %s\n", message.c_str());
  return kCannotCheck;
}

int Check(const Options& options) {
  std::unique_ptr<Report> report;
  if (options.json) {
    report = std::make_unique<JsonReport>(options.quiet);
  } else {
    report = std::make_unique<TextReport>(options.quiet);
  }
  BoardCheck check(options, *report);
  std::string problem, action;
  if (!check.Open(&problem, &action)) {
    Finding why;
    why.severity = Severity::kError;
    why.check = "cnames-unusable";
    why.place.file = options.cnames;
    why.message = problem;
    why.action = action;
    report->CannotCheck(why);
    return Fail(problem);
  }
  check.Run();
  report->Finish(check.counts());
  return report->errors() > 0 ? kErrorsFound : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string usage_error;
  if (!ParseOptions(argc, argv, &options, &usage_error)) return UsageError("pcbcheck", usage_error);
  if (options.help) return AnswerHelp(kUsage);
  if (options.version) return AnswerVersion("pcbcheck", PCB_VERSION);
  try {
    return Check(options);
  } catch (const RunEnd& end) {
    // Only writing the report can end the run early: a full disk, a closed
    // pipe.
    return Fail("cannot write the report: " + DosErrorText(end.exit_code));
  }
}

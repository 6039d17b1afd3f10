/*
 * Ends a run by throwing a RunEnd; RunProgram catches it around the body, reports it on the
 * console and returns its exit code.
 */
#include "common/run/run_end.h"

#include "common/run/console.h"
#include "common/text/text.h"

void FatalError(std::string_view message) {
  throw RunEnd{RunEnd::Kind::kFatal, 99, std::string(message)};
}

void RuntimeError(int number, int cause) {
  throw RunEnd{RunEnd::Kind::kRuntime, number, std::string(), cause};
}

void StopRun(int exit_code) { throw RunEnd{RunEnd::Kind::kStop, exit_code, std::string()}; }

int RunProgram(int (*body)(int argc, char** argv), int argc, char** argv) {
  int code;
  try {
    code = body(argc, argv);
  } catch (const RunEnd& end) {
    switch (end.kind) {
      case RunEnd::Kind::kFatal:
        console::ClearScreen();
        // A fatal end, always with exit code 99, clears the screen, sounds, and shows its message
        // from row 12.
        console::Tone(218, 200);
        console::GotoXY(1, 12);
        console::SetTextColor(12);
        console::WriteLine(" Fatal Error");
        console::WriteLine(end.message);
        break;
      case RunEnd::Kind::kRuntime:
        console::WriteLine("Runtime error " + LongToStr(end.exit_code));
        break;
      case RunEnd::Kind::kStop:
        break;
    }
    code = end.exit_code;
  }
  // This flush runs on both paths, so pending console text is written out before the code returns.
  console::Flush();
  return code;
}

// Placeholder driver until the program is built: shows the title box.
#include "common/console.h"
#include "common/run_end.h"
#include "common/run_timer.h"
#include "common/title_box.h"

namespace {
int Main(int, char**) {
  StartRunTimer();
  ShowTitleBox(kQuendo);
  return 99;
}
}  // namespace

int main(int argc, char** argv) { return RunProgram(Main, argc, argv); }

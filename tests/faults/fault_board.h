// The board that every fault test damages in its own way, and the checks
// that every damaged run must pass: the program ends by itself, with an
// exit code it can give (no signal, no hang), and leaves the board's files
// as they were.
//
// One configuration file, ALL.CFG, serves all three programs: each acts on
// the keywords it knows and skips the others.
#ifndef TESTS_FAULTS_FAULT_BOARD_H_
#define TESTS_FAULTS_FAULT_BOARD_H_

#include <map>
#include <string>
#include <vector>

#include "tests/support/board.h"

namespace faults_test {

using board_test::Board;
using board_test::RunResult;

struct Program {
  const char* name;
  std::string (*exe)();
};

// vortain, halbrix and quendo.
const std::vector<Program>& Programs();
const Program& ProgramNamed(const std::string& name);

// Generous: the sanitizer build is slow, and only a hang may reach it.
inline constexpr unsigned kRunTimeoutSeconds = 60;

// Conferences 0 "MAIN" (DIR.LST: DIR1, DIR2; public uploads UPLOADS) and 1
// "SECOND" (DIR.LST: DIR1), the directory files, and ALL.CFG plus |extra|
// configuration lines.
void WriteFaultBoard(const Board& board, const std::vector<std::string>& extra_config = {});
std::vector<std::string> FaultConfig(const std::vector<std::string>& extra = {});
// The directory files of the fault board as written.
std::string Dir1Content();
std::string Dir2Content();

// Runs |program| with |args| (ALL.CFG unless given) under the run timeout.
RunResult RunProgram(const Board& board, const Program& program,
                     const std::vector<std::string>& args = {"ALL.CFG"});

// Every regular file of the board, name to bytes.
std::map<std::string, std::string> Snapshot(const Board& board);

// True for the exit codes of a run that ended by itself: 0, the fatal
// error 99 and the runtime errors of the file layer.
bool IsOrderlyExit(int exit_code);

}  // namespace faults_test

#endif  // TESTS_FAULTS_FAULT_BOARD_H_

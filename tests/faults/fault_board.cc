/*
 * Builds the board that the fault tests share and runs the three programs on it. WriteFaultBoard
 * lays down a conference list, two directory lists, the directory files and one ALL.CFG.
 * RunProgram starts a program on the board under a fixed timeout. Snapshot and IsOrderlyExit let a
 * test compare the files before and after a run and judge how the run ended.
 */
#include "tests/faults/fault_board.h"

#include <filesystem>
#include <stdexcept>

namespace faults_test {

using board_test::CrLf;
using board_test::DaysAgo;
using board_test::EntryLine;

const std::vector<Program>& Programs() {
  // This function-local static is built once, so the references that ProgramNamed hands out stay
  // valid for the whole test binary.
  static const std::vector<Program> programs = {{"vortain", board_test::VortainExe},
                                                {"halbrix", board_test::HalbrixExe},
                                                {"quendo", board_test::QuendoExe}};
  return programs;
}

const Program& ProgramNamed(const std::string& name) {
  for (const Program& program : Programs()) {
    if (name == program.name) return program;
  }
  // An unknown name throws, because there is no program to return a reference to.
  throw std::invalid_argument("no program " + name);
}

std::string Dir1Content() {
  return CrLf({"Banner line of DIR1", EntryLine("ONE.ZIP", 1234, DaysAgo(3), "First file"),
               EntryLine("TWO.ZIP", 56789, DaysAgo(60), "Second file"),
               "                                 | continued description"});
}

std::string Dir2Content() { return CrLf({EntryLine("THREE.ZIP", 4096, DaysAgo(1), "Third")}); }

std::vector<std::string> FaultConfig(const std::vector<std::string>& extra) {
  // "PROCESS 0,1" is conference 0 for vortain (the text is no number) and
  // both conferences for halbrix and quendo.
  std::vector<std::string> lines = {"NAME Test Board",   "TITLE All Files", "OUTPUT ALL.LST",
                                    "OLDDAYS 0",         "PROCESS 0,1",     "CNAMES CNAMES.@@@",
                                    "HDR 1",             "TOTALREPASCII TOTALS.TXT"};
  // Extra lines go after the base keywords, so they appear later in ALL.CFG.
  lines.insert(lines.end(), extra.begin(), extra.end());
  return lines;
}

void WriteFaultBoard(const Board& board, const std::vector<std::string>& extra_config) {
  board.WriteCnames("CNAMES.@@@", {{"MAIN", "DIR.LST", "UPLOADS"}, {"SECOND", "DIR2.LST", ""}});
  board.WriteDirList("DIR.LST", {{"DIR1", "Utilities"}, {"DIR2", "Games"}});
  // DIR2.LST lists DIR1 again, so both conferences share one directory file.
  board.WriteDirList("DIR2.LST", {{"DIR1", "Utilities again"}});
  board.Write("DIR1", Dir1Content());
  board.Write("DIR2", Dir2Content());
  board.Write("UPLOADS", CrLf({EntryLine("NEW.ZIP", 10, DaysAgo(0), "Upload")}));
  board.WriteLines("ALL.CFG", FaultConfig(extra_config));
}

RunResult RunProgram(const Board& board, const Program& program,
                     const std::vector<std::string>& args) {
  // No extra environment is passed, and the timeout is the only thing that stops a hung run.
  return board.Run(program.exe(), args, {}, kRunTimeoutSeconds);
}

std::map<std::string, std::string> Snapshot(const Board& board) {
  std::map<std::string, std::string> files;
  // directory_iterator does not descend into subfolders, so only top-level files are captured.
  for (const auto& entry : std::filesystem::directory_iterator(board.root())) {
    // Subdirectories and other non-regular entries are skipped.
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    files[name] = board.Read(name);
  }
  return files;
}

bool IsOrderlyExit(int exit_code) {
  switch (exit_code) {
    case 0:
    case 99:
    case 2:
    case 3:
    case 4:
    case 5:
    case 100:
    case 101:
    case 103:
      return true;
    // Every other code counts as a run that did not end by itself.
    default:
      return false;
  }
}

}  // namespace faults_test

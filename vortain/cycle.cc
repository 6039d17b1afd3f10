#include "vortain/cycle.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include "common/files/file_layer.h"
#include "common/files/file_replacement.h"
#include "common/run/console.h"
#include "common/run/heap.h"
#include "common/run/run_end.h"
#include "common/run/title_box.h"
#include "common/text/text.h"
#include "vortain/compress.h"
#include "vortain/config.h"
#include "vortain/inserts.h"
#include "vortain/summary.h"
#include "vortain/walk.h"

namespace {

void FatalWith(std::string_view message, std::string_view name) {
  FatalError(std::string(message) + std::string(name));
}

void ShowCycleScreen() {
  ShowTitleBox(kVortain);
  console::GotoXY(1, 8);
  console::WriteLine(CenterText(CreditLine(kVortain), 80));
  console::WriteLine("");
}

// The banner and the top-files bulletin are optional: a file that is not
// there only costs a console line.
void CopyInsert(bool enabled, const ShortString& path, void (*copy)(TextInput&, TextOutput&),
                TextOutput& list, std::string_view missing) {
  if (!enabled) return;
  TextInput insert;
  if (insert.Open(path)) {
    copy(insert, list);
  } else {
    console::WriteLine(missing);
  }
}

void CopyInserts(ListCycle& cycle) {
  const ListSettings& s = cycle.settings;
  CopyInsert(s.banner_on, s.banner_path, CopyBanner, cycle.list,
             "Banner file was not found or it is commented out, skipped.");
  CopyInsert(s.hotfiles_on, s.hotfiles_path, CopyTopFiles, cycle.list,
             "HotFiles file was not found or it is commented out, skipped.");
}

void CreateBulletins(ListCycle& cycle) {
  const ListSettings& s = cycle.settings;
  if (s.report_pcb_on && !cycle.colour_bulletin.Replace(s.report_pcb_path)) {
    FatalError("Unable to write PCB summarizating bulletin");
  }
  if (s.report_ascii_on && !cycle.plain_bulletin.Replace(s.report_ascii_path)) {
    FatalError("Unable to write ASCII summarizating bulletin");
  }
}

// The outputs of a cycle, in the order in which they are put in place.
enum CycleOutput : size_t { kListOutput, kColourBulletinOutput, kPlainBulletinOutput };

void SyncOutputs(ReplacementBatch& outputs) {
  int error = 0;
  if (!outputs.Sync(&error)) RuntimeError(error);
}

// Puts one synced output in place.  A failure ends the run as closing
// that output has always ended it.
void InstallOutput(ReplacementBatch& outputs, size_t which) {
  int error = 0;
  if (outputs.Install(which, &error)) return;
  switch (which) {
    case kListOutput:
      FatalError("Unable to save output master file list");
    case kColourBulletinOutput:
      FatalError("Unable to close PCBoard summarizing bulletin");
    default:
      RuntimeError(DosErrorFromErrno(errno));
  }
}

}  // namespace

void OpenConferenceData(ListCycle& cycle) {
  const ListSettings& s = cycle.settings;
  if (!cycle.cnames.Open(s.cnames_path, ConferenceRecord::kSize)) {
    FatalWith(" Can't open conference file ", s.cnames_path);
  }
  // A conference number beyond the last block is no checked condition: the
  // read fails as any read past the end of a file does.
  if (!cycle.cnames.Read(static_cast<uint16_t>(s.conference), cycle.conference.bytes)) {
    RuntimeError(kDiskReadError);
  }
  // DIR.LST is opened before the list is created, so that a conference whose
  // DIR.LST cannot be read leaves last night's list in place.
  ShortString dir_list_field = cycle.conference.DirListField();
  if (!cycle.dir_list.Open(TrimmedField(dir_list_field), DirListRecord::kSize)) {
    FatalWith(" Can't open Dir List file ", dir_list_field);
  }
  if (!cycle.list.Replace(s.output_path)) FatalWith(" Can't write master file ", s.output_path);
}

bool CloseListFiles(ListCycle& cycle) {
  const ListSettings& s = cycle.settings;
  if (!cycle.cnames.Close()) FatalError(" WARNING! Unable to close CNAMES.@@@!");
  if (!cycle.config.Close()) FatalError("Unable to close configuration file");
  // The list and the bulletins are written out in the order in which they
  // were once closed one by one, forced to disk together, and then put in
  // place in that order.
  ReplacementBatch outputs;
  try {
    outputs.Add(cycle.list.Finish());
    if (!cycle.work_rows.Close()) FatalError("Unable to close temporary file");
    if (!EraseFile(kListWorkFile, nullptr)) FatalError("Unable to erase temporary file");
    outputs.Add(cycle.colour_bulletin.Finish());
    cycle.dir_list.Close();
    outputs.Add(cycle.plain_bulletin.Finish());
  } catch (const RunEnd&) {
    // The outputs finished before the failure are put in place, as they
    // were when each was closed in turn.
    SyncOutputs(outputs);
    for (size_t which = 0; which < outputs.size(); ++which) InstallOutput(outputs, which);
    throw;
  }
  SyncOutputs(outputs);
  InstallOutput(outputs, kListOutput);
  InstallOutput(outputs, kColourBulletinOutput);
  bool packed = CompressList(s);
  InstallOutput(outputs, kPlainBulletinOutput);
  return packed;
}

bool RunListCycle(const char* config_path, ListSettings& settings) {
  ListCycle cycle(settings);
  if (!cycle.work.Create(kListWorkFile)) FatalError("Can't rewrite temporary file");
  ShowCycleScreen();
  if (!cycle.config.Open(config_path)) FatalWith(" Can't open configuration file ", config_path);
  // The settings are checked before any file they name is opened, so an
  // incomplete configuration never replaces an existing list.
  ParseListConfig(cycle.config, settings);
  CheckListSettings(settings);
  cycle.board_lock.Acquire(kVortain.display_name, HostPath(settings.cnames_path));
  OpenConferenceData(cycle);
  cycle.totals = ListTotals();
  ShowAvailableHeap();
  CopyInserts(cycle);
  cycle.list.WriteLine(CenterText(settings.list_title, 79));
  WalkDirectories(cycle);
  ListPublicUploads(cycle);
  CreateBulletins(cycle);
  WriteSummaries(cycle);
  return CloseListFiles(cycle);
}

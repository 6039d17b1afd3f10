#include "halbrix/batch.h"

#include <string>
#include <utility>

#include "common/files/file_replacement.h"
#include "common/files/text_output.h"
#include "common/run/console.h"
#include "common/run/run_end.h"
#include "common/text/text.h"
#include "halbrix/headings.h"
#include "halbrix/names.h"

namespace {

// Directory files in flight at once: each holds its old file open and a
// read buffer until it is put in place.
constexpr int kBatchSize = 64;

ShortString KeptChangingNotice(const ShortString& naming) {
  return "Skipped " + naming + ", it kept changing while it was read";
}

// Writes the heading of a directory file just put in place, as a new
// version that is synced and installed with the others of the batch.
FileReplacement WriteHeadingFile(const DirectoryRewrite& rewrite, const ShortString& description,
                                 uint32_t number, const HeadingSettings& settings) {
  HeadingFacts facts;
  facts.board_name = settings.board_name;
  facts.description = description;
  facts.bytes = rewrite.totals.bytes;
  facts.entries = rewrite.totals.entries;
  facts.number = static_cast<int32_t>(number);
  TextOutput heading;
  int error = 0;
  if (!heading.Replace(HeadingFileName(rewrite.path), &error)) RuntimeError(error);
  WriteDirectoryHeading(heading, facts, settings.header_style);
  return heading.Finish();
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
  for (const std::string& f : folders) {
    if (f == folder) return;
  }
  folders.push_back(folder);
}

// Syncs and installs the headings, then syncs every folder touched.
void InstallHeadings(ReplacementBatch& headings, std::vector<std::string>& folders) {
  int error = 0;
  if (!headings.Sync(&error)) RuntimeError(error);
  for (size_t i = 0; i < headings.size(); ++i) {
    if (!headings.Install(i, &error)) FatalError("Unable to close Header File");
    AddFolder(folders, headings.at(i).folder());
  }
  headings.Clear();
  for (const std::string& folder : folders) {
    if (!SyncFolder(folder, &error)) RuntimeError(error);
  }
  folders.clear();
}

}  // namespace

void HeadingBatch::AddDirectory(const ShortString& path, const ShortString& naming,
                                const ShortString& description, uint32_t number,
                                DirectoryKind kind) {
  auto rewrite = std::make_unique<DirectoryRewrite>(path, naming, kind);
  if (!CopyDirectoryFile(*rewrite, settings_)) {
    AddNotice(KeptChangingNotice(naming));
    return;
  }
  // The disk writes it while the next ones are copied.
  rewrite->copy.StartWriteback(0, 0);
  items_.push_back({std::move(rewrite), description, number});
  if (++directories_ == kBatchSize) Finish();
}

void HeadingBatch::AddNotice(const ShortString& text) { items_.push_back({nullptr, text, 0}); }

void HeadingBatch::Finish() {
  std::vector<Item> items = std::move(items_);
  items_.clear();
  directories_ = 0;
  std::vector<FileReplacement*> copies;
  for (Item& item : items) {
    if (item.rewrite) copies.push_back(&item.rewrite->copy);
  }
  ReplacementBatch headings;
  std::vector<std::string> folders;
  try {
    int error = 0;
    if (!FileReplacement::SyncAll(copies, &error)) RuntimeError(error);
    for (Item& item : items) {
      if (!item.rewrite) {
        console::WriteLine(item.text);
        continue;
      }
      DirectoryRewrite& rewrite = *item.rewrite;
      if (!InstallDirectoryFile(rewrite, settings_)) {
        console::WriteLine(KeptChangingNotice(rewrite.naming));
        continue;
      }
      AddFolder(folders, rewrite.copy.folder());
      if (rewrite.kind == DirectoryKind::kListed) {
        console::WriteLine(PadLeft(LongToStr(item.number), 5) + " - " + item.text);
      }
      headings.Add(WriteHeadingFile(rewrite, item.text, item.number, settings_));
      item.rewrite.reset();  // the old file and its buffer are done with
    }
  } catch (const RunEnd&) {
    // What was put in place keeps its heading, as it would have had.
    InstallHeadings(headings, folders);
    throw;
  }
  InstallHeadings(headings, folders);
}

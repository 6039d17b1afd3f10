/*
 * Keeps the names of the pages that --out writes into a folder stable across runs. It uses a
 * record file in the folder that pairs each page name with a key from its input's resolved path.
 * Plan reads the record and gives a file whose key is recorded its old name. It names the other
 * files with OutputNames and rewrites the record with the old and new entries before any page is
 * written. Finish keeps the pages flagged in written_ and erases recorded pages of this extension
 * that were not written. It keeps entries of other extensions and pages that could not be erased,
 * then rewrites the record.
 */
#include "pcbview/page_folder.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/files/file_layer.h"
#include "common/files/text_input.h"
#include "common/files/text_output.h"
#include "common/run/run_end.h"
#include "pcbview/input_files.h"
#include "pcbview/output_names.h"

namespace {

// Sixteen hex digits, the width of a 64-bit hash.
constexpr size_t kKeyLength = 16;

// The key of a file: FNV-1a of its resolved host path, in hexadecimal.
std::string FileKey(const std::string& name) {
  // Standard input always gets the hash of "-". Any other name is resolved with weakly_canonical,
  // falling back to its plain host path on error, so two spellings of one file normally share a
  // key. The hash is 64-bit FNV-1a with its standard offset basis and prime, printed as 16
  // zero-padded lower-case hex digits.
  std::string path = std::string(kStandardInput);
  if (name != kStandardInput) {
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(HostPath(name), error);
    path = error ? HostPath(name) : resolved.string();
  }
  uint64_t hash = 14695981039346656037u;
  for (char c : path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  char text[kKeyLength + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// Accepts only the form FileKey writes: exactly 16 lower-case hex digits.
bool IsKey(std::string_view key) {
  if (key.size() != kKeyLength) return false;
  for (char c : key) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// A name that pcbview could have given a page: the record is read back
// from a folder that others may write, and only such a name is removed.
bool IsPageName(std::string_view name) {
  // A leading "." is refused, so neither a hidden file nor ".." is accepted, and the extension
  // test limits removal to pages and pictures.
  if (name.empty() || name[0] == '.') return false;
  for (char c : name) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                      (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!safe) return false;
  }
  return name.ends_with(".html") || name.ends_with(".png");
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

PageFolder::PageFolder(std::string folder, std::string extension, std::string reserved)
    : folder_(std::move(folder)), extension_(std::move(extension)),
      reserved_(std::move(reserved)) {}

// Adds a slash only when the folder does not already end in one. The folder must not be empty,
// since its last character is read.
std::string PageFolder::InFolder(const std::string& folder, const std::string& name) {
  return folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

std::string PageFolder::PagePath(size_t index) const {
  return InFolder(folder_, planned_[index].first);
}

// Record lines without a space are skipped. So are lines with a name pcbview could not have given,
// lines naming the reserved page in any letter case, and lines whose key is malformed, so the
// record can never claim the index page.
bool PageFolder::Plan(const std::vector<std::string>& files, std::string* error) {
  TextInput record;
  if (record.Open(InFolder(folder_, std::string(kRecordName)))) {
    ShortString line;
    while (!record.AtEndOfText()) {
      record.ReadTextLine(line);
      std::string_view text = line.view();
      const size_t blank = text.find(' ');
      if (blank == std::string_view::npos) continue;
      std::string_view name = text.substr(0, blank), key = text.substr(blank + 1);
      if (IsPageName(name) && Lower(std::string(name)) != Lower(reserved_) && IsKey(key)) {
        recorded_.emplace_back(name, key);
      }
    }
  }

  // A file the record knows keeps its page; the others are named after
  // them, in the order given.
  std::set<std::string> taken;  // lower case, as the names are case-blind
  // planned_ and written_ get one slot per file, in command-line order.
  planned_.assign(files.size(), Entry());
  written_.assign(files.size(), false);
  for (size_t i = 0; i < files.size(); ++i) {
    planned_[i].second = FileKey(files[i]);
    // A recorded name is reused only if its key matches, it has this folder's extension, and no
    // earlier file has claimed it. Two arguments naming the same file therefore get different
    // pages.
    for (const Entry& entry : recorded_) {
      if (entry.second == planned_[i].second && entry.first.ends_with(extension_) &&
          taken.insert(Lower(entry.first)).second) {
        planned_[i].first = entry.first;
        break;
      }
    }
  }
  // Every reused name is reserved before any new name is chosen, so a new page never takes a name
  // that another file keeps.
  OutputNames names(reserved_);
  for (const std::string& name : taken) names.Reserve(name);
  for (size_t i = 0; i < files.size(); ++i) {
    if (!planned_[i].first.empty()) continue;
    // Standard input is named like a file called stdin, which gives "stdin.html" or "stdin.png".
    planned_[i].first = names.For(files[i] == kStandardInput ? "stdin" : files[i], extension_);
  }

  // The record is rewritten with the old entries plus the plan before any page exists, so a run
  // stopped part-way leaves a record naming every page it could have written.
  std::vector<Entry> all = recorded_;
  for (const Entry& entry : planned_) all.push_back(entry);
  return WriteRecord(all, error);
}

bool PageFolder::Finish(std::string* error) {
  std::set<std::string> written;
  std::vector<Entry> kept;
  for (size_t i = 0; i < planned_.size(); ++i) {
    // A page name is kept only once, even if several files were written to it.
    if (written_[i] && written.insert(Lower(planned_[i].first)).second) kept.push_back(planned_[i]);
  }
  for (const Entry& entry : recorded_) {
    if (!entry.first.ends_with(extension_)) {
      kept.push_back(entry);  // another kind's
      continue;
    }
    // A page written in this run is current and is never erased.
    if (written.count(Lower(entry.first)) != 0) continue;
    int dos_error = 0;
    const std::string path = InFolder(folder_, entry.first);
    // A page that is already gone counts as erased; one that could not be erased for another
    // reason stays in the record for a later run.
    if (!EraseFile(path, &dos_error) && dos_error != kFileNotFound) kept.push_back(entry);
  }
  return WriteRecord(kept, error);
}

// Replaces the record with one "NAME KEY" line per distinct entry, in the given order, dropping
// exact duplicates. A failed replace gives the DOS error's text, a failed close gives the errno's,
// and a RunEnd thrown while writing gives its cause's.
bool PageFolder::WriteRecord(const std::vector<Entry>& entries, std::string* error) const {
  const std::string path = InFolder(folder_, std::string(kRecordName));
  try {
    TextOutput out;
    int dos_error = 0;
    if (!out.Replace(path, &dos_error)) {
      *error = DosErrorText(dos_error);
      return false;
    }
    std::set<Entry> seen;
    for (const Entry& entry : entries) {
      if (seen.insert(entry).second) out.WriteLine(entry.first + " " + entry.second);
    }
    if (!out.Close()) {
      *error = WriteErrorText(errno);
      return false;
    }
    return true;
  } catch (const RunEnd& end) {
    *error = WriteErrorText(end.cause);
    return false;
  }
}

// The folder that --out fills: a page (or picture) per file, named after
// the file, and a record of what pcbview wrote there.
//
// A page's name is the file's own name made safe (output_names.h).  It is
// stable from run to run: the record (kRecordName in the folder) keeps the
// page of every file by a key of the file's resolved host path, so a file
// keeps its page whatever else the command line holds, and only a file new
// to the folder takes a new name.  The key is a hash: the record shows no
// host path to the web.
//
// At the end of a run the pages of the record that this run did not write
// are removed, so the folder holds the pages of this run's files.  Nothing
// that the record does not name is ever removed.  Pages and pictures are
// recorded apart: a --png run leaves the pages of a --html run alone.
#ifndef PCBVIEW_PAGE_FOLDER_H_
#define PCBVIEW_PAGE_FOLDER_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr std::string_view kRecordName = ".pcbview-pages";

class PageFolder {
 public:
  // |folder| as the command line gave it (a host or DOS path); |extension|
  // ".html" or ".png"; |reserved| is never a page's name (index.html).
  PageFolder(std::string folder, std::string extension, std::string reserved = "");

  // Reads the record and gives each of |files| (as the command line names
  // them, "-" for standard input) its page name; writes the record with
  // the new names added, so that a run that ends early leaves none of its
  // pages unrecorded.  False and the reason when the record cannot be
  // written.
  bool Plan(const std::vector<std::string>& files, std::string* error);
  // The host or DOS path of the page of the |index|th file.
  std::string PagePath(size_t index) const;
  const std::string& PageName(size_t index) const { return planned_[index].first; }
  // The page of the |index|th file is written.
  void Written(size_t index) { written_[index] = true; }
  // Removes the recorded pages that this run did not write and writes the
  // record of the rest.  False and the reason when the record cannot be
  // written; a page that cannot be removed stays in the record.
  bool Finish(std::string* error);

  // The path of |name| in |folder|.
  static std::string InFolder(const std::string& folder, const std::string& name);

 private:
  using Entry = std::pair<std::string, std::string>;  // page name, key
  bool WriteRecord(const std::vector<Entry>& entries, std::string* error) const;

  std::string folder_;
  std::string extension_;
  std::string reserved_;
  std::vector<Entry> recorded_;  // the record as read, of every kind
  std::vector<Entry> planned_;   // one per file of the command line
  std::vector<bool> written_;
};

#endif  // PCBVIEW_PAGE_FOLDER_H_

/*
 * Expands each named file into a group. Standard input stays as named. With --versions, a name
 * becomes every version found. Otherwise the caller's settings may pick one version, which is
 * named on standard error.
 */
#include "pcbview/file_list.h"

#include "pcbview/input_files.h"

FileList ListFiles(const Options& options) {
  FileList list;
  for (const std::string& given : options.files) {
    std::vector<std::string> names{given};
    if (given != kStandardInput) {
      if (options.versions) {
        if (std::vector<std::string> found = FindVersions(given); !found.empty()) {
          names = std::move(found);
        }
      } else if (PicksVersion(options.caller)) {
        if (std::string picked = PickVersion(given, options.caller); !picked.empty()) {
          Complain(given, "showing " + picked);
          names = {picked};
        }
      }
    }
    // The group's first index is where its names start in files, so the groups cover files in
    // order.
    list.groups.push_back(FileGroup{given, list.files.size(), names.size()});
    for (std::string& name : names) list.files.push_back(std::move(name));
  }
  return list;
}

// The directory files of a conference, rewritten in batches.
//
// Forcing a file to disk costs a journal commit, and a board has hundreds
// of directory files.  So the new versions of a batch are all written
// first and synced together; then, in the walk's order, each is put in
// place, its progress line shown and its heading written; then the
// headings are synced together, put in place, and each folder is synced
// once.  Every directory file is whole, old or new, at every moment.
//
// A run that ends early (a fatal or runtime error) still finishes the
// directories queued before the failing one, as a run that handled one
// directory at a time would have.
#ifndef HALBRIX_BATCH_H_
#define HALBRIX_BATCH_H_

#include <cstdint>
#include <memory>
#include <vector>

#include "common/text/short_string.h"
#include "halbrix/config.h"
#include "halbrix/rewrite.h"

class HeadingBatch {
 public:
  explicit HeadingBatch(const HeadingSettings& settings) : settings_(settings) {}
  HeadingBatch(const HeadingBatch&) = delete;
  HeadingBatch& operator=(const HeadingBatch&) = delete;

  // Writes the new version of the directory file at |path| (DOS text,
  // |naming| in messages) and queues it with the heading it is to get.
  void AddDirectory(const ShortString& path, const ShortString& naming,
                    const ShortString& description, uint32_t number, DirectoryKind kind);
  // A console line that comes out in its turn among the directories' lines.
  void AddNotice(const ShortString& text);
  // Puts every queued directory file and its heading in place.  Called
  // too when the run ends early: a failure here is then the one reported,
  // as it came first in the walk's order.
  void Finish();

 private:
  struct Item {
    std::unique_ptr<DirectoryRewrite> rewrite;  // null for a notice
    ShortString text;  // the notice, or the directory's description
    uint32_t number = 0;
  };

  const HeadingSettings& settings_;
  std::vector<Item> items_;
  int directories_ = 0;
};

#endif  // HALBRIX_BATCH_H_

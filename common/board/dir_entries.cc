/*
 * Groups the lines from a DirFileReader into items. A line that IsEntryLine rejects becomes a
 * one-line item: an include when it starts with "%", otherwise a heading. An entry line takes in
 * every following line that GoesOnWithEntry accepts. To find where an entry ends, the reader must
 * read one line past it; that line waits in pending_ and starts the next call. DirItem copies each
 * line's kept bytes end to end into text_ and records their offsets in lines_; Start resets both
 * and keeps their room.
 */
#include "common/board/dir_entries.h"

#include "common/board/dir_columns.h"
#include "common/board/line_tests.h"

namespace {

// The uploader test comes first, so a line that has "|" in column 32 and also holds an uploader
// marker counts as an uploader line.
ItemLineKind KindOf(std::string_view line) {
  if (IsUploaderLine(line)) return ItemLineKind::kUploader;
  if (IsContinuationBar(line)) return ItemLineKind::kContinuation;
  return ItemLineKind::kIndented;
}

}  // namespace

std::string_view DirItem::IncludePath() const {
  std::string_view path = text();
  if (kind_ != DirItemKind::kInclude) return std::string_view();
  // Next gives kInclude only to a line starting with "%", so there is always a byte to drop.
  path.remove_prefix(1);  // the "%"
  while (!path.empty() && static_cast<unsigned char>(path.front()) <= ' ') path.remove_prefix(1);
  while (!path.empty() && static_cast<unsigned char>(path.back()) <= ' ') path.remove_suffix(1);
  return path;
}

std::string_view DirItem::Name() const { return EntryName(text()); }

int64_t DirItem::Size() const { return EntryBytes(text()); }

std::string_view DirItem::Date() const { return DirDate(text()); }

bool DirItem::Deleted() const { return IsDeletedEntry(text()); }

std::string_view DirItem::Description() const {
  const std::string_view line = text();
  // Index 33 is column 34; a line of 33 bytes or fewer has no description and gives an empty view.
  constexpr size_t kAt = dir_columns::kDescription - 1;
  return line.size() <= kAt ? std::string_view() : line.substr(kAt);
}

void DirItem::Start(DirItemKind kind, uint64_t line) {
  kind_ = kind;
  line_ = line;
  more_lines_ = 0;
  text_.clear();
  lines_.clear();
}

void DirItem::Add(const DirLine& line, ItemLineKind kind) {
  // Past kMaxLines, lines are only counted: an entry line followed by 1002 lines keeps 1000, and
  // more_lines() is 3.
  if (lines_.size() == kMaxLines) {
    ++more_lines_;
    return;
  }
  // The offset is taken before the append. Views are built from it on demand, so growing text_
  // leaves earlier lines valid. A line is cut when the reader counted more bytes than it kept.
  lines_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint16_t>(line.text.size()),
                    kind, line.length > line.text.size()});
  text_.append(line.text);
}

DirEntryReader::DirEntryReader(size_t buffer_size) : lines_(buffer_size) {}

bool DirEntryReader::Open(std::string_view dos_path, int* dos_error) {
  has_pending_ = false;
  line_number_ = 0;
  return lines_.Open(dos_path, dos_error);
}

bool DirEntryReader::Next(DirItem& item) {
  if (!has_pending_) {
    if (!lines_.Next(pending_)) return false;
    ++line_number_;
  }
  // pending_.text still points into the reader's buffer; Add copies it before the next lines_.Next
  // can overwrite it.
  has_pending_ = false;
  const std::string_view text = pending_.text;
  if (!IsEntryLine(text)) {
    const bool include = !text.empty() && text.front() == '%';
    item.Start(include ? DirItemKind::kInclude : DirItemKind::kHeading, line_number_);
    item.Add(pending_, ItemLineKind::kFirst);
    return true;
  }
  item.Start(DirItemKind::kEntry, line_number_);
  item.Add(pending_, ItemLineKind::kFirst);
  while (lines_.Next(pending_)) {
    ++line_number_;
    if (!GoesOnWithEntry(pending_.text)) {
      // line_number_ already counts this line, so the next item starts with the right number.
      has_pending_ = true;
      break;
    }
    item.Add(pending_, KindOf(pending_.text));
  }
  return true;
}

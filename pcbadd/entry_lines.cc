#include "pcbadd/entry_lines.h"

#include "common/board/dir_columns.h"
#include "common/text/short_string.h"
#include "common/text/text.h"
#include "pcbadd/screen_codes.h"

namespace {

using namespace dir_columns;

constexpr int kWidth = kLastColumn - kDescription + 1;
// The bytes a line may hold after column 33: the suite reads 255 bytes of
// a line, and kept colour codes take bytes but no columns.
constexpr size_t kMaxTextBytes = ShortString::kMaxLength - (kDescription - 1);

// Cuts the lines of a cleaned description into pieces that fit the
// description columns.
class Wrapper {
 public:
  explicit Wrapper(std::vector<std::string>* pieces) : pieces_(*pieces) {}

  void Line(std::string_view text) {
    if (text.empty()) {
      pieces_.emplace_back();
      return;
    }
    first_piece_ = true;
    for (size_t i = 0; i < text.size();) {
      const bool code = StartsWithColourCode(text.substr(i));
      const std::string_view unit = text.substr(i, code ? kColourCodeLength : 1);
      i += unit.size();
      Put(unit, code);
    }
    if (has_text_) Flush();
    Reset();
  }

 private:
  void Put(std::string_view unit, bool code) {
    const int unit_width = code ? 0 : 1;
    const bool blank = unit[0] == ' ';
    if (width_ + unit_width > kWidth || piece_.size() + unit.size() > kMaxTextBytes) {
      if (code) return;  // no room for it in the bytes of the line
      if (blank) {
        if (has_text_) Flush();
        return;
      }
      MakeRoom();
    }
    if (blank && piece_.empty() && !first_piece_) return;
    if (blank && has_text_ && piece_.back() != ' ') gap_ = piece_.size();
    piece_.append(unit);
    width_ += unit_width;
    has_text_ = has_text_ || !blank;
  }

  // The piece is full and a glyph comes: the piece ends at its last gap
  // and its last word moves on with the glyph; a word that fills the whole
  // piece is cut; blanks that indent the line go.
  void MakeRoom() {
    if (gap_ == std::string::npos) {
      if (has_text_) {
        Flush();
      } else {
        Reset();
      }
      return;
    }
    size_t word = gap_;
    while (word < piece_.size() && piece_[word] == ' ') ++word;
    const std::string carried = piece_.substr(word);
    piece_.resize(gap_);
    Flush();
    piece_ = carried;
    width_ = static_cast<int>(ScreenColumns(carried));
    has_text_ = !carried.empty();
  }

  void Flush() {
    size_t end = piece_.size();
    while (end > 0 && piece_[end - 1] == ' ') --end;
    pieces_.emplace_back(piece_, 0, end);
    Reset();
    first_piece_ = false;
  }

  void Reset() {
    piece_.clear();
    width_ = 0;
    has_text_ = false;
    gap_ = std::string::npos;
  }

  std::vector<std::string>& pieces_;
  std::string piece_;
  int width_ = 0;
  bool has_text_ = false;
  bool first_piece_ = true;
  size_t gap_ = std::string::npos;  // where the last gap after text starts
};

}  // namespace

EntryText EntryLines(std::string_view name, uint64_t size, std::string_view date,
                     std::string_view description, const EntryOptions& options) {
  std::vector<std::string> pieces;
  Wrapper wrapper(&pieces);
  for (size_t start = 0; start <= description.size();) {
    size_t end = description.find('\n', start);
    if (end == std::string_view::npos) end = description.size();
    wrapper.Line(description.substr(start, end - start));
    start = end + 1;
  }

  EntryText entry;
  entry.wrapped_lines = static_cast<int>(pieces.size());
  size_t count = pieces.size();
  if (options.max_lines >= 1 && count > static_cast<size_t>(options.max_lines)) {
    count = static_cast<size_t>(options.max_lines);
  }
  // A cut description does not end in a blank line.
  while (count > 1 && pieces[count - 1].empty()) --count;

  const ShortString size_text = LongToStr(static_cast<int64_t>(size));
  std::string first(PadRight(name, kNameWidth).view());
  first.append(PadLeft(size_text, kSizeLast - kSizeFirst + 1).view());
  first.append(static_cast<size_t>(kDate - kSizeLast - 1), ' ');
  first.append(PadRight(date, kDateWidth).view());
  first.append(static_cast<size_t>(kDescription - kDate - kDateWidth), ' ');
  first.append(pieces[0]);
  entry.lines.push_back(std::move(first));
  for (size_t i = 1; i < count; ++i) {
    std::string line(static_cast<size_t>(kContinuationBar - 1), ' ');
    line.push_back('|');
    if (!pieces[i].empty()) line.append(" ").append(pieces[i]);
    entry.lines.push_back(std::move(line));
  }
  return entry;
}

// The PNG output: the screen drawn in the VGA font.  The interpreter's
// cells (every code and macro already applied) are handed to libansilove as
// a binary screen, character and attribute byte per cell, 80 to a row;
// libansilove draws them.  A page break is a grey rule across the picture.
//
// A very long file is cut: the picture holds its first rows only, and
// TotalRows tells how many there were.
#ifndef PCBVIEW_PICTURE_H_
#define PCBVIEW_PICTURE_H_

#include <string>
#include <vector>

#include "pcbview/renderer.h"

class PictureRenderer : public Renderer {
 public:
  static constexpr int kDefaultRows = 500;
  static constexpr int kMaxRows = 2000;  // 32,000 pixels high

  explicit PictureRenderer(int max_rows) : max_rows_(max_rows) {}

  void BeginFile(std::string_view) override;
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  void OnPageBreak(display::PageBreak kind) override;

  int TotalRows() const { return total_rows_; }
  int DrawnRows() const { return static_cast<int>(screen_.size() / kRowBytes); }
  // The PNG of the rows kept, in |png|; false and libansilove's reason in
  // |error| when it cannot be drawn.
  bool Draw(std::string* png, std::string* error) const;

 private:
  static constexpr size_t kRowBytes = 2 * display::kColumns;
  void AddRow(const display::Cell* cells, int count);

  int max_rows_;
  int total_rows_ = 0;
  std::vector<char> screen_;
};

#endif  // PCBVIEW_PICTURE_H_

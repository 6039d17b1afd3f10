// The HTML output: one self-contained page (inline CSS, no script, no
// outside resource) with each file as an 80-column monospace grid in the
// VGA palette.  The glyphs are text, so they can be selected and searched;
// every byte of a file is escaped, so a bulletin holding "<script>" shows
// it.  Blink is a CSS animation; a page break is a rule across the grid.
// The versions of one display file (BRDM, BRDMG ...) can stand side by
// side, each in its own grid.
#ifndef PCBVIEW_HTML_PAGE_H_
#define PCBVIEW_HTML_PAGE_H_

#include <array>
#include <string>
#include <string_view>

#include "common/files/output_file.h"
#include "pcbview/renderer.h"
#include "pcbview/row_buffer.h"

// The index page that --html --out writes beside its pages (index_page.h),
// which each page links back to, and its title.
constexpr const char* kIndexPage = "index.html";
constexpr const char* kIndexTitle = "Display files";

// |text| with the characters that mean something in HTML escaped, and
// control bytes shown as "?", for names in a page.
std::string EscapeHtml(std::string_view text);

// The head of a page with the suite's style sheet and |title|, up to and
// including the opening body tag; and its end.
void WritePageStart(OutputFile& out, std::string_view title);
void WritePageEnd(OutputFile& out);

class HtmlRenderer : public Renderer {
 public:
  // Writes the head of the page; with |link_index|, a page of --out, a
  // link back to the index page beside it.
  HtmlRenderer(OutputFile& out, std::string_view title, bool link_index);

  void BeginFile(std::string_view name) override;
  void EndFile() override;
  void OnRow(const display::Row& row) override;
  void OnPageBreak(display::PageBreak kind) override;
  // The files between these two stand side by side, as far as the window
  // is wide.
  void BeginGroup();
  void EndGroup();
  // Writes the end of the page.
  void Finish();

 private:
  void OpenScreen();

  OutputFile& out_;
  GlyphTable glyphs_;  // escaped
  RowBuffer line_;
};

#endif  // PCBVIEW_HTML_PAGE_H_

// The text output: the glyphs as UTF-8 with every code removed, one line
// per screen row (ended by LF), for grep, mail or a plain page.  A page
// break is a form feed on a line of its own.  With several files, each
// begins with its heading line (FileHeading), and a blank line comes
// between one file and the next heading.
#ifndef PCBVIEW_PLAIN_TEXT_H_
#define PCBVIEW_PLAIN_TEXT_H_

#include "common/files/output_file.h"
#include "pcbview/renderer.h"
#include "pcbview/row_buffer.h"

class TextRenderer : public Renderer {
 public:
  // |name_files|: begin each file with its heading.
  TextRenderer(OutputFile& out, bool name_files)
      : out_(out), name_files_(name_files), glyphs_(MakeGlyphTable(false)) {}

  void BeginFile(std::string_view name) override;
  void EndFile() override {}
  void OnRow(const display::Row& row) override;
  void OnPageBreak(display::PageBreak kind) override;

 private:
  OutputFile& out_;
  bool name_files_;
  bool first_file_ = true;
  GlyphTable glyphs_;
  RowBuffer line_;
};

#endif  // PCBVIEW_PLAIN_TEXT_H_

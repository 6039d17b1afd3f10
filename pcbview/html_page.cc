/*
 * Writes the HTML output. The page head holds an inline style sheet and the VGA colour classes,
 * and each file follows as a section holding a pre grid of coloured spans. The constructor writes
 * the head and the optional index link. BeginFile opens a section and a grid, OnRow writes one
 * line of spans, and OnPageBreak closes the grid, draws a rule and opens a new one. EndFile closes
 * the grid and section, and Finish closes the page. BeginGroup and EndGroup wrap sections in a
 * flex box so that versions stand side by side.
 */
#include "pcbview/html_page.h"

#include <cstdio>

#include "common/display/vga_palette.h"

namespace {

// Indexed by a colour number from 0 to 15 to name the foreground classes .f0 to .fF, so each class
// name is one character after the f.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A cell is a fixed box, 1ch wide and 19 pixels high: coloured rows meet
// without a gap, and the box-drawing glyphs of the usual monospace fonts
// (about 18.6 pixels from top to bottom at 16 pixels) join.
constexpr std::string_view kStyle =
    "body{margin:0;padding:16px;background:#000;color:#AAAAAA;"
    "font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",monospace}\n"
    "h2{font-size:14px;font-weight:normal;margin:0 0 8px}\n"
    "section{margin:0 0 24px}\n"
    ".versions{display:flex;flex-wrap:wrap;align-items:flex-start;gap:0 32px}\n"
    "nav{font-size:14px;margin:0 0 12px}\n"
    "a{color:#55FFFF}\n"
    ".screen{margin:0;width:80ch;font-size:16px;line-height:19px;background:#000;"
    "white-space:pre;overflow:hidden}\n"
    ".screen span{display:inline-block;height:19px;vertical-align:top}\n"
    ".k{animation:blink 1.07s step-end infinite}\n"
    "@keyframes blink{50%{color:transparent}}\n"
    "@media (prefers-reduced-motion:reduce){.k{animation:none}}\n"
    ".break{width:80ch;border-top:1px dashed #555555;color:#555555;"
    "font-size:12px;margin:4px 0}\n";

// Writes one foreground class for each of the 16 palette entries and background classes only for
// entries 0 to 7. For example, colour 12 gives ".fC{color:#RRGGBB}" with the palette's red, green
// and blue as two hex digits each. The 64-byte buffer holds the longest rule with room to spare.
void WriteColourClasses(OutputFile& out) {
  char rule[64];
  for (int c = 0; c < 16; ++c) {
    const vga::Rgb& rgb = vga::kPalette[c];
    std::snprintf(rule, sizeof rule, ".f%c{color:#%02X%02X%02X}\n", kHexDigits[c], rgb.red,
                  rgb.green, rgb.blue);
    out.WriteBytes(rule);
  }
  for (int c = 0; c < 8; ++c) {
    const vga::Rgb& rgb = vga::kPalette[c];
    std::snprintf(rule, sizeof rule, ".b%d{background:#%02X%02X%02X}\n", c, rgb.red, rgb.green,
                  rgb.blue);
    out.WriteBytes(rule);
  }
}

}  // namespace

// Replaces the five characters that can start markup or end an attribute value with entities, and
// replaces each byte below 0x20 and DEL with "?". As a result, a name can neither break the markup
// nor carry a line end into it. Bytes of 0x80 and above, such as those in UTF-8 sequences, pass
// through unchanged.
std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default:
        escaped += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
  }
  return escaped;
}

// The title is escaped before it enters the head. The colour classes follow the fixed style sheet
// inside the same style element, which is the only inline style the policy line allows.
void WritePageStart(OutputFile& out, std::string_view title) {
  out.WriteBytes(
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      // Nothing but the inline style may load or run, whatever a file holds.
      "<meta http-equiv=\"Content-Security-Policy\" "
      "content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
      "<meta name=\"generator\" content=\"pcbview " PCBVIEW_VERSION "\">\n<title>");
  out.WriteBytes(EscapeHtml(title));
  out.WriteBytes("</title>\n<style>\n");
  out.WriteBytes(kStyle);
  WriteColourClasses(out);
  out.WriteBytes("</style>\n</head>\n<body>\n");
}

void WritePageEnd(OutputFile& out) { out.WriteBytes("</body>\n</html>\n"); }

// The glyph table is built once with the true flag, which the header marks as escaped, so OnRow
// can append table entries without escaping each cell. The index link's target and text are
// constants and are written as they are.
HtmlRenderer::HtmlRenderer(OutputFile& out, std::string_view title, bool link_index)
    : out_(out), glyphs_(MakeGlyphTable(true)) {
  WritePageStart(out_, title);
  if (link_index) {
    out_.WriteBytes("<nav><a href=\"" + std::string(kIndexPage) + "\">" +
                    std::string(kIndexTitle) + "</a></nav>\n");
  }
}

void HtmlRenderer::BeginFile(std::string_view name) {
  out_.WriteBytes("<section>\n<h2>");
  out_.WriteBytes(EscapeHtml(name));
  out_.WriteBytes("</h2>\n");
  OpenScreen();
}

void HtmlRenderer::EndFile() { out_.WriteBytes("</pre>\n</section>\n"); }

void HtmlRenderer::BeginGroup() { out_.WriteBytes("<div class=\"versions\">\n"); }

void HtmlRenderer::EndGroup() { out_.WriteBytes("</div>\n"); }

// Groups the painted cells into runs of equal attribute. Each run opens one span with its
// foreground class, background class and, when blinking, the k class, then appends glyphs until
// the attribute changes or paint_width is reached. For example, three cells with attributes P, P,
// Q give two spans, the first holding two glyphs. Cells past paint_width are never written, and a
// row with paint_width 0 yields only its line end.
void HtmlRenderer::OnRow(const display::Row& row) {
  line_.Clear();
  int c = 0;
  while (c < row.paint_width) {
    const display::Cell& first = row.cells[c];
    line_.Append("<span class=\"f");
    line_.Push(kHexDigits[first.foreground()]);
    line_.Append(" b");
    line_.Push(static_cast<char>('0' + first.background()));
    if (first.blink()) line_.Append(" k");
    line_.Append("\">");
    // The do-while always takes the run's first cell, so every span holds at least one glyph.
    do {
      line_.Append(glyphs_[row.cells[c].glyph]);
      ++c;
    } while (c < row.paint_width && row.cells[c].attribute == first.attribute);
    line_.Append("</span>");
  }
  // The line end sits outside the spans; inside the pre it moves to the next row of the grid.
  line_.Push('\n');
  // The whole row is written with one call from the reused buffer.
  out_.WriteBytes(line_.View());
}

// The grid is closed before the rule because a div may not sit inside a pre. A new grid is opened
// after the rule so that the file's following rows continue below it. A clear-screen break and any
// other kind get different labels.
void HtmlRenderer::OnPageBreak(display::PageBreak kind) {
  out_.WriteBytes(kind == display::PageBreak::kClearScreen
                      ? "</pre>\n<div class=\"break\">screen cleared</div>\n"
                      : "</pre>\n<div class=\"break\">more</div>\n");
  OpenScreen();
}

void HtmlRenderer::OpenScreen() {
  // A parser drops the line end right after <pre>: this one, so that an
  // empty first row is kept.
  out_.WriteBytes("<pre class=\"screen\">\n");
}

// Writes only the page end, so EndFile must already have closed the last file's grid.
void HtmlRenderer::Finish() { WritePageEnd(out_); }

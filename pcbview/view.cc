#include "pcbview/view.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/display/display.h"
#include "common/files/text_output.h"
#include "common/run/run_end.h"
#include "pcbview/html_page.h"
#include "pcbview/index_page.h"
#include "pcbview/output_names.h"
#include "pcbview/picture.h"
#include "pcbview/plain_text.h"

namespace {

void Complain(std::string_view name, std::string_view what) {
  std::fprintf(stderr, "pcbview: %.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
               static_cast<int>(what.size()), what.data());
}

// Everything a file needs to be shown.
struct Viewer {
  const Options& options;
  display::MacroTable macros;
  display::FileIncludeOpener includes;

  explicit Viewer(const Options& o) : options(o) {
    for (const auto& [name, value] : options.macros) macros.Set(name, value);
  }

  // Opens each file in turn, after a message when it cannot be, and hands
  // it to |show|.  The exit status: 1 when a file could not be opened or
  // |show| returned false.
  template <typename Show>
  int EachFile(Show show) {
    int status = 0;
    for (const std::string& name : options.files) {
      int dos_error = 0;
      FileHandle file = OpenForReading(name, &dos_error);
      if (!file.valid()) Complain(name, DosErrorText(dos_error));
      if (!file.valid() || !show(name, std::move(file))) status = 1;
    }
    return status;
  }

  // Shows the open |file| on |renderer|; false after a message when
  // reading it failed.
  bool Show(const std::string& name, FileHandle file, Renderer& renderer) {
    const std::string identity = display::FileIdentity(file);
    display::FileSource source(std::move(file));
    renderer.BeginFile(name);
    const display::DisplayOptions display_options{&macros, options.raw_macros, options.pages};
    const bool complete = display::ShowDisplay(source, identity, display_options, includes,
                                               renderer);
    renderer.EndFile();
    if (!complete) Complain(name, "cannot be read to its end");
    return complete;
  }
};

// Writes the output |path| ("" is the standard output) with |body|, as a
// new version that replaces the old file whole once it is complete (a
// web folder's visitors never get half a page); |body| returns false when
// what it wrote is incomplete.  False after a message
// when the output cannot be created or written (a full disk ends it); the
// other files are still shown.
template <typename Body>
bool WriteOutput(const std::string& path, Body body) {
  const std::string shown_as = path.empty() ? "standard output" : path;
  try {
    TextOutput out;
    int dos_error = 0;
    if (!out.Replace(path, &dos_error)) {
      Complain(shown_as, "cannot be written: " + DosErrorText(dos_error));
      return false;
    }
    const bool complete = body(out);
    if (!out.Close()) {
      Complain(shown_as, "cannot be written: disk write error");
      return false;
    }
    return complete;
  } catch (const RunEnd&) {
    Complain(shown_as, "cannot be written: disk write error");
    return false;
  }
}

// The terminal, text and one-page HTML outputs: every file in turn on the
// standard output.
int ViewOnStandardOutput(Viewer& viewer) {
  int status = 0;
  const bool written = WriteOutput("", [&](TextOutput& out) {
    const auto& files = viewer.options.files;
    std::unique_ptr<Renderer> renderer;
    HtmlRenderer* html = nullptr;
    switch (*viewer.options.kind) {
      case OutputKind::kTerminal:
        renderer = std::make_unique<TerminalRenderer>(out, viewer.options.colours);
        break;
      case OutputKind::kText:
        renderer = std::make_unique<TextRenderer>(out);
        break;
      default: {
        auto page =
            std::make_unique<HtmlRenderer>(out, files.size() == 1 ? files[0] : "Display files");
        html = page.get();
        renderer = std::move(page);
      }
    }
    status = viewer.EachFile([&](const std::string& name, FileHandle file) {
      return viewer.Show(name, std::move(file), *renderer);
    });
    if (html != nullptr) html->Finish();
    return true;
  });
  return written ? status : 1;
}

// The path of |name| in the output folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// --html --out: a page per file, and the index of the pages.
int ViewAsPages(Viewer& viewer) {
  const std::string& folder = *viewer.options.out_dir;
  OutputNames names(kIndexPage);
  std::vector<IndexEntry> index;
  int status = viewer.EachFile([&](const std::string& name, FileHandle file) {
    const std::string page = names.For(name, ".html");
    const bool shown = WriteOutput(InFolder(folder, page), [&](TextOutput& out) {
      HtmlRenderer renderer(out, name);
      const bool complete = viewer.Show(name, std::move(file), renderer);
      renderer.Finish();
      return complete;
    });
    if (shown) index.push_back(IndexEntry{name, page});
    return shown;
  });
  const bool written = WriteOutput(InFolder(folder, kIndexPage), [&](TextOutput& out) {
    WriteIndexPage(out, index);
    return true;
  });
  return written ? status : 1;
}

// Draws the picture of one file into |path| ("" is the standard output).
bool DrawPicture(Viewer& viewer, const std::string& name, FileHandle file,
                 const std::string& path) {
  PictureRenderer picture(viewer.options.rows);
  const bool complete = viewer.Show(name, std::move(file), picture);
  std::string png, error;
  if (!picture.Draw(&png, &error)) {
    Complain(name, "cannot be drawn: " + error);
    return false;
  }
  if (picture.TotalRows() > picture.DrawnRows()) {
    Complain(name, "the picture shows the first " + std::to_string(picture.DrawnRows()) +
                       " of " + std::to_string(picture.TotalRows()) + " rows (see --rows)");
  }
  return WriteOutput(path, [&](TextOutput& out) {
    out.WriteBytes(png);
    return complete;
  });
}

// --png: one picture on the standard output, or one per file in --out.
int ViewAsPictures(Viewer& viewer) {
  OutputNames names;
  return viewer.EachFile([&](const std::string& name, FileHandle file) {
    std::string path;
    if (viewer.options.out_dir) path = InFolder(*viewer.options.out_dir, names.For(name, ".png"));
    return DrawPicture(viewer, name, std::move(file), path);
  });
}

}  // namespace

int ViewFiles(const Options& options) {
  Viewer viewer(options);
  if (options.kind == OutputKind::kPng) return ViewAsPictures(viewer);
  if (options.out_dir) return ViewAsPages(viewer);
  return ViewOnStandardOutput(viewer);
}

#include "pcbview/view.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/run_end.h"
#include "common/text_output.h"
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

  display::DisplayOptions DisplayOptions() const {
    return display::DisplayOptions{&macros, options.raw_macros, options.pages};
  }

  // Opens |name|; an invalid handle after a message when it cannot be.
  FileHandle Open(const std::string& name) {
    int dos_error = 0;
    FileHandle file = OpenForReading(name, &dos_error);
    if (!file.valid()) Complain(name, display::DosErrorText(dos_error));
    return file;
  }

  // Shows the open |file| on |renderer|; false after a message when
  // reading it failed.
  bool Show(const std::string& name, FileHandle file, Renderer& renderer) {
    const std::string identity = display::FileIdentity(file);
    display::FileSource source(std::move(file));
    renderer.BeginFile(name);
    const bool complete = display::ShowDisplay(source, identity, DisplayOptions(), includes,
                                               renderer);
    renderer.EndFile();
    if (!complete) Complain(name, "cannot be read to its end");
    return complete;
  }
};

// The terminal, text and one-page HTML outputs: every file in turn on the
// standard output.
int ViewOnStandardOutput(Viewer& viewer) {
  TextOutput out;
  out.Create("");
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
      const auto& files = viewer.options.files;
      auto page = std::make_unique<HtmlRenderer>(out, files.size() == 1 ? files[0] : "Display files");
      html = page.get();
      renderer = std::move(page);
    }
  }
  int status = 0;
  for (const std::string& name : viewer.options.files) {
    FileHandle file = viewer.Open(name);
    if (!file.valid() || !viewer.Show(name, std::move(file), *renderer)) status = 1;
  }
  if (html != nullptr) html->Finish();
  out.Close();
  return status;
}

// The path of |name| in the output folder.
std::string InFolder(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Creates |path| for writing; false after a message when it cannot be.
bool CreateOutput(TextOutput& out, const std::string& path) {
  int dos_error = 0;
  if (out.Create(path, &dos_error)) return true;
  Complain(path, std::string("cannot be written: ") + std::string(display::DosErrorText(dos_error)));
  return false;
}

// A write that fails (a full disk) ends the output it was writing: the
// message names it, and the other files are still shown.
template <typename Body>
bool Writing(const std::string& path, Body body) {
  try {
    return body();
  } catch (const RunEnd&) {
    Complain(path, "cannot be written: disk write error");
    return false;
  }
}

// --html --out: a page per file, and the index of the pages.
int ViewAsPages(Viewer& viewer) {
  const std::string& folder = *viewer.options.out_dir;
  OutputNames names(kIndexPage);
  std::vector<IndexEntry> index;
  int status = 0;
  for (const std::string& name : viewer.options.files) {
    FileHandle file = viewer.Open(name);
    if (!file.valid()) {
      status = 1;
      continue;
    }
    const std::string page = names.For(name, ".html");
    const std::string path = InFolder(folder, page);
    bool shown = Writing(path, [&] {
      TextOutput out;
      if (!CreateOutput(out, path)) return false;
      HtmlRenderer renderer(out, name);
      bool complete = viewer.Show(name, std::move(file), renderer);
      renderer.Finish();
      return out.Close() && complete;
    });
    if (shown) {
      index.push_back(IndexEntry{name, page});
    } else {
      status = 1;
    }
  }
  const std::string path = InFolder(folder, kIndexPage);
  bool written = Writing(path, [&] {
    TextOutput out;
    if (!CreateOutput(out, path)) return false;
    WriteIndexPage(out, index);
    return out.Close();
  });
  return written ? status : 1;
}

// Draws the picture of one file into |path| ("" is the standard output).
bool DrawPicture(Viewer& viewer, const std::string& name, FileHandle file,
                 const std::string& path) {
  PictureRenderer picture(viewer.options.rows);
  bool complete = viewer.Show(name, std::move(file), picture);
  std::string png, error;
  if (!picture.Draw(&png, &error)) {
    Complain(name, "cannot be drawn: " + error);
    return false;
  }
  if (picture.TotalRows() > picture.DrawnRows()) {
    Complain(name, "the picture shows the first " + std::to_string(picture.DrawnRows()) +
                       " of " + std::to_string(picture.TotalRows()) + " rows (see --rows)");
  }
  return Writing(path.empty() ? "standard output" : path, [&] {
    TextOutput out;
    if (!CreateOutput(out, path)) return false;
    out.WriteBytes(png);
    return out.Close() && complete;
  });
}

// --png: one picture on the standard output, or one per file in --out.
int ViewAsPictures(Viewer& viewer) {
  OutputNames names;
  int status = 0;
  for (const std::string& name : viewer.options.files) {
    FileHandle file = viewer.Open(name);
    if (!file.valid()) {
      status = 1;
      continue;
    }
    std::string path;
    if (viewer.options.out_dir) path = InFolder(*viewer.options.out_dir, names.For(name, ".png"));
    if (!DrawPicture(viewer, name, std::move(file), path)) status = 1;
  }
  return status;
}

}  // namespace

int ViewFiles(const Options& options) {
  Viewer viewer(options);
  if (options.kind == OutputKind::kPng) return ViewAsPictures(viewer);
  if (options.out_dir) return ViewAsPages(viewer);
  return Writing("standard output", [&] { return ViewOnStandardOutput(viewer) == 0; }) ? 0 : 1;
}

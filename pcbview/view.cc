#include "pcbview/view.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/display/display.h"
#include "common/display/include_files.h"
#include "common/display/sauce.h"
#include "common/files/output_file.h"
#include "common/run/run_end.h"
#include "pcbview/file_list.h"
#include "pcbview/html_page.h"
#include "pcbview/index_page.h"
#include "pcbview/info.h"
#include "pcbview/input_files.h"
#include "pcbview/page_folder.h"
#include "pcbview/picture.h"
#include "pcbview/plain_text.h"

namespace {

// Everything a file needs to be shown.
struct Viewer {
  const Options& options;
  FileList list;  // the files to show, versions picked or found
  display::MacroTable macros;
  display::FileIncludeOpener includes;
  int include_notices = 0;

  explicit Viewer(const Options& o) : options(o), list(ListFiles(o)) {
    for (const auto& [name, value] : options.macros) macros.Set(name, value);
  }

  // Opens the files |first| to |first| + |count| - 1 in turn, after a
  // message when one cannot be, and hands its place in the list and the
  // open file to |show|.  The exit status: 1 when a file could not be
  // opened or |show| returned false.
  template <typename Show>
  int EachFile(Show show, size_t first, size_t count) {
    int status = 0;
    for (size_t i = first; i < first + count; ++i) {
      const std::string& name = list.files[i];
      FileHandle file;
      std::string error;
      if (!OpenInput(name, &file, &error)) {
        Complain(name, error);
        status = 1;
      } else if (!show(i, std::move(file))) {
        status = 1;
      }
    }
    return status;
  }
  template <typename Show>
  int EachFile(Show show) {
    return EachFile(show, 0, list.files.size());
  }

  // Shows the open |file| on |renderer|, which names it |shown_as|; false
  // after a message when reading it failed.  Each include that is not
  // shown in full is named on standard error too.
  bool Show(const std::string& name, std::string_view shown_as, FileHandle file,
            Renderer& renderer) {
    FileIdentity identity;
    file.Identify(&identity);
    // A pipe or a device has no folder of its own to include from.
    includes.SetDisplayFile(IsRegularFile(file) && name != kStandardInput ? name : "");
    display::FileSource source(std::move(file));
    renderer.BeginFile(shown_as);
    display::DisplayOptions display_options{&macros, options.raw_macros, options.pages,
                                            [&](std::string_view notice) {
                                              Complain(GivenName(name), notice);
                                              ++include_notices;
                                            }};
    const bool complete = display::ShowDisplay(source, identity, display_options, includes,
                                               renderer);
    renderer.EndFile();
    if (!complete) Complain(GivenName(name), "cannot be read to its end");
    return complete;
  }

  // The exit status of the run once every file was shown with |status|:
  // with --strict, an include not shown in full counts as a failure.
  int Status(int status) const { return options.strict && include_notices > 0 ? 1 : status; }
};

// Writes the output |path| ("" is the standard output) with |body|, as a
// new version that replaces the old file whole once it is complete (a
// web folder's visitors never get half a page); |body| returns false when
// what it wrote is incomplete.  False after a message when the output
// cannot be created or written (a full disk ends it); the other files are
// still shown.  |installed|, when given, tells whether the output is in
// place, complete or not.
template <typename Body>
bool WriteOutput(const std::string& path, Body body, bool* installed = nullptr) {
  const std::string shown_as = path.empty() ? "standard output" : path;
  try {
    OutputFile out;
    int dos_error = 0;
    if (!out.Replace(path, &dos_error)) {
      Complain(shown_as, "cannot be written: " + DosErrorText(dos_error));
      return false;
    }
    const bool complete = body(out);
    if (!out.Close()) {
      Complain(shown_as, "cannot be written: " + WriteErrorText(errno));
      return false;
    }
    if (installed != nullptr) *installed = true;
    return complete;
  } catch (const RunEnd& end) {
    Complain(shown_as, "cannot be written: " + WriteErrorText(end.cause));
    return false;
  }
}

// The terminal, text and one-page HTML outputs: every file in turn on the
// standard output.
int ViewOnStandardOutput(Viewer& viewer) {
  int status = 0;
  const bool written = WriteOutput("", [&](OutputFile& out) {
    const auto& files = viewer.list.files;
    const bool several = files.size() > 1;
    std::unique_ptr<Renderer> renderer;
    HtmlRenderer* html = nullptr;
    switch (*viewer.options.kind) {
      case OutputKind::kTerminal:
        renderer = std::make_unique<TerminalRenderer>(out, viewer.options.colours,
                                                      viewer.options.clear, several);
        break;
      case OutputKind::kText:
        renderer = std::make_unique<TextRenderer>(out, several);
        break;
      default: {
        auto page = std::make_unique<HtmlRenderer>(
            out, several ? std::string(kIndexTitle) : PublicName(files[0]), false);
        html = page.get();
        renderer = std::move(page);
      }
    }
    const auto show = [&](size_t i, FileHandle file) {
      const std::string& name = files[i];
      const std::string shown_as = html != nullptr ? PublicName(name) : GivenName(name);
      return viewer.Show(name, shown_as, std::move(file), *renderer);
    };
    for (const FileGroup& group : viewer.list.groups) {
      // The versions of a base stand side by side on a page.
      const bool side_by_side = html != nullptr && viewer.options.versions;
      if (side_by_side) html->BeginGroup();
      status |= viewer.EachFile(show, group.first, group.count);
      if (side_by_side) html->EndGroup();
    }
    if (html != nullptr) html->Finish();
    return true;
  });
  return viewer.Status(written ? status : 1);
}

// --info: the SAUCE record of every file in turn on the standard output.
int ViewInfo(Viewer& viewer) {
  int status = 0;
  const bool written = WriteOutput("", [&](OutputFile& out) {
    const auto& files = viewer.list.files;
    status = viewer.EachFile([&](size_t i, FileHandle file) {
      if (files.size() > 1) {
        if (i > 0) out.WriteBytes("\n");
        out.WriteBytes(FileHeading(GivenName(files[i])) + "\n");
      }
      display::SauceRecord record;
      bool read_failed = false;
      const bool found = display::ReadSauce(file, &record, &read_failed);
      if (read_failed) {
        Complain(GivenName(files[i]), "cannot be read to its end");
        return false;
      }
      WriteInfo(out, found ? &record : nullptr);
      return true;
    });
    return true;
  });
  return written ? status : 1;
}

// Plans the pages of --out, one for each of |names|; false after a message
// when the folder's record cannot be written.
bool PlanFolder(Viewer& viewer, PageFolder& folder, const std::vector<std::string>& names) {
  std::string error;
  if (folder.Plan(names, &error)) return true;
  Complain(PageFolder::InFolder(*viewer.options.out_dir, std::string(kRecordName)),
           "cannot be written: " + error);
  return false;
}

// Removes the pages of an earlier run that this one did not write.
bool FinishFolder(Viewer& viewer, PageFolder& folder) {
  std::string error;
  if (folder.Finish(&error)) return true;
  Complain(PageFolder::InFolder(*viewer.options.out_dir, std::string(kRecordName)),
           "cannot be written: " + error);
  return false;
}

// The last part of a path: what a version is called beside its base.
std::string FileName(std::string_view name) {
  const size_t cut = name.find_last_of("/\\:");
  return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

// --html --out: a page per file (per base with --versions, its versions
// side by side), and the index of the pages.
int ViewAsPages(Viewer& viewer) {
  const std::string& folder = *viewer.options.out_dir;
  const std::vector<FileGroup>& groups = viewer.list.groups;
  std::vector<std::string> names;
  for (const FileGroup& group : groups) names.push_back(group.name);
  PageFolder pages(folder, ".html", kIndexPage);
  if (!PlanFolder(viewer, pages, names)) return 1;
  std::vector<IndexEntry> index;
  int status = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    const FileGroup& group = groups[g];
    // A page shows the files that open; none open, no page.
    std::vector<std::pair<size_t, FileHandle>> opened;
    status |= viewer.EachFile(
        [&](size_t i, FileHandle file) {
          opened.emplace_back(i, std::move(file));
          return true;
        },
        group.first, group.count);
    if (opened.empty()) continue;
    const std::string title = PublicName(group.name);
    IndexEntry entry{title, pages.PageName(g), {}};
    bool installed = false;
    const bool shown = WriteOutput(
        pages.PagePath(g),
        [&](OutputFile& out) {
          HtmlRenderer renderer(out, title, true);
          if (viewer.options.versions) renderer.BeginGroup();
          bool complete = true;
          for (auto& [i, file] : opened) {
            const std::string& name = viewer.list.files[i];
            if (viewer.options.versions) entry.versions.push_back(FileName(name));
            complete &= viewer.Show(name, PublicName(name), std::move(file), renderer);
          }
          if (viewer.options.versions) renderer.EndGroup();
          renderer.Finish();
          return complete;
        },
        &installed);
    if (installed) {
      pages.Written(g);
      index.push_back(std::move(entry));
    }
    if (!shown) status = 1;
  }
  const std::string index_path = PageFolder::InFolder(folder, kIndexPage);
  const bool written = WriteOutput(index_path, [&](OutputFile& out) {
    WriteIndexPage(out, index);
    return true;
  });
  const bool finished = FinishFolder(viewer, pages);
  return viewer.Status(written && finished ? status : 1);
}

// Draws the picture of one file into |path| ("" is the standard output);
// |installed| as for WriteOutput.
bool DrawPicture(Viewer& viewer, const std::string& name, FileHandle file,
                 const std::string& path, bool* installed = nullptr) {
  PictureRenderer picture(viewer.options.rows);
  const bool complete = viewer.Show(name, PublicName(name), std::move(file), picture);
  std::string png, error;
  if (!picture.Draw(&png, &error)) {
    Complain(GivenName(name), "cannot be drawn: " + error);
    return false;
  }
  if (picture.TotalRows() > picture.DrawnRows()) {
    Complain(GivenName(name), "the picture shows the first " +
                                  std::to_string(picture.DrawnRows()) + " of " +
                                  std::to_string(picture.TotalRows()) + " rows (see --rows)");
  }
  return WriteOutput(
      path,
      [&](OutputFile& out) {
        out.WriteBytes(png);
        return complete;
      },
      installed);
}

// --png: one picture on the standard output, or one per file in --out.
int ViewAsPictures(Viewer& viewer) {
  const std::vector<std::string>& files = viewer.list.files;
  if (!viewer.options.out_dir) {
    return viewer.Status(viewer.EachFile([&](size_t i, FileHandle file) {
      return DrawPicture(viewer, files[i], std::move(file), "");
    }));
  }
  // A picture per file shown: named after the file given, or with
  // --versions after each version.
  std::vector<std::string> names;
  for (const FileGroup& group : viewer.list.groups) {
    for (size_t i = 0; i < group.count; ++i) {
      names.push_back(viewer.options.versions ? files[group.first + i] : group.name);
    }
  }
  PageFolder pictures(*viewer.options.out_dir, ".png");
  if (!PlanFolder(viewer, pictures, names)) return 1;
  const int status = viewer.EachFile([&](size_t i, FileHandle file) {
    bool installed = false;
    const bool drawn = DrawPicture(viewer, files[i], std::move(file), pictures.PagePath(i),
                                   &installed);
    if (installed) pictures.Written(i);
    return drawn;
  });
  return viewer.Status(FinishFolder(viewer, pictures) ? status : 1);
}

}  // namespace

int ViewFiles(const Options& options) {
  Viewer viewer(options);
  if (options.kind == OutputKind::kInfo) return ViewInfo(viewer);
  if (options.kind == OutputKind::kPng) return ViewAsPictures(viewer);
  if (options.out_dir) return ViewAsPages(viewer);
  return ViewOnStandardOutput(viewer);
}

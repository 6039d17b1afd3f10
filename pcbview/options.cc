#include "pcbview/options.h"

#include "common/display/display_macros.h"
#include "common/run/tool_options.h"
#include "common/text/cp437.h"
#include "pcbview/picture.h"

const char kHelpText[] =
    "Usage: pcbview [OPTION]... FILE...\n"
    "Shows PCBoard display files (bulletins, menus, DIR files, file lists) as\n"
    "an ANSI caller sees them: @X colour codes, @-macros, %path includes and\n"
    "ANSI screens.\n"
    "FILE is a DOS path (drives mapped by PCB_DRIVE_X) or a host path; - is\n"
    "standard input.  With several FILEs, --text and --ansi put a line\n"
    "\"==> FILE <==\" before each.\n"
    "\n"
    "Outputs (the terminal is the default on a terminal, text elsewhere):\n"
    "  --ansi             UTF-8 with ANSI colours, rows ended by CR LF\n"
    "  --text             UTF-8 text, every code removed\n"
    "  --html             one self-contained web page\n"
    "  --png              a picture of the screen in the VGA font\n"
    "  --info             the SAUCE record of each FILE (title, author, group,\n"
    "                     date, comments) instead of its screen\n"
    "Versions (FILE is a base name, such as C:\\PCB\\GEN\\BRDM):\n"
    "  --graphics         the caller is in graphics mode (BRDMG)\n"
    "  --security N       the caller's security level, 0-255 (BRDM40)\n"
    "  --language EXT     the caller's language extension (BRDM.FRE)\n"
    "                     show the version PCBoard sends, named on stderr\n"
    "  --versions         every version of each FILE, side by side in --html\n"
    "Options:\n"
    "  --colors 16|24     ANSI colours: 24-bit VGA colours (default) or the 16\n"
    "                     standard ones\n"
    "  --pages            mark @MORE@, @PAUSE@ and @WAIT@ as page ends\n"
    "  --clear            --ansi: @CLS@ and ESC[2J clear the terminal\n"
    "  --macro NAME=VALUE set the value that @NAME@ shows (repeatable)\n"
    "  --raw-macros       show the information macros (@USER@...) as written\n"
    "  --strict           exit 1 when an include is not shown in full\n"
    "  --out DIR          --html: one page per FILE and index.html in DIR;\n"
    "                     --png: one picture per FILE in DIR\n"
    "  --rows N           --png: draw at most the first N rows (1-2000,\n"
    "                     default 500)\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 all shown, 1 a file could not be shown (the others were),\n"
    "or with --strict an include was not shown, 2 usage error. See pcbview(1).\n";

namespace {

bool ParseRows(const std::string& text, int* rows) {
  if (text.empty() || text.size() > 4) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > PictureRenderer::kMaxRows) return false;
  *rows = value;
  return true;
}

bool SetKind(Options* options, OutputKind kind, std::string* error) {
  if (options->kind && *options->kind != kind) {
    *error = "choose one of --ansi, --text, --html, --png and --info";
    return false;
  }
  options->kind = kind;
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options* options, std::string* error) {
  bool only_files = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    // A file: anything after "--", anything not starting with "-", and "-"
    // (standard input).
    if (only_files || arg.size() < 2 || arg[0] != '-') {
      options->files.push_back(arg);
      continue;
    }
    if (arg == "-h") {
      options->help = true;
      continue;
    }
    if (arg[1] != '-') {
      *error = "unknown option " + arg + " (a file whose name starts with \"-\": put -- before it)";
      return false;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    // "--name=value" or "--name value" for the options that take a value.
    std::string value;
    bool has_value = false;
    if (size_t equals = arg.find('='); equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
      has_value = true;
    }
    const bool takes_value = arg == "--colors" || arg == "--macro" || arg == "--out" ||
                             arg == "--rows" || arg == "--security" || arg == "--language";
    if (takes_value && !has_value) {
      if (i + 1 == args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      value = args[++i];
    } else if (!takes_value && has_value) {
      *error = arg + " takes no value";
      return false;
    }
    if (arg == "--help") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else if (arg == "--ansi") {
      if (!SetKind(options, OutputKind::kTerminal, error)) return false;
    } else if (arg == "--text") {
      if (!SetKind(options, OutputKind::kText, error)) return false;
    } else if (arg == "--html") {
      if (!SetKind(options, OutputKind::kHtml, error)) return false;
    } else if (arg == "--png") {
      if (!SetKind(options, OutputKind::kPng, error)) return false;
    } else if (arg == "--info") {
      if (!SetKind(options, OutputKind::kInfo, error)) return false;
    } else if (arg == "--graphics") {
      options->caller.graphics = true;
    } else if (arg == "--security") {
      uint32_t level = 0;
      if (!ParseDecimal(value, 0, 255, &level)) {
        *error = "--security takes a level from 0 to 255";
        return false;
      }
      options->caller.security = static_cast<int>(level);
    } else if (arg == "--language") {
      if (!ParseLanguage(value, &options->caller.language)) {
        *error = "--language takes an extension of one to three letters or digits";
        return false;
      }
    } else if (arg == "--versions") {
      options->versions = true;
    } else if (arg == "--pages") {
      options->pages = true;
    } else if (arg == "--raw-macros") {
      options->raw_macros = true;
    } else if (arg == "--clear") {
      options->clear = true;
    } else if (arg == "--strict") {
      options->strict = true;
    } else if (arg == "--colors") {
      if (value == "16") {
        options->colours = ColourDepth::k16;
      } else if (value == "24") {
        options->colours = ColourDepth::k24;
      } else {
        *error = "--colors takes 16 or 24, not \"" + value + "\"";
        return false;
      }
    } else if (arg == "--macro") {
      size_t equals = value.find('=');
      std::string name = value.substr(0, equals);
      if (equals == std::string::npos || !display::IsMacroName(name)) {
        *error = "--macro takes NAME=VALUE, NAME of A-Z, 0-9 and _, at most 16 long";
        return false;
      }
      std::string bytes, missing;
      if (!cp437::FromUtf8(value.substr(equals + 1), &bytes, &missing)) {
        *error = "--macro " + name + ": " +
                 (missing.empty() ? std::string("the value is not UTF-8")
                                  : "\"" + missing + "\" has no code page 437 glyph");
        return false;
      }
      options->macros.emplace_back(name, bytes);
    } else if (arg == "--out") {
      if (value.empty()) {
        *error = "--out needs a folder";
        return false;
      }
      options->out_dir = value;
    } else if (arg == "--rows") {
      if (!ParseRows(value, &options->rows)) {
        *error = "--rows takes a number from 1 to 2000";
        return false;
      }
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

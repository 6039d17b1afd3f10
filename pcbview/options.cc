/*
 * Parses pcbview's command line. The shared tool parser splits the arguments against kOptions,
 * TakeOption applies each given option to the Options in order, and the operands become the files.
 * SetKind keeps the output kinds exclusive. Options with a value are checked here for form and
 * range, while the checks that need the files or standard output are left to the driver.
 */
#include "pcbview/options.h"

#include "common/display/display_macros.h"
#include "common/run/tool_options.h"
#include "common/text/cp437.h"
#include "pcbview/picture.h"

// The lines are adjacent string literals that join into one array, so a line without "\n" would
// run into the next.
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

// Repeating the same kind is accepted, so "--html --html" passes, while a second, different kind
// fails. On failure the first kind stays set.
bool SetKind(Options* options, OutputKind kind, std::string* error) {
  if (options->kind && *options->kind != kind) {
    *error = "choose one of --ansi, --text, --html, --png and --info";
    return false;
  }
  options->kind = kind;
  return true;
}

// The switches, then the options that take a value.
constexpr OptionSpec kOptions[] = {
    {"ansi"},   {"text"},     {"html"},       {"png"},           {"info"},
    {"graphics"}, {"versions"}, {"pages"},    {"raw-macros"},    {"clear"},
    {"strict"},
    {"colors", 0, true},   {"macro", 0, true},    {"out", 0, true}, {"rows", 0, true},
    {"security", 0, true}, {"language", 0, true},
};

// Takes one option of the command line into |options|.
bool TakeOption(const GivenOption& option, Options* options, std::string* error) {
  // Each kind switch returns SetKind's result at once, and every other branch sets a field and
  // reaches the final true. A name matching no branch is also accepted without change.
  const std::string_view name = option.name;
  const std::string& value = option.value;
  if (name == "ansi") return SetKind(options, OutputKind::kTerminal, error);
  if (name == "text") return SetKind(options, OutputKind::kText, error);
  if (name == "html") return SetKind(options, OutputKind::kHtml, error);
  if (name == "png") return SetKind(options, OutputKind::kPng, error);
  if (name == "info") return SetKind(options, OutputKind::kInfo, error);
  if (name == "graphics") {
    options->caller.graphics = true;
  } else if (name == "versions") {
    options->versions = true;
  } else if (name == "pages") {
    options->pages = true;
  } else if (name == "raw-macros") {
    options->raw_macros = true;
  } else if (name == "clear") {
    options->clear = true;
  } else if (name == "strict") {
    options->strict = true;
  } else if (name == "security") {
    // The level is checked as unsigned against the inclusive range 0 to 255 and only then narrowed
    // to int, so any accepted level fits.
    uint32_t level = 0;
    if (!ParseDecimal(value, 0, 255, &level)) {
      *error = "--security takes a level from 0 to 255";
      return false;
    }
    options->caller.security = static_cast<int>(level);
  } else if (name == "language") {
    if (!ParseLanguage(value, &options->caller.language)) {
      *error = "--language takes an extension of one to three letters or digits";
      return false;
    }
  } else if (name == "colors") {
    if (value == "16") {
      options->colours = ColourDepth::k16;
    } else if (value == "24") {
      options->colours = ColourDepth::k24;
    } else {
      *error = "--colors takes 16 or 24, not \"" + value + "\"";
      return false;
    }
  } else if (name == "macro") {
    // The name is everything before the first "=", so "X=a=b" gives X the value "a=b". Without
    // "=", substr takes the whole value as the name, and the npos test rejects it before the value
    // is read.
    size_t equals = value.find('=');
    std::string macro = value.substr(0, equals);
    if (equals == std::string::npos || !display::IsMacroName(macro)) {
      *error = "--macro takes NAME=VALUE, NAME of A-Z, 0-9 and _, at most 16 long";
      return false;
    }
    std::string bytes, missing;
    // The value is stored as code page 437 bytes. An empty missing means the text was not UTF-8;
    // otherwise missing holds the character without a glyph, and each case gets its own message.
    if (!cp437::FromUtf8(value.substr(equals + 1), &bytes, &missing)) {
      *error = "--macro " + macro + ": " +
               (missing.empty() ? std::string("the value is not UTF-8")
                                : "\"" + missing + "\" has no code page 437 glyph");
      return false;
    }
    // Every --macro is kept in order, including repeats of the same name.
    options->macros.emplace_back(macro, bytes);
  } else if (name == "out") {
    // Only an empty value is refused here; whether the folder exists is checked in main.
    if (value.empty()) {
      *error = "--out needs a folder";
      return false;
    }
    options->out_dir = value;
  } else if (name == "rows") {
    uint32_t rows = 0;
    // The upper bound is the picture renderer's kMaxRows, and the message and help text both give
    // it as 2000.
    if (!ParseDecimal(value, 1, PictureRenderer::kMaxRows, &rows)) {
      *error = "--rows takes a number from 1 to 2000";
      return false;
    }
    options->rows = static_cast<int>(rows);
  }
  return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  ToolCommandLine line;
  // help and version are copied before the options are applied. Applying stops at the first option
  // that fails, leaving the earlier ones set.
  if (!ParseToolCommandLine(kOptions, argc, argv, &line, error)) return false;
  options->help = line.help;
  options->version = line.version;
  for (const GivenOption& option : line.options) {
    if (!TakeOption(option, options, error)) return false;
  }
  // A file: anything after "--", anything not starting with "-", and "-"
  // (standard input).
  options->files = std::move(line.operands);
  return true;
}

#!/usr/bin/env python3
"""Writes the sample board under examples/board/ (drive C: of a small BBS).

    python3 examples/make-board.py
    python3 examples/make-board.py --download-folders DRIVE_C

The output is the same on every run: every date is fixed text, nothing is
read from the clock.  The generated files are committed; run the script again
after changing it and commit what changed.

The files that callers download are not committed: they would be megabytes
of nothing.  --download-folders writes them into DRIVE_C (the host folder of
drive C: of a copy of the board), each listed file as a file of its listed
size that holds no data, with two faults for pcbcheck to find (see
DOWNLOAD_FAULTS).

Everything is written as code page 437 bytes with CR LF line ends, as
PCBoard and the three programs expect; examples/board/.gitattributes keeps
git from converting the line ends.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
BOARD = os.path.join(HERE, "board")
DRIVE_C = os.path.join(BOARD, "C")

BOARD_NAME = "The Lighthouse BBS"

# ---------------------------------------------------------------------------
# Writing files


def host_path(dos_path):
    """Host file for a DOS path on drive C: of the sample board."""
    assert dos_path.upper().startswith("C:\\"), dos_path
    return os.path.join(DRIVE_C, *dos_path[3:].split("\\"))


def write_bytes(dos_path, data):
    path = host_path(dos_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


COLOUR_CODE = re.compile(r"@X[0-9A-F]{2}")


def write_lines(dos_path, lines, eof_mark=False, width=79):
    for line in lines:
        # PCBoard shows 80 columns; a character in column 80 would make the
        # caller's screen wrap after it.  The lines of a DIR file keep to
        # the 78 columns that PCBoard allows them.
        assert len(COLOUR_CODE.sub("", line)) <= width, (dos_path, line)
    data = b"".join(line.encode("cp437") + b"\r\n" for line in lines)
    if eof_mark:
        # Files saved by old DOS editors end with a Ctrl-Z; the readers stop
        # there, so the board should show that it is handled.
        data += b"\x1a"
    write_bytes(dos_path, data)


# ---------------------------------------------------------------------------
# DIR file lines.  Columns count from 1: name 1-12, size right-aligned in
# 13-21, date MM-DD-YY in 24-31, description from 34; a continuation line
# has "|" in column 32.

DATE_RE = re.compile(r"^(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{2}$")
# The day the demo runs on (SOURCE_DATE_EPOCH=1773576000): no upload date may
# lie after it, or the "new" marks would depend on when the demo is run.
DEMO_DAY = (2026, 3, 15)


def full_year(yy):
    return 2000 + yy if yy < 70 else 1900 + yy


def entry_line(name, size, date, description):
    assert len(name) <= 12, name
    assert 0 <= size <= 999999999, size
    if date != "DELETED":
        assert DATE_RE.match(date), date
        month, day, yy = (int(part) for part in date.split("-"))
        assert (full_year(yy), month, day) <= DEMO_DAY, date
    line = "%-12s%9d  %-8s  %s" % (name, size, date, description)
    # The column tests of the programs: a size digit in 21, the date
    # separators in 26 and 29 (or the DELETE marker in 24-29), and at least
    # 34 characters.
    assert line[20].isdigit(), line
    assert (line[25] == "-" and line[28] == "-" and line[23].isdigit()) or \
        line[23:29] == "DELETE", line
    assert len(line) >= 34 or description == "", line
    return line


def continuation_line(text):
    return " " * 31 + "| " + text


def heading_lines():
    return [
        "%-12s%9s  %-8s  %s" % ("Filename", "Size", "Date",
                                "Description of File Contents"),
        "=" * 12 + " " + "=" * 8 + "  " + "=" * 8 + "  " + "=" * 45,
    ]


def banner_lines(title, subtitle):
    rule = "@X0B" + "\u2550" * 78
    return [
        rule,
        "@X0E" + title.center(79).rstrip(),
        "@X07" + subtitle.center(79).rstrip(),
        rule,
        "",
    ]


def entry(name, size, date, *description, uploader=None):
    """One file: its entry line, continuation lines and uploader line."""
    lines = [entry_line(name, size, date, description[0])]
    lines += [continuation_line(text) for text in description[1:]]
    if uploader:
        lines.append(continuation_line("Uploaded by: " + uploader))
    return lines


def dir_file(banner, entries, trailer=()):
    lines = list(banner) + heading_lines()
    for e in entries:
        lines += e
    lines += list(trailer)
    return lines


# ---------------------------------------------------------------------------
# The directories.  Each conference: its DOS directory, its DIR.LST entries
# (DIR file, download path, description) and the DIR files' contents.

MAIN_DIRS = [
    ("C:\\PCB\\MAIN\\DIR1", "C:\\FILES\\MAIN\\UTIL\\", "General Utilities", dir_file(
        banner_lines("M A I N   B O A R D  -  General Utilities",
                     "Disk tools, file managers and everyday helpers for DOS"),
        [
            entry("DSKINFO3.ZIP", 48213, "04-18-25",
                  "Disk Info 3.0 - shows drive geometry, free",
                  "space, cluster size and FAT type of every",
                  "drive.  Works with DOS 3.3 and up.",
                  uploader="Walter Brenner"),
            entry("FMGR221.ZIP", 211874, "07-02-25",
                  "File Manager 2.21 - two-panel file manager",
                  "with a built-in viewer, ZIP browsing and tags",
                  uploader="Sysop"),
            entry("TREEVIEW.ZIP", 36110, "09-27-25",
                  "TreeView - graphical directory tree and sizes"),
            entry("UNDEL12.ZIP", 29544, "11-05-25",
                  "Undelete 1.2 - recovers erased files on FAT",
                  uploader="Karen Oduya"),
            entry("CLOCKSET.ZIP", 8733, "01-19-26",
                  "Sets the PC clock from a time server by modem"),
            entry("BATUTIL4.ZIP", 95002, "02-21-26",
                  "@X0CNEW!@X07 Batch utilities 4.0: menus, input",
                  "date tests and colours for .BAT files",
                  uploader="Walter Brenner"),
            entry("MEMVIEW.ZIP", 41877, "03-08-26",
                  "Memory viewer: conventional, UMB, EMS and XMS",
                  uploader="Paul Lindqvist"),
        ])),
    ("C:\\PCB\\MAIN\\DIR2", "C:\\FILES\\MAIN\\ARC\\", "Archivers & Compression", dir_file(
        banner_lines("M A I N   B O A R D  -  Archivers & Compression",
                     "Packers, unpackers and archive tools"),
        [
            entry("ARCVU20.ZIP", 62318, "05-11-25",
                  "Archive Viewer 2.0 - looks into ZIP, ARJ, LZH",
                  "and ARC files without extracting them"),
            entry("LHX213.EXE", 54122, "06-30-25",
                  "LHX 2.13 - LZH archiver, self-extracting"),
            entry("OLDARC.ZIP", 118400, "DELETED",
                  "Old archiver set, withdrawn by its author"),
            entry("SQZPLUS.ZIP", 88310, "10-14-25",
                  "Squeeze Plus - batch recompressor: turns ARC",
                  "and LZH archives into ZIP files"),
            entry("ZIPFIX3.ZIP", 40991, "02-27-26",
                  "ZIP Fix 3 - repairs damaged ZIP archives",
                  uploader="Karen Oduya"),
        ],
        trailer=["",
                 "   Files: 5        Oldest: 05-11-25        Newest: 02-27-26"])),
    ("C:\\PCB\\MAIN\\DIR3", "C:\\FILES\\MAIN\\DOORS\\", "BBS Door Games", dir_file(
        banner_lines("M A I N   B O A R D  -  BBS Door Games",
                     "Multi-node doors with DOOR.SYS and PCBOARD.SYS drop files"),
        [
            entry("DRAGONQ5.ZIP", 412880, "03-14-25",
                  "Dragon Quest BBS 5 - multi-node fantasy door",
                  "with FOSSIL support and DOOR.SYS drop files"),
            entry("SPACETRD.ZIP", 287431, "08-09-25",
                  "Space Traders 2.4 - trading and combat door"),
            entry("LOTTODR.ZIP", 45002, "12-24-25",
                  "Lotto Door - a daily lottery for callers",
                  uploader="Greg Mattison"),
            entry("TRIVIA99.ZIP", 133790, "02-16-26",
                  "Trivia Challenge door with 9900 questions",
                  uploader="Greg Mattison"),
            entry("CHESSDR.ZIP", 97210, "03-12-26",
                  "Chess by BBS - play other callers over days"),
        ])),
    ("C:\\PCB\\MAIN\\DIR4", "C:\\FILES\\MAIN\\COMM\\", "Communications Programs", dir_file(
        banner_lines("M A I N   B O A R D  -  Communications Programs",
                     "Terminals, FOSSIL drivers and offline mail readers"),
        [
            entry("TINYTERM.ZIP", 156223, "09-03-25",
                  "TinyTerm 1.8 - small terminal with ZMODEM,",
                  "ANSI, scripts and a dialing directory"),
            entry("FOSSIL5.ZIP", 23710, "10-22-25",
                  "FOSSIL driver 5 for 8250 and 16550 UARTs"),
            entry("QWKREAD.ZIP", 199004, "01-07-26",
                  "QWK offline mail reader, full-screen editor",
                  "and tagline manager",
                  uploader="Dora Fenwick"),
            entry("MODEMINI.ZIP", 12840, "02-25-26",
                  "Init strings for 140 modems, 2400 to 33600"),
        ])),
    # Only old files here: the new-files list shows this area as empty.
    ("C:\\PCB\\MAIN\\DIR5", "C:\\FILES\\MAIN\\TEXT\\", "Text Files & Documents", dir_file(
        banner_lines("M A I N   B O A R D  -  Text Files & Documents",
                     "Lists, FAQs and house rules"),
        [
            entry("NETIQUET.TXT", 14220, "02-09-95",
                  "Netiquette for BBS callers and message bases"),
            entry("DOSTIPS.ZIP", 33197, "09-23-96",
                  "DOS tips and tricks, 300 short articles"),
            entry("MODEMFAQ.TXT", 72004, "06-14-97",
                  "Modem FAQ - answers to 120 common questions",
                  "about modems, cables and init strings"),
            entry("BBSLIST.TXT", 58321, "12-01-25",
                  "Local BBS list, December 2025 edition"),
            entry("RULES.TXT", 4410, "01-02-26",
                  "House rules of The Lighthouse BBS"),
        ])),
]

# Uploads wait here until the sysop has checked them; PCBoard writes these
# lines itself, so there is no banner.
MAIN_UPLOAD = ("C:\\PCB\\MAIN\\UPLOAD", [
    *entry("PIXPAINT.ZIP", 301442, "03-02-26",
           "Pixel Paint - 256 colour painting for VGA",
           uploader="Tom Ashby"),
    *entry("STARCHRT.ZIP", 88420, "03-09-26",
           "Star Chart 2 - the night sky for any date",
           uploader="Dora Fenwick"),
    *entry("TYPETUTR.ZIP", 51230, "03-14-26",
           "Typing tutor with 40 lessons and speed tests",
           uploader="Walter Brenner"),
])

PROG_DIRS = [
    ("C:\\PCB\\PROG\\DIR1", "C:\\FILES\\PROG\\C\\", "C and C++ Sources", dir_file(
        banner_lines("P R O G R A M M I N G  -  C and C++ Sources",
                     "Libraries, examples and small programs with source"),
        [
            entry("CLIBX.ZIP", 142300, "04-02-25",
                  "Extended C library: strings, lists, hashing"),
            entry("MINIED.ZIP", 77130, "08-19-25",
                  "Mini editor in 2000 lines of portable C, good",
                  "for learning how an editor works"),
            entry("SERCOMM.ZIP", 38872, "01-28-26",
                  "Serial port library for 16-bit C compilers",
                  uploader="Nils Ekdahl"),
            entry("JSONDOS.ZIP", 45510, "03-03-26",
                  "JSON parser for 16-bit DOS compilers",
                  uploader="Nils Ekdahl"),
        ])),
    ("C:\\PCB\\PROG\\DIR2", "C:\\FILES\\PROG\\PASCAL\\", "Pascal Sources & Units", dir_file(
        banner_lines("P R O G R A M M I N G  -  Pascal Sources & Units",
                     "Units and programs for Pascal compilers"),
        [
            entry("TPUNITS.ZIP", 212041, "11-11-24",
                  "Pascal units: windows, menus, mouse, dialogs"),
            entry("PASCRC.ZIP", 9812, "07-07-25",
                  "CRC-16 and CRC-32 units with a test program"),
            entry("OBJVIEW.ZIP", 120344, "02-19-26",
                  "Object-oriented text UI framework for Pascal",
                  uploader="Ruth Calloway"),
        ])),
    ("C:\\PCB\\PROG\\DIR3", "C:\\FILES\\PROG\\ASM\\", "Assembly Language", dir_file(
        banner_lines("P R O G R A M M I N G  -  Assembly Language",
                     "Tutorials and routines for the 8086 family"),
        [
            entry("ASMTUT.ZIP", 98301, "06-21-96",
                  "Assembly tutorial, 24 chapters with examples"),
            entry("TSRKIT.ZIP", 30012, "05-05-25",
                  "TSR toolkit: hot keys, pop-ups, unloading"),
            entry("FASTBLT.ZIP", 11204, "12-12-25",
                  "Fast VGA blitter routines, 8086 and 386"),
        ])),
    ("C:\\PCB\\PROG\\DIR4", "C:\\FILES\\PROG\\TOOLS\\", "Programmers' Tools", dir_file(
        banner_lines("P R O G R A M M I N G  -  Programmers' Tools",
                     "Make, cross-reference, hex editors and more"),
        [
            entry("MAKEPLUS.ZIP", 87300, "09-09-25",
                  "Make utility that reads most makefiles"),
            entry("XREF30.ZIP", 54110, "01-15-26",
                  "Cross-reference lister for C, Pascal and ASM"),
            entry("HEXEDIT.ZIP", 64200, "02-28-26",
                  "Hex editor with search, compare and patching",
                  uploader="Ruth Calloway"),
        ])),
]

HAM_DIRS = [
    # Imported from a file-area listing: one name in lower case and one entry
    # without a description, the two things that FIXSIMTEL repairs.
    ("C:\\PCB\\HAM\\DIR1", "C:\\FILES\\HAM\\PACKET\\", "Packet Radio Software", dir_file(
        banner_lines("H A M   R A D I O  -  Packet Radio Software",
                     "TNC tools, packet BBSes and mail forwarding"),
        [
            entry("kiss2net.zip", 66410, "10-30-25",
                  "KISS TNC to network bridge for packet radio"),
            [entry_line("TNCTEST.ZIP", 22016, "11-18-25", "")],
            entry("PKTMAIL.ZIP", 143002, "02-14-26",
                  "Packet mail BBS for one TNC, forwards mail",
                  "to other packet BBSes by script",
                  uploader="Marta Sorensen KD4XQ"),
        ])),
    ("C:\\PCB\\HAM\\DIR2", "C:\\FILES\\HAM\\LOGS\\", "Logging & Contest Programs", dir_file(
        banner_lines("H A M   R A D I O  -  Logging & Contest Programs",
                     "Station logs, contest loggers and QSL helpers"),
        [
            entry("HAMLOG7.ZIP", 255000, "07-16-25",
                  "Station log with QSL tracking and DXCC totals"),
            entry("CONTEST.ZIP", 180212, "11-29-25",
                  "Contest logger, dupe checks, Cabrillo export"),
            entry("GRIDCALC.ZIP", 15880, "03-11-26",
                  "Grid square and distance calculator",
                  uploader="Marta Sorensen KD4XQ"),
        ])),
    ("C:\\PCB\\HAM\\DIR3", "C:\\FILES\\HAM\\ANTENNA\\", "Antenna Design & Propagation", dir_file(
        banner_lines("H A M   R A D I O  -  Antenna Design & Propagation",
                     "Modelling, matching and propagation forecasts"),
        [
            entry("ANTMODEL.ZIP", 130440, "08-01-25",
                  "Wire antenna modelling, gain and SWR plots"),
            entry("PROPCAST.ZIP", 92030, "01-23-26",
                  "HF propagation forecast from solar flux data"),
            entry("YAGICALC.ZIP", 27400, "02-20-26",
                  "Yagi designer for 2 to 8 elements"),
        ])),
]

# (conference name, DIR.LST path, public upload DIR file or "", the folder
# where uploads are stored or "", DLPATH.LST path, directories)
CONFERENCES = [
    ("Main Board", "C:\\PCB\\MAIN\\DIR.LST", MAIN_UPLOAD[0], "C:\\FILES\\MAIN\\UPLOAD\\",
     "C:\\PCB\\MAIN\\DLPATH.LST", MAIN_DIRS),
    ("Programming", "C:\\PCB\\PROG\\DIR.LST", "", "", "C:\\PCB\\PROG\\DLPATH.LST", PROG_DIRS),
    ("Ham Radio", "C:\\PCB\\HAM\\DIR.LST", "", "", "C:\\PCB\\HAM\\DLPATH.LST", HAM_DIRS),
]

# ---------------------------------------------------------------------------
# CNAMES.@@@ in PCBoard's layout: a 2-byte record size (548, little-endian)
# followed by one 548-byte record per conference.  Text fields end with a
# NUL inside their width.
#
# vortain, halbrix and quendo read the file as 548-byte blocks from offset 0,
# so block n is the last two bytes of record n - 1 (the size header for
# n = 0) followed by the first 546 bytes of record n: they see every field
# two bytes early, the two bytes in front of it first.  Those bytes are the
# ends of the fields before (the conference news path and the public upload
# sort type before the public upload DIR file, the directories menu path
# before DIR.LST): NULs and a small number here, as PCBSetup writes them.
# All three programs skip that fill and find the same paths as PCBoard and
# pcbcheck.

CNAMES_RECORD = 548
NAME_AT, NAME_WIDTH = 0, 14
UPLOAD_SORT_AT = 155
UPLOAD_AT, UPLOAD_WIDTH = 156, 29
UPLOAD_FOLDER_AT, UPLOAD_FOLDER_WIDTH = 185, 26
DIRLST_AT, DIRLST_WIDTH = 482, 33
DLPATH_AT, DLPATH_WIDTH = 515, 33
SORT_BY_NAME = 1


def put_field(record, offset, width, text):
    data = text.encode("cp437")
    assert len(data) < width, text  # room for the closing NUL
    record[offset:offset + width] = (data + b"\0").ljust(width, b"\0")


def cnames_file():
    data = bytearray(CNAMES_RECORD.to_bytes(2, "little"))
    for name, dirlst, upload, upload_folder, dlpath, _ in CONFERENCES:
        # Fields that no program reads are left NUL, as PCBSetup leaves
        # an unused path.
        record = bytearray(CNAMES_RECORD)
        assert len(name) <= 12, name  # what the programs show of a name
        put_field(record, NAME_AT, NAME_WIDTH, name)
        record[UPLOAD_SORT_AT] = SORT_BY_NAME
        put_field(record, UPLOAD_AT, UPLOAD_WIDTH, upload)
        put_field(record, UPLOAD_FOLDER_AT, UPLOAD_FOLDER_WIDTH, upload_folder)
        put_field(record, DIRLST_AT, DIRLST_WIDTH, dirlst)
        put_field(record, DLPATH_AT, DLPATH_WIDTH, dlpath)
        data += record
    return bytes(data)


def trimmed(field):
    """A path field without bytes of code 32 or less at either end."""
    return bytes(field).strip(bytes(range(33))).decode("cp437")


def check_cnames(data):
    """Reads the file back as PCBoard does, and as the programs do."""
    assert len(data) == 2 + CNAMES_RECORD * len(CONFERENCES)
    assert int.from_bytes(data[:2], "little") == CNAMES_RECORD
    for n, (name, dirlst, upload, upload_folder, dlpath, _) in enumerate(CONFERENCES):
        record = data[2 + n * CNAMES_RECORD:2 + (n + 1) * CNAMES_RECORD]

        def text(at, width):
            return record[at:at + width].split(b"\0")[0].decode("cp437")
        assert text(NAME_AT, NAME_WIDTH) == name
        assert text(UPLOAD_AT, UPLOAD_WIDTH) == upload
        assert text(UPLOAD_FOLDER_AT, UPLOAD_FOLDER_WIDTH) == upload_folder
        assert text(DIRLST_AT, DIRLST_WIDTH) == dirlst
        assert text(DLPATH_AT, DLPATH_WIDTH) == dlpath
        block = data[n * CNAMES_RECORD:(n + 1) * CNAMES_RECORD]
        assert len(block) == CNAMES_RECORD
        assert block[2:14].rstrip(b"\0").decode("cp437") == name
        for at, width, path in ((156, 29, upload), (482, 33, dirlst)):
            field = block[at:at + width]
            assert trimmed(field) == path            # vortain, quendo
            assert trimmed(field.lstrip(bytes(range(33))).split(b"\0")[0]) == path  # halbrix
    # One block more than there are conferences cannot be read whole.
    assert len(data[len(CONFERENCES) * CNAMES_RECORD:]) < CNAMES_RECORD


# DLPATH.LST: the folders where PCBoard looks for a file that a caller
# downloads, one a line.  The public upload folder is not among them:
# uploads wait there until the sysop has checked them.
def dlpath_file(dirs):
    return [download for _, download, _, _ in dirs]


# DIR.LST: 96-byte records: DIR file path (30 bytes, NUL-padded), download
# path (30 bytes, not read by the programs), description (35 bytes,
# blank-padded), sort type (1 byte).
def dir_lst_file(dirs):
    data = bytearray()
    for dir_path, download, description, _ in dirs:
        record = bytearray(96)
        put_field(record, 0, 30, dir_path)
        put_field(record, 30, 30, download)
        desc = description.encode("cp437")
        assert len(desc) <= 35, description
        record[60:95] = desc.ljust(35, b" ")
        data += record
    return bytes(data)


# ---------------------------------------------------------------------------
# The banner and the top-files bulletin.

BAR = "\u2591\u2592\u2593" + "\u2588" * 45 + "\u2593\u2592\u2591"
BANNER = [
    "      \u2584\u2580\u2584          " + BAR,
    "     \u2590\u2588\u2593\u2588\u258c         " +
    "T H E   L I G H T H O U S E".center(len(BAR)).rstrip(),
    "      \u2588\u2591\u2588          " +
    "Files for DOS, programmers and hams".center(len(BAR)).rstrip(),
    "      \u2588\u2593\u2588          " +
    "Node 1: 555-0147   Node 2: 555-0148   24 hours".center(len(BAR)).rstrip(),
    "    \u2584\u2584\u2588\u2588\u2588\u2584\u2584        " + BAR,
]

TOP_FILES = [
    ("DRAGONQ5.ZIP", 412, "Main Board"),
    ("TINYTERM.ZIP", 377, "Main Board"),
    ("QWKREAD.ZIP", 341, "Main Board"),
    ("FMGR221.ZIP", 298, "Main Board"),
    ("HAMLOG7.ZIP", 251, "Ham Radio"),
    ("TPUNITS.ZIP", 233, "Programming"),
    ("SPACETRD.ZIP", 219, "Main Board"),
    ("CONTEST.ZIP", 187, "Ham Radio"),
    ("MINIED.ZIP", 164, "Programming"),
    ("ARCVU20.ZIP", 150, "Main Board"),
]


def boxed(colour, text):
    return "@X0F\u2502" + colour + text.ljust(77) + "@X0F\u2502"


def top_files_bulletin():
    lines = [
        "@X0F\u2552" + "\u2550" * 77 + "\u2555",
        boxed("@X0E", (BOARD_NAME + " - Top 10 Downloads").center(77)),
        "@X0F\u255e" + "\u2550" * 77 + "\u2561",
        boxed("@X0B", "   ##   File name      Downloads   Conference"),
    ]
    for rank, (name, count, conference) in enumerate(TOP_FILES, 1):
        lines.append(boxed("@X07", "   %2d   %-12s   %9d   %s" %
                           (rank, name, count, conference)))
    # The last line of such a bulletin holds "TOP FILES" and
    # "Bulletin created"; the master list draws its own box bottom there.
    left = "\u2558" + "\u2550" * 6 + " TOP FILES "
    right = " Bulletin created 03-14-26 23:58 " + "\u2550" * 6 + "\u255b"
    lines.append("@X0F" + left + "\u2550" * (79 - len(left) - len(right)) + right)
    assert len(lines[-1]) - 4 == 79
    return lines


# ---------------------------------------------------------------------------
# The main menu: BRDM for callers without graphics (@X codes, which PCBoard
# drops for them), BRDMG for callers in graphics mode, drawn as ANSI
# editors save their screens (control sequences, cursor moves, a SAUCE
# record behind the Ctrl-Z).

MENU_ITEMS = [
    ("F", "File areas", "D", "Download a file"),
    ("M", "Messages", "U", "Upload a file"),
    ("J", "Join a conference", "N", "New files"),
    ("B", "Bulletins", "G", "Goodbye"),
]


def plain_menu():
    lines = ["@X1F" + ("Main Menu - " + BOARD_NAME).center(79), "@X07"]
    for left_key, left, right_key, right in MENU_ITEMS:
        lines.append("   @X0E(%s)@X07 %-28s @X0E(%s)@X07 %s" % (left_key, left, right_key, right))
    lines += ["", "@X0A@FIRST@, you have @TIMELEFT@ minutes left.@X07"]
    return lines


def sauce_tail(title, author, group, date, comments):
    """Ctrl-Z, the comment block and the 128-byte SAUCE record."""
    def field(text, width):
        return text.encode("cp437").ljust(width, b" ")[:width]
    record = (b"SAUCE00" + field(title, 35) + field(author, 20) + field(group, 20) +
              date.encode("ascii") + bytes(4) + b"\x01\x01" + b"\x50\x00\x19\x00" +
              bytes(4) + bytes([len(comments)]) + bytes(23))
    assert len(record) == 128
    block = b"COMNT" + b"".join(field(line, 64) for line in comments) if comments else b""
    return b"\x1a" + block + record


def ansi_menu():
    esc = "\x1b["
    out = [esc + "0m" + esc + "2J" + esc + "H"]
    title = "T H E   L I G H T H O U S E"
    out.append(esc + "1;37;44m" + title.center(79).rstrip() + esc + "K" + esc + "0m\r\n")
    out.append(esc + "34m" + "\u2580" * 79 + esc + "0m\r\n\r\n")
    out.append(esc + "36m\u2554" + "\u2550" * 52 + "\u2557\r\n")
    for left_key, left, right_key, right in MENU_ITEMS:
        # The inside of the box is skipped with cursor-forward, as editors
        # save it.
        out.append("\u2551" + esc + "2C" + esc + "1;33m" + left_key + esc + "0;36m)" +
                   esc + "1C" + esc + "37m" + left + esc + "%dC" % (22 - len(left)) +
                   esc + "1;33m" + right_key + esc + "0;36m)" + esc + "1C" + esc + "37m" +
                   right + esc + "%dC" % (22 - len(right)) + esc + "36m\u2551\r\n")
    out.append("\u255a" + "\u2550" * 52 + "\u255d\r\n")
    # The lighthouse beside the box, put in from below: up into the rows of
    # the box, then back down.
    house = [("1;33", "\u2584\u2588\u2584"), ("1;37", "\u2590\u2588\u258c"),
             ("0;31", "\u2588\u2588\u2588"), ("1;37", "\u2588\u2588\u2588"),
             ("0;31", "\u2588\u2588\u2588"), ("0;34", "\u2584\u2588\u2588\u2588\u2584")]
    out.append(esc + "s" + esc + "%dA" % (len(house) + 1))
    for colour, glyphs in house:
        column = 64 if len(glyphs) == 3 else 63
        out.append(esc + "%dC" % column + esc + colour + "m" + glyphs +
                   esc + "%dD" % (column + len(glyphs)) + esc + "1B")
    out.append(esc + "u")
    out.append("\r\n" + esc + "5;1;32m*" + esc + "0;32m @FIRST@, you have @TIMELEFT@ minutes left." +
               esc + "0m\r\n")
    data = "".join(out).encode("cp437")
    return data + sauce_tail("Main menu", "The sysop", BOARD_NAME, "19940315",
                             ["Drawn for the sample board of the suite"])


# ---------------------------------------------------------------------------
# Configuration files.  A value that happens to contain another keyword is
# taken by that keyword when it is tested first, so each line is checked
# against the keyword tests of the program it is written for.

VORTAIN_KEYWORDS = [
    ("NAME", "start"), ("OLDDAYS", "any"), ("COMPRESSPATH", "any"),
    ("SIZESINKB", "any"), ("HOTFILES", "any"), ("FOOTER", "any"),
    ("PUBLICUPLOAD", "any"), ("BANNER", "any"), ("TITLE", "start"),
    ("INCDIRS", "any"), ("END", "start"), ("HDR", "start"),
    ("OUTPUT", "any"), ("REPORTPCB", "any"), ("FRAMECOL", "any"),
    ("TITCOL", "any"), ("CNAMES", "any"), ("NUMREPCOL", "any"),
    ("SHORTFORMAT", "any"), ("MIXCASE", "any"), ("DESCREPCOL", "any"),
    ("REPORTASCII", "any"), ("FILEREPCOL", "any"), ("SIZEREPCOL", "any"),
    ("PROCESS", "any"),
]
HALBRIX_KEYWORDS = [
    ("NAME", "start"), ("OLDDAYS", "any"), ("PUBLICUPLOAD", "any"),
    ("TOTALREPPCB", "any"), ("TOTALREPASCII", "any"), ("BANNER", "any"),
    ("TITLE", "start"), ("START", "any"), ("END", "start"), ("HDR", "start"),
    ("OUTPUT", "any"), ("REPORTPCB", "any"), ("FIXSIMTEL", "any"),
    ("FRAMECOL", "any"), ("TITCOL", "any"), ("CNAMES", "any"),
    ("NUMREPCOL", "any"), ("DESCREPCOL", "any"), ("REPORTASCII", "any"),
    ("FILEREPCOL", "any"), ("SIZEREPCOL", "any"), ("PROCESS", "any"),
]
QUENDO_KEYWORDS = [
    (kw, "start") for kw in (
        "TOTALREPPCB", "TOTALREPASCII", "PROCESS", "CNAMES", "FRAMECOL",
        "TITCOL", "NUMREPCOL", "DESCREPCOL", "SIZEREPCOL", "FILEREPCOL",
        "PUBLICUPLOAD", "VERBOSEBULLETINS", "NAME")
]


def winning_keyword(line, keywords):
    text = line.strip(" ")
    if not text or text.startswith(";"):
        return None
    for keyword, test in keywords:
        if test == "start":
            if text[:len(keyword)].upper() == keyword:
                return keyword
        elif keyword in text.upper():
            return keyword
    return None


def check_config(name, lines, keywords):
    for line in lines:
        meant = line.split()[0].upper() if line.strip(" ") else ""
        if not meant or meant.startswith(";"):
            assert winning_keyword(line, keywords) is None, (name, line)
            continue
        got = winning_keyword(line, keywords)
        assert got == meant, "%s: %r is read as a %s line" % (name, line, got)


VORTAIN_CFG = [
    "; VORTAIN.CFG - the nightly list of all files of the Main Board",
    ";",
    "; One keyword a line with its value behind it: no \"=\", and a \";\"",
    "; starts a comment only at the beginning of a line.  Keep keyword",
    "; names out of paths and titles: a keyword found inside a value can",
    "; take the whole line.",
    ";",
    "NAME " + BOARD_NAME,
    "TITLE Complete list of files on the Main Board",
    "CNAMES C:\\PCB\\CNAMES.@@@",
    "PROCESS 0",
    "OUTPUT C:\\PCB\\GEN\\ALLFILES.LST",
    ";",
    "; 0 lists every file and marks the files of the last 30 days with \"+\".",
    "OLDDAYS 0",
    "; Section headings: 1 to 9 choose the design, 5 is plain ASCII.",
    "HDR 3",
    ";",
    "; Put at the top of the list: our logo and the top-10 bulletin.",
    "BANNER C:\\PCB\\BANNER.TXT",
    "HOTFILES C:\\PCB\\BLT\\TOP10.PCB",
    "; List the uploads that are waiting for review as a section of their own.",
    "PUBLICUPLOAD",
    ";",
    "; The summary of the directories as two bulletins: with PCBoard colour",
    "; codes and in plain text.",
    "REPORTPCB C:\\PCB\\GEN\\ALLSUM.PCB",
    "REPORTASCII C:\\PCB\\GEN\\ALLSUM.TXT",
    "FRAMECOL @X09",
    "TITCOL @X0F",
    "NUMREPCOL @X0E",
    "DESCREPCOL @X0B",
    "FILEREPCOL @X0A",
    "SIZEREPCOL @X0C",
    ";",
    "; Pack the list into C:\\PCB\\GEN\\ALLFILES.ZIP for download (needs",
    "; PKZIP.EXE in the current directory or on the PATH):",
    "; COMPRESSPATH C:\\PCB\\GEN",
]

NEWFILES_CFG = [
    "; NEWFILES.CFG - the files of the last 30 days on the Main Board",
    ";",
    "; Complete on its own.  When it follows VORTAIN.CFG on one command line,",
    "; what VORTAIN.CFG switched on (banner, top-10 bulletin, public uploads,",
    "; colours) stays on here too, so every output path is named again below:",
    "; otherwise this list would overwrite the all-files outputs.",
    ";",
    "NAME " + BOARD_NAME,
    "TITLE Files of the last 30 days on the Main Board",
    "CNAMES C:\\PCB\\CNAMES.@@@",
    "PROCESS 0",
    "OUTPUT C:\\PCB\\GEN\\NEWFILES.LST",
    "OLDDAYS 30",
    "; Plain ASCII headings for callers without a colour terminal.",
    "HDR 5",
    "REPORTPCB C:\\PCB\\GEN\\NEWSUM.PCB",
    "REPORTASCII C:\\PCB\\GEN\\NEWSUM.TXT",
]

HALBRIX_CFG = [
    "; HALBRIX.CFG - a heading above every file directory of conferences 0-2",
    ";",
    "; Writes a .HEA file beside each DIR file and puts a line that shows it",
    "; at the top of the DIR file.  It may run while callers are online: each",
    "; DIR file is replaced whole, in one step, by its new version, and the",
    "; upload lines that PCBoard adds to it meanwhile are kept (sysop guide,",
    "; section 7).  In the nightly job, halbrix runs before vortain and quendo.",
    ";",
    "NAME " + BOARD_NAME,
    "CNAMES C:\\PCB\\CNAMES.@@@",
    "; A range, or a list such as 0,2.",
    "PROCESS 0-2",
    "HDR 3",
    "; Also head the public upload directory of each conference.",
    "PUBLICUPLOAD",
    "; Repair imported entries: file names in capitals, \"*** No Description",
    "; Available ***\" where the description is missing.",
    "FIXSIMTEL",
]

QUENDO_CFG = [
    "; QUENDO.CFG - files and kilobytes per conference, as two bulletins",
    ";",
    "NAME " + BOARD_NAME,
    "CNAMES C:\\PCB\\CNAMES.@@@",
    "; Conference numbers and ranges, separated by commas or blanks.",
    "PROCESS 0-2",
    "; Count the uploads that are waiting for review as well.",
    "PUBLICUPLOAD",
    "TOTALREPPCB C:\\PCB\\GEN\\TOTALS.PCB",
    "TOTALREPASCII C:\\PCB\\GEN\\TOTALS.TXT",
    "FRAMECOL @X09",
    "TITCOL @X0F",
    "NUMREPCOL @X0E",
    "DESCREPCOL @X0B",
    "FILEREPCOL @X0A",
    "SIZEREPCOL @X0C",
    "; One row per directory instead of one per conference:",
    "; VERBOSEBULLETINS",
]


# ---------------------------------------------------------------------------

# The faults of the download folders: a listed file that is not there, and
# a file that no DIR file lists.
DOWNLOAD_FAULTS = {
    "missing": "C:\\FILES\\MAIN\\DOORS\\LOTTODR.ZIP",
    "unlisted": ("C:\\FILES\\PROG\\TOOLS\\", "DEBUG32.ZIP", 71503),
}


def listed_files(lines):
    """(name, size) of every entry of a DIR file that is not marked DELETE."""
    for line in lines:
        if len(line) >= 33 and line[20].isdigit() and line[23:29] != "DELETE":
            yield line[:12].strip().upper(), int(line[12:21])


def write_download_folders(drive_c):
    def host(dos_path):
        return os.path.join(drive_c, *dos_path[3:].rstrip("\\").split("\\"))

    def write_empty(dos_path, size):
        os.makedirs(os.path.dirname(host(dos_path)), exist_ok=True)
        with open(host(dos_path), "wb") as f:
            f.truncate(size)  # a hole of |size| bytes: no disk space used

    for _, _, upload, upload_folder, _, dirs in CONFERENCES:
        areas = [(download, lines) for _, download, _, lines in dirs]
        if upload:
            areas.append((upload_folder, MAIN_UPLOAD[1]))
        for folder, lines in areas:
            os.makedirs(host(folder), exist_ok=True)
            for name, size in listed_files(lines):
                path = folder + name
                if path != DOWNLOAD_FAULTS["missing"]:
                    write_empty(path, size)
    folder, name, size = DOWNLOAD_FAULTS["unlisted"]
    write_empty(folder + name, size)
    return 0


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--download-folders":
        return write_download_folders(sys.argv[2])
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    cnames = cnames_file()
    check_cnames(cnames)
    write_bytes("C:\\PCB\\CNAMES.@@@", cnames)

    for _, dirlst, upload, _, dlpath, dirs in CONFERENCES:
        write_bytes(dirlst, dir_lst_file(dirs))
        write_lines(dlpath, dlpath_file(dirs))
        for dir_path, _, _, lines in dirs:
            write_lines(dir_path, lines,
                        eof_mark=dir_path.endswith("MAIN\\DIR5"), width=78)
    write_lines(MAIN_UPLOAD[0], MAIN_UPLOAD[1], width=78)

    write_lines("C:\\PCB\\BANNER.TXT", BANNER)
    write_lines("C:\\PCB\\BLT\\TOP10.PCB", top_files_bulletin())
    write_lines("C:\\PCB\\GEN\\BRDM", plain_menu())
    write_bytes("C:\\PCB\\GEN\\BRDMG", ansi_menu())

    for name, lines, keywords in (
            ("VORTAIN.CFG", VORTAIN_CFG, VORTAIN_KEYWORDS),
            ("NEWFILES.CFG", NEWFILES_CFG, VORTAIN_KEYWORDS),
            ("HALBRIX.CFG", HALBRIX_CFG, HALBRIX_KEYWORDS),
            ("QUENDO.CFG", QUENDO_CFG, QUENDO_KEYWORDS)):
        check_config(name, lines, keywords)
        write_lines("C:\\PCB\\" + name, lines)

    # The outputs of the sample configurations go here.
    write_bytes("C:\\PCB\\GEN\\.keep", b"")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The layer check. The layer table of docs/architecture.md names every folder of src/ and
tools/, top to bottom, with the folders it builds on and the libraries whose headers it may
hold. This script fails, one line per fault, when

  - a quoted #include reaches a folder that the including folder does not build on, directly or
    through the folders it builds on;
  - a Qt, X11, SDL, mpv, libarchive, libjpeg, Vorbis or POSIX header appears in a folder that may
    not hold it;
  - the tests of a folder that may hold no Qt include a Qt header or declare a Qt test
    (vexa_test(... QT)): they run without a display, unless the folder's row names "display"
    (its classes stand on a platform layer's widgets);
  - a folder with sources has no row, a row names a folder that does not exist, or a row builds
    on a folder that is not below it in the table.

Run it from anywhere, without arguments: python3 scripts/check_layers.py
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLE = ROOT / "docs" / "architecture.md"
SOURCE_SUFFIXES = {".h", ".cpp"}

# The libraries whose headers only some folders may hold, each with the pattern of its headers.
# The tree includes the C++ forms of the C library (<ctime>, <csignal>); <time.h> and <signal.h>
# are included for their POSIX functions, so they count as POSIX headers.
LIBRARIES = {
    "Qt": re.compile(r"^(Q[A-Z]\w*|Qt\w*)(/.*)?$"),
    "X11": re.compile(r"^X11/"),
    "SDL": re.compile(r"^SDL2?(_\w+)?\.h$|^SDL2/"),
    "mpv": re.compile(r"^mpv/"),
    "libarchive": re.compile(r"^archive(_entry)?\.h$"),
    "libjpeg": re.compile(r"^(jpeglib|jerror|jconfig|jmorecfg)\.h$"),
    "Vorbis": re.compile(r"^(vorbis|ogg)/"),
    "POSIX": re.compile(
        r"^(unistd|fcntl|dirent|pwd|grp|spawn|poll|pthread|dlfcn|termios|signal|time|sched|semaphore|"
        r"libgen|fnmatch|glob|netdb|syslog|utime|wordexp|strings)\.h$|^(sys|netinet|arpa)/"
    ),
}

# Not a library: a folder that holds no Qt header, but whose tests need a display.
DISPLAY = "display"

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
QT_TEST = re.compile(r"^\s*vexa_test\(\s*(\w+)\s+QT\b")
TABLE_ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|([^|]*)\|([^|]*)\|")


class Row:
    def __init__(self, folder, builds_on, may_hold, line):
        self.folder = folder
        self.builds_on = builds_on
        self.may_hold = may_hold
        self.line = line


def read_table(faults):
    """The rows of the layer table, top to bottom."""
    rows = []
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        match = TABLE_ROW.match(line)
        if not match:
            continue
        builds_on = re.findall(r"`([^`]+)`", match.group(2))
        may_hold = [word.strip() for word in match.group(3).split(",") if word.strip() not in ("", "—")]
        for library in may_hold:
            if library not in LIBRARIES and library != DISPLAY:
                faults.append(f"{TABLE.relative_to(ROOT)}:{number}: {match.group(1)} may hold "
                              f"'{library}', which is none of {', '.join([*LIBRARIES, DISPLAY])}")
        rows.append(Row(match.group(1), builds_on, set(may_hold), number))
    if not rows:
        faults.append(f"{TABLE.relative_to(ROOT)}: no layer table (rows of the form | `folder` | ...)")
    return rows


def folder_path(folder):
    """Folders are named relative to src/, except the tools."""
    return ROOT / folder if folder.startswith("tools/") else ROOT / "src" / folder


def source_files(directory):
    return sorted(p for p in directory.iterdir() if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def source_folders():
    """Every folder of src/ and tools/ that holds sources, named as the table names it."""
    folders = set()
    for top in (ROOT / "src", ROOT / "tools"):
        for directory in [top, *top.rglob("*")]:
            if directory.is_dir() and source_files(directory):
                relative = directory.relative_to(ROOT / "src" if top.name == "src" else ROOT)
                folders.add(relative.as_posix())
    return folders


def check_table(rows, faults):
    where = TABLE.relative_to(ROOT)
    position = {}
    for index, row in enumerate(rows):
        if row.folder in position:
            faults.append(f"{where}:{row.line}: {row.folder} has a second row")
        position[row.folder] = index
        if not folder_path(row.folder).is_dir():
            faults.append(f"{where}:{row.line}: {row.folder} does not exist")
    for index, row in enumerate(rows):
        for below in row.builds_on:
            if below not in position:
                faults.append(f"{where}:{row.line}: {row.folder} builds on {below}, which has no row")
            elif position[below] <= index:
                faults.append(f"{where}:{row.line}: {row.folder} builds on {below}, which is not below it")
    for folder in sorted(source_folders() - set(position)):
        faults.append(f"{folder_path(folder).relative_to(ROOT)} holds sources but has no row in {where}: "
                      f"add one that names what it builds on")


def reachable(rows):
    """For each folder, every folder it may include: those it builds on and everything below them."""
    by_folder = {row.folder: row for row in rows}
    closure = {}

    def visit(folder):
        if folder not in closure:
            closure[folder] = set()
            for below in by_folder[folder].builds_on if folder in by_folder else ():
                closure[folder] |= {below} | visit(below)
        return closure[folder]

    for row in rows:
        visit(row.folder)
    return closure


def check_library_header(rows, where, header, allowed, folder, faults):
    for library, pattern in LIBRARIES.items():
        if pattern.search(header) and library not in allowed:
            holders = [row.folder for row in rows if library in row.may_hold]
            rooms = f"only {', '.join(holders)} may hold" if holders else "no folder may hold yet"
            faults.append(f"{where}: includes <{header}> of {library}, which {rooms}, not {folder} "
                          f"(see {TABLE.relative_to(ROOT)})")


def check_sources(rows, faults):
    closure = reachable(rows)
    for row in rows:
        directory = folder_path(row.folder)
        if not directory.is_dir():
            continue
        for path in source_files(directory):
            text = path.read_text(encoding="latin-1").splitlines()
            for number, line in enumerate(text, 1):
                where = f"{path.relative_to(ROOT)}:{number}"
                quoted = QUOTED_INCLUDE.match(line)
                if quoted:
                    included = quoted.group(1)
                    target = included.rsplit("/", 1)[0] if "/" in included else row.folder
                    if target != row.folder and target not in closure[row.folder]:
                        builds_on = ", ".join(row.builds_on) or "nothing"
                        faults.append(f'{where}: includes "{included}", but {row.folder} may not include '
                                      f"{target} (it builds on {builds_on}; see {TABLE.relative_to(ROOT)})")
                angle = ANGLE_INCLUDE.match(line)
                if angle:
                    check_library_header(rows, where, angle.group(1), row.may_hold, row.folder, faults)


def check_tests(rows, faults):
    """The tests of a folder that holds sources but may hold no Qt run without a display."""
    for row in rows:
        tests = ROOT / "tests" / row.folder
        if row.may_hold & {"Qt", DISPLAY} or not tests.is_dir() or not folder_path(row.folder).is_dir():
            continue
        if not source_files(folder_path(row.folder)):
            continue
        for path in source_files(tests):
            for number, line in enumerate(path.read_text(encoding="latin-1").splitlines(), 1):
                angle = ANGLE_INCLUDE.match(line)
                if angle and LIBRARIES["Qt"].search(angle.group(1)):
                    faults.append(f"{path.relative_to(ROOT)}:{number}: includes <{angle.group(1)}>, but the "
                                  f"tests of {row.folder}, which holds no Qt, run without a display")
        cmake = tests / "CMakeLists.txt"
        if cmake.is_file():
            for number, line in enumerate(cmake.read_text(encoding="utf-8").splitlines(), 1):
                qt_test = QT_TEST.match(line)
                if qt_test:
                    faults.append(f"{cmake.relative_to(ROOT)}:{number}: {qt_test.group(1)} is a Qt test, but "
                                  f"the tests of {row.folder}, which holds no Qt, run without a display")


def main():
    faults = []
    rows = read_table(faults)
    if rows:
        check_table(rows, faults)
        check_sources(rows, faults)
        check_tests(rows, faults)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layer check: {len(faults)} fault(s) against the layer table of "
              f"{TABLE.relative_to(ROOT)}", file=sys.stderr)
        return 1
    print(f"layer check: {len(rows)} folders keep to the layer table of {TABLE.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

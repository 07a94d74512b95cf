"""The characters the game can show, read from its sources.

Every text a player sees is written out in the code (src/) or in the data files
(assets/data/*.tsv, assets/*.txt); the Chinese in them is never escaped (the only
\\u escapes are ICU character classes such as [\\u4e00-\\u9fff]). So the union of the
characters in those files, plus printable ASCII for numbers, names and hotkeys, covers
every text. Comments add a few characters more, which costs nothing worth a parser.
"""
import pathlib

SOURCE_PATTERNS = ("src/**/*.cpp", "src/**/*.h", "assets/data/*.tsv", "assets/*.txt")

# Pictures drawn by the symbol and emoji fonts (dice faces, squares, menu icons) and
# the emoji presentation selector; the game's own text font need not have them.
PICTURE_RANGES = ((0x2600, 0x27BF), (0xFE00, 0xFE0F), (0x1F000, 0x1FAFF))


def source_files(root):
    root = pathlib.Path(root)
    files = set()
    for pattern in SOURCE_PATTERNS:
        files.update(path for path in root.glob(pattern) if path.is_file())
    return sorted(files)


def characters_of(paths):
    shown = {chr(code) for code in range(0x20, 0x7F)}
    for path in paths:
        text = pathlib.Path(path).read_text(encoding="utf-8")
        shown.update(ch for ch in text if ord(ch) >= 0xA0 or ch == "\u3000")
    return shown


def is_picture(ch):
    code = ord(ch)
    return any(low <= code <= high for low, high in PICTURE_RANGES)

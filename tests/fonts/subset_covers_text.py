#!/usr/bin/env python3
"""Every character the game can show is in the game's own font.

    subset_covers_text.py SOURCE_ROOT SUBSET_FONT

A Chinese character added to a table or a text in the code, that the subset was not cut
again for or that Noto Sans CJK SC lacks, would draw as an empty box on a machine with
no other font; this names it. Pictures (dice faces, emoji) are another font's job.
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

root, font_file = sys.argv[1:]
sys.path.insert(0, str(pathlib.Path(root) / "assets" / "fonts"))
import game_characters  # noqa: E402

files = game_characters.source_files(root)
assert any(path.suffix == ".tsv" for path in files), "the data tables were not read"
shown = game_characters.characters_of(files)
# Words every board shows: if these are not collected, the collector reads nothing.
for word in ("金币", "体力", "钻石", "名声"):
    assert set(word) <= shown, f"{word} is not among the collected characters"

provided = set(TTFont(font_file).getBestCmap())
missing = sorted(ch for ch in shown
                 if ord(ch) not in provided and not game_characters.is_picture(ch))
if missing:
    print(f"{font_file} lacks {len(missing)} characters the game shows:")
    for ch in missing:
        where = next(path for path in files if ch in path.read_text(encoding="utf-8"))
        print(f"  U+{ord(ch):04X} {ch}  (first in {where.relative_to(root)})")
    sys.exit(1)
print(f"all {len(shown)} characters the game shows are in {font_file}")

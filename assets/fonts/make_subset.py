#!/usr/bin/env python3
"""Cuts the game's own text font out of Noto Sans CJK SC.

    make_subset.py SOURCE_ROOT FONT_FILE OUTPUT

FONT_FILE is NotoSansCJK-Regular.ttc (or any font); from a collection the face named
Noto Sans CJK SC is taken. The subset keeps only the characters the game can show
(game_characters.py), with the same outlines, advances and hints, so text looks and
measures as before: about 320 KB instead of the 19 MB collection. Without the hints it
would be 275 KB, but the small labels of the squares draw visibly softer.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

import game_characters

FAMILY = "Noto Sans CJK SC"


def family_of(font):
    return font["name"].getDebugName(1)


def open_face(path):
    with open(path, "rb") as stream:
        is_collection = stream.read(4) == b"ttcf"
    faces = TTCollection(path).fonts if is_collection else [TTFont(path)]
    named = [index for index, face in enumerate(faces) if family_of(face) == FAMILY]
    if not named:
        sys.exit(f"{path} is not {FAMILY} (Debian: fonts-noto-cjk)")
    return TTFont(path, fontNumber=named[0], lazy=False) if is_collection else TTFont(path)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, font_file, output = sys.argv[1:]
    shown = game_characters.characters_of(game_characters.source_files(root))
    font = open_face(font_file)
    options = subset.Options()
    options.hinting = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(ch) for ch in shown))
    subsetter.subset(font)
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    font.save(output)
    # A character the face lacks is left for the font test to name.
    kept = len(font.getBestCmap())
    print(f"{output}: {kept} characters, {pathlib.Path(output).stat().st_size} bytes")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The icons the game draws: kept in the repository, brought in from the Game Icons set.

  game_icons.py copy SVG_DIR ICONS_TXT OUT_DIR
      what the build runs: copies every icon ICONS_TXT names from SVG_DIR (the
      repository's assets/icons/game-icons) into OUT_DIR with the table and the
      set's licence note, and refuses a table naming an icon SVG_DIR lacks.
  game_icons.py update ICONS_TXT SVG_DIR
      what a maintainer runs after naming a new icon in ICONS_TXT: fetches the
      pinned version of the set with npm and extracts the named icons into
      SVG_DIR, to be committed.
  game_icons.py fetch VERSION INTEGRITY TARBALL
      runs `npm pack` for that version of the set, checks the tarball's sha512
      against INTEGRITY and leaves it at TARBALL.
  game_icons.py extract TARBALL ICONS_TXT OUT_DIR
      writes OUT_DIR/<icon>.svg (white on transparent, 512 x 512) for every icon
      ICONS_TXT names and the set's licence note.

Standard library only: the build runs it with whatever Python 3 is there.
"""

import base64
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "@iconify-json/game-icons"
# The version the committed icons were extracted from, and its npm integrity.
VERSION = "1.2.4"
INTEGRITY = ("sha512-/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3W"
             "HeDfkg==")
ICON_NAME = re.compile(r"^[a-z0-9]+(-[a-z0-9]+)*$")


def fail(message):
    sys.exit("game_icons.py: " + message)


def sha512_integrity(path):
    digest = hashlib.sha512()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 16), b""):
            digest.update(block)
    return "sha512-" + base64.b64encode(digest.digest()).decode("ascii")


def fetch(version, integrity, tarball):
    if shutil.which("npm") is None:
        fail("npm is not installed (Debian package npm); it fetches the icon set " + PACKAGE)
    os.makedirs(os.path.dirname(tarball) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory(dir=os.path.dirname(tarball) or ".") as work:
        result = subprocess.run(
            ["npm", "pack", "--loglevel", "error", "--pack-destination", work, PACKAGE + "@" + version],
            cwd=work, capture_output=True, text=True)
        packed = [name for name in os.listdir(work) if name.endswith(".tgz")]
        if result.returncode != 0 or len(packed) != 1:
            fail("could not fetch the icon set %s@%s with npm pack (is the npm registry "
                 "reachable?). The build needs no fetch: the icons it uses are in "
                 "assets/icons/game-icons.\n%s"
                 % (PACKAGE, version, (result.stderr or result.stdout).strip()))
        fetched = os.path.join(work, packed[0])
        found = sha512_integrity(fetched)
        if found != integrity:
            fail("the fetched %s@%s is not the pinned one: sha512 %s, expected %s"
                 % (PACKAGE, version, found, integrity))
        os.replace(fetched, tarball)


def read_wanted(icons_txt):
    """The icon names the table uses, with the line each first appears on."""
    wanted = {}
    with open(icons_txt, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            words = line.split("#", 1)[0].split()
            # The header line, which names the fields, as in every table of the game.
            if not words or words == ["picture", "icon"]:
                continue
            if len(words) != 2 or not ICON_NAME.match(words[1]):
                fail("%s:%d: expected 'picture icon-name', got '%s'"
                     % (icons_txt, number, line.strip()))
            wanted.setdefault(words[1], number)
    return wanted


def read_set(tarball):
    with tarfile.open(tarball, "r:gz") as archive:
        icons = json.load(archive.extractfile("package/icons.json"))
        info = json.load(archive.extractfile("package/info.json"))
    return icons, info


def body_of(icons, name):
    aliases = icons.get("aliases", {})
    seen = set()
    while name not in icons["icons"] and name in aliases and name not in seen:
        seen.add(name)
        name = aliases[name]["parent"]
    icon = icons["icons"].get(name)
    return None if icon is None else icon["body"]


def extract(tarball, icons_txt, out_dir):
    wanted = read_wanted(icons_txt)
    icons, info = read_set(tarball)
    width = icons.get("width", 512)
    height = icons.get("height", 512)
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.endswith(".svg") and name[:-4] not in wanted:
            os.remove(os.path.join(out_dir, name))
    for name, number in sorted(wanted.items()):
        body = body_of(icons, name)
        if body is None:
            fail("%s:%d: the set has no icon '%s'" % (icons_txt, number, name))
        # White shapes: the game tints them when it draws them.
        body = body.replace("currentColor", "#ffffff")
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
               'viewBox="0 0 %d %d">%s</svg>\n' % (width, height, width, height, body))
        with open(os.path.join(out_dir, name + ".svg"), "w", encoding="utf-8") as file:
            file.write(svg)
    write_licence(info, out_dir)


def write_licence(info, out_dir):
    author = info.get("author", {})
    licence = info.get("license", {})
    with open(os.path.join(out_dir, "LICENSE"), "w", encoding="utf-8") as file:
        file.write("Icons from %s by %s (%s), https://game-icons.net\n"
                   "Licence: %s, %s\n"
                   % (info.get("name", "Game Icons"), author.get("name", "GameIcons"),
                      author.get("url", ""), licence.get("title", "CC BY 3.0"),
                      licence.get("url", "")))


def copy(svg_dir, icons_txt, out_dir):
    wanted = read_wanted(icons_txt)
    for name, number in sorted(wanted.items()):
        if not os.path.isfile(os.path.join(svg_dir, name + ".svg")):
            fail("%s:%d: no icon '%s' in %s; add it with: game_icons.py update %s %s"
                 % (icons_txt, number, name, svg_dir, icons_txt, svg_dir))
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.endswith(".svg") and name[:-4] not in wanted:
            os.remove(os.path.join(out_dir, name))
    for name in wanted:
        shutil.copyfile(os.path.join(svg_dir, name + ".svg"), os.path.join(out_dir, name + ".svg"))
    shutil.copyfile(os.path.join(svg_dir, "LICENSE"), os.path.join(out_dir, "LICENSE"))
    shutil.copyfile(icons_txt, os.path.join(out_dir, "icons.txt"))


def update(icons_txt, svg_dir):
    with tempfile.TemporaryDirectory() as work:
        tarball = os.path.join(work, "game-icons.tgz")
        fetch(VERSION, INTEGRITY, tarball)
        extract(tarball, icons_txt, svg_dir)


def main(argv):
    if len(argv) == 5 and argv[1] == "copy":
        copy(argv[2], argv[3], argv[4])
    elif len(argv) == 4 and argv[1] == "update":
        update(argv[2], argv[3])
    elif len(argv) == 5 and argv[1] == "fetch":
        fetch(argv[2], argv[3], argv[4])
    elif len(argv) == 5 and argv[1] == "extract":
        extract(argv[2], argv[3], argv[4])
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)

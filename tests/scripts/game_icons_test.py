#!/usr/bin/env python3
"""The icon steps: the build's copy from the repository's icons, extracting from a small set,
and fetching through a stand-in npm."""

import base64
import hashlib
import io
import json
import os
import stat
import subprocess
import sys
import tarfile
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "game_icons.py")


def make_set(path):
    icons = {
        "prefix": "game-icons",
        "width": 512,
        "height": 512,
        "icons": {
            "wheat": {"body": '<path fill="currentColor" d="M0 0h512v512z"/>'},
            "dice-six-faces-six": {"body": '<path fill="currentColor" d="M1 1h9z"/>'},
        },
        "aliases": {"corn": {"parent": "wheat"}},
    }
    info = {"name": "Game Icons", "author": {"name": "GameIcons"},
            "license": {"title": "CC BY 3.0"}}
    with tarfile.open(path, "w:gz") as archive:
        for name, content in (("package/icons.json", icons), ("package/info.json", info)):
            data = json.dumps(content).encode("utf-8")
            member = tarfile.TarInfo(name)
            member.size = len(data)
            archive.addfile(member, io.BytesIO(data))


def run(*args, env=None):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True,
                          env=env)


class Extract(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.dir = self.work.name
        self.tarball = os.path.join(self.dir, "set.tgz")
        make_set(self.tarball)
        self.out = os.path.join(self.dir, "icons")

    def tearDown(self):
        self.work.cleanup()

    def table(self, text):
        path = os.path.join(self.dir, "icons.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def test_writes_each_named_icon_white_with_the_table_and_the_licence(self):
        os.makedirs(self.out)
        open(os.path.join(self.out, "stale.svg"), "w").close()
        table = self.table("# squares\nsquare/平原 wheat\nsquare/草原 corn  # an alias\n"
                           "dice/6 dice-six-faces-six\n")
        result = run("extract", self.tarball, table, self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.out)),
                         ["LICENSE", "corn.svg", "dice-six-faces-six.svg", "wheat.svg"])
        with open(os.path.join(self.out, "corn.svg"), encoding="utf-8") as file:
            svg = file.read()
        self.assertIn('viewBox="0 0 512 512"', svg)
        self.assertIn('fill="#ffffff"', svg)
        self.assertNotIn("currentColor", svg)
        with open(os.path.join(self.out, "LICENSE"), encoding="utf-8") as file:
            self.assertIn("CC BY 3.0", file.read())

    def test_refuses_a_table_naming_what_the_set_lacks_or_a_malformed_line(self):
        for text, said in (("square/平原 wheat\nsquare/海边 big-wave\n", "icons.txt:2:"),
                           ("square/平原 wheat extra\n", "icons.txt:1:"),
                           ("square/平原 ../wheat\n", "icons.txt:1:")):
            result = run("extract", self.tarball, self.table(text), self.out)
            self.assertNotEqual(result.returncode, 0, text)
            self.assertIn(said, result.stderr, text)


class Copy(unittest.TestCase):
    """The build's step: the icons the table names, from the folder the repository keeps."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.dir = self.work.name
        self.kept = os.path.join(self.dir, "kept")
        os.makedirs(self.kept)
        for name in ("wheat.svg", "castle.svg", "LICENSE"):
            with open(os.path.join(self.kept, name), "w", encoding="utf-8") as file:
                file.write(name)
        self.out = os.path.join(self.dir, "icons")

    def tearDown(self):
        self.work.cleanup()

    def table(self, text):
        path = os.path.join(self.dir, "icons.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)
        return path

    def test_copies_only_the_named_icons_with_the_table_and_the_licence(self):
        os.makedirs(self.out)
        open(os.path.join(self.out, "stale.svg"), "w").close()
        result = run("copy", self.kept, self.table("square/平原 wheat\nsquare/草原 wheat\n"),
                     self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.out)), ["LICENSE", "icons.txt", "wheat.svg"])
        with open(os.path.join(self.out, "wheat.svg"), encoding="utf-8") as file:
            self.assertEqual(file.read(), "wheat.svg")

    def test_refuses_a_table_naming_an_icon_the_repository_lacks(self):
        result = run("copy", self.kept, self.table("square/平原 wheat\nsquare/海边 big-wave\n"),
                     self.out)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("icons.txt:2:", result.stderr)
        self.assertIn("big-wave", result.stderr)
        self.assertIn("update", result.stderr)

    def test_the_repository_keeps_every_icon_its_table_names(self):
        source = os.path.join(os.path.dirname(__file__), "..", "..")
        result = run("copy", os.path.join(source, "assets", "icons", "game-icons"),
                     os.path.join(source, "assets", "icons.txt"), self.out)
        self.assertEqual(result.returncode, 0, result.stderr)


class Fetch(unittest.TestCase):
    """npm is a stand-in on PATH that packs the small set, or fails like an offline npm."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.dir = self.work.name
        self.bin = os.path.join(self.dir, "bin")
        os.makedirs(self.bin)
        self.packed = os.path.join(self.dir, "packed.tgz")
        make_set(self.packed)
        self.tarball = os.path.join(self.dir, "downloads", "set.tgz")

    def tearDown(self):
        self.work.cleanup()

    def stand_in_npm(self, body):
        path = os.path.join(self.bin, "npm")
        with open(path, "w") as file:
            file.write("#!/bin/sh\n" + body)
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
        return dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"])

    def integrity(self):
        with open(self.packed, "rb") as file:
            digest = hashlib.sha512(file.read()).digest()
        return "sha512-" + base64.b64encode(digest).decode("ascii")

    def packing_npm(self):
        # npm pack --loglevel error --pack-destination DIR PACKAGE
        return self.stand_in_npm('cp "%s" "$5/iconify-json-game-icons-1.2.4.tgz"\n' % self.packed)

    def test_keeps_the_package_when_it_is_the_pinned_one(self):
        result = run("fetch", "1.2.4", self.integrity(), self.tarball, env=self.packing_npm())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isfile(self.tarball))

    def test_refuses_a_package_that_is_not_the_pinned_one(self):
        result = run("fetch", "1.2.4", "sha512-AAAA", self.tarball, env=self.packing_npm())
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("not the pinned one", result.stderr)
        self.assertFalse(os.path.exists(self.tarball))

    def test_a_failed_fetch_says_how_to_build_offline(self):
        env = self.stand_in_npm('echo "npm error network ENOTFOUND" >&2\nexit 1\n')
        result = run("fetch", "1.2.4", self.integrity(), self.tarball, env=env)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("assets/icons/game-icons", result.stderr)
        self.assertIn("ENOTFOUND", result.stderr)
        self.assertFalse(os.path.exists(self.tarball))


if __name__ == "__main__":
    unittest.main()

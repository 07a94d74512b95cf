#!/usr/bin/env python3
"""The folder check on small trees: a circle, an include up a floor, the game reaching a
backend, and a folder with no floor are each reported; a tree that keeps its floors passes."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "folder-cycles")


def check(files):
    with tempfile.TemporaryDirectory() as src:
        for path, text in files.items():
            os.makedirs(os.path.join(src, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(src, path), "w", encoding="utf-8") as file:
                file.write(text)
        return subprocess.run([sys.executable, SCRIPT, "--src", src], capture_output=True,
                              text=True)


class FolderCycles(unittest.TestCase):
    def test_a_tree_that_keeps_its_floors_passes(self):
        result = check({"engine/scene/World.h": "",
                        "backends/sdl/SdlWindow.h": '#include "engine/scene/World.h"\n',
                        "board/Dice.h": '#include "engine/scene/World.h"\n',
                        "shell/GameApp.h": '#include "board/Dice.h"\n#include "backends/sdl/SdlWindow.h"\n'})
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_each_fault_is_named(self):
        cases = (
            ({"board/Dice.h": '#include "events/EventEngine.h"\n',
              "events/EventEngine.h": '#include "board/Dice.h"\n'}, "circle of 2 folders: board events"),
            ({"engine/scene/World.h": '#include "shell/GameApp.h"\n', "shell/GameApp.h": ""},
             "engine includes shell"),
            ({"board/Dice.cpp": '#include "backends/sdl/SdlWindow.h"\n',
              "backends/sdl/SdlWindow.h": ""}, "board includes backends"),
            ({"board/Dice.cpp": '#include "timeservice/TimeService.h"\n',
              "timeservice/TimeService.h": ""}, "board includes timeservice"),
            ({"gadgets/Gadget.h": ""}, "folder gadgets stands on no floor"),
        )
        for files, said in cases:
            result = check(files)
            self.assertEqual(result.returncode, 1, said)
            self.assertIn(said, result.stdout)


if __name__ == "__main__":
    unittest.main()

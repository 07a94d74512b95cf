#!/usr/bin/env python3
"""Every text and number the code names is in the data, and the data names nothing the code
does not ask for.

A name is folder.what (texts.tsv, balance.tsv); any string literal in src/ of that shape
whose folder part begins a name in the data is taken as a name the code asks for, unless it
names a file of the data folder ("events.tsv").

Usage: named_content_exists.py SOURCE_DIR
"""

import pathlib
import re
import sys

LITERAL = re.compile(r'"([a-z][a-z_]*\.[A-Za-z0-9_]+)"')


def names_in(path):
    names = []
    header_seen = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line or line.startswith("#"):
            continue
        if not header_seen:
            header_seen = True
            continue
        names.append((line.split("\t", 1)[0], number))
    return names


def main(source):
    root = pathlib.Path(source)
    data = {}
    for table in ("texts.tsv", "balance.tsv"):
        for name, number in names_in(root / "assets" / "data" / table):
            data[name] = f"{table}:{number}"
    sections = {name.split(".", 1)[0] for name in data}
    files = {path.name for path in (root / "assets" / "data").iterdir()}
    asked = {}
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            for match in LITERAL.finditer(line):
                name = match.group(1)
                if name.split(".", 1)[0] in sections and name not in files:
                    asked.setdefault(name, f"{path.relative_to(root)}:{number}")
    problems = [f"{where}: \"{name}\" is not in texts.tsv or balance.tsv"
                for name, where in sorted(asked.items()) if name not in data]
    problems += [f"{where}: \"{name}\" is asked for nowhere in src/"
                 for name, where in sorted(data.items()) if name not in asked]
    for problem in problems:
        print(problem)
    print(f"names in the data: {len(data)}, asked for by the code: {len(asked)}, "
          f"problems: {len(problems)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

"""Fails when a file of a folder reaches itself through the includes of the folder's files.

Usage: check-include-circles.py FOLDER

A header and its source count as one file, Name.h and Name.cpp: a source that includes a
header whose source includes the first header closes a circle as surely as two headers do,
and so does a header that needs a library which needs the header's own source. Only includes
in quotes of files in the folder count.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def includes(folder):
    """Each file's name (without .h or .cpp) and the names of the folder's files it includes."""
    files = [p for p in sorted(folder.iterdir()) if p.suffix in (".h", ".cpp")]
    names = {p.stem for p in files if p.suffix == ".h"}
    graph = {p.stem: set() for p in files}
    for path in files:
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            name = pathlib.PurePath(included).stem
            if included.endswith(".h") and name in names and name != path.stem:
                graph[path.stem].add(name)
    return graph


def circle(graph):
    """A list of names that leads from one back to itself, or None."""
    done, path = set(), []

    def visit(name):
        if name in path:
            return path[path.index(name) :] + [name]
        if name in done:
            return None
        path.append(name)
        for other in sorted(graph[name]):
            found = visit(other)
            if found:
                return found
        path.pop()
        done.add(name)
        return None

    for name in sorted(graph):
        found = visit(name)
        if found:
            return found
    return None


def main(folder):
    found = circle(includes(pathlib.Path(folder)))
    if found:
        sys.exit(f"FAIL: a circle of includes in {folder}: {' -> '.join(found)}")
    print(f"no circle of includes in {folder}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip())
    main(sys.argv[1])

#!/usr/bin/python3
"""Reads one control of a window over the accessibility bus (AT-SPI), as a screen reader does.

Usage: accessible_control.py TITLE ROLE NAME WHAT

The control is the first one of role ROLE whose name is NAME in the window titled TITLE, or,
where NAME ends in "*", whose name begins with what comes before. WHAT is one of:
  text     prints its text (the Text interface)
  center   prints the middle of it on the screen as "X Y", for the mouse
  enabled  exits with 0 where it is enabled, else 1
  name     prints its whole name
Exits with 1 while there is no such window or control.
"""
import sys

import pyatspi

from accessibility_tree import window_titled


def matches(node, role, name):
    if node.getRoleName() != role:
        return False
    if name.endswith("*"):
        return node.name.startswith(name[:-1])
    return node.name == name


def find(node, role, name):
    if matches(node, role, name):
        return node
    for child in node:
        if child is None:
            continue
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def main():
    title, role, name, what = sys.argv[1:5]
    window = window_titled(title)
    control = find(window, role, name) if window is not None else None
    if control is None:
        return 1
    if what == "text":
        text = control.queryText()
        print(text.getText(0, text.characterCount))
    elif what == "center":
        box = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif what == "enabled":
        return 0 if control.getState().contains(pyatspi.STATE_ENABLED) else 1
    elif what == "name":
        print(control.name)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())

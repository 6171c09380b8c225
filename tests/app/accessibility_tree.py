#!/usr/bin/python3
"""Prints what a screen reader finds of a window over the accessibility bus (AT-SPI).

Usage: accessibility_tree.py TITLE

One line for each control of the window titled TITLE, indented by its depth: its role and its
name as the bus reports them, then its description where it has one, and "[default]" for a
default button, one that Enter may press. Qt's own nameless containers (fillers) and the scroll
bars stand for no control of the window and are left out, their children moved up; one that
has a name is printed with "UNEXPECTED" instead, since it would read out a name of no control.
Exits with 1 while no such window is on the bus.
"""
import sys

import pyatspi

SKIPPED = {"filler", "scroll bar"}


def window_titled(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def lines(node, depth):
    role, name = node.getRoleName(), node.name
    if role in SKIPPED:
        if name:
            yield "  " * depth + f'UNEXPECTED {role} "{name}"'
        for child in node:
            yield from lines(child, depth)
        return
    line = f'{role} "{name}"'
    if node.description:
        line += f' description "{node.description}"'
    if node.getState().contains(pyatspi.STATE_IS_DEFAULT):
        line += " [default]"
    yield "  " * depth + line
    for child in node:
        yield from lines(child, depth + 1)


def main():
    window = window_titled(sys.argv[1])
    if window is None:
        return 1
    print("\n".join(lines(window, 0)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that every include and every library link of the program's own
code points down the layers.

    check-layers.py [ROOT]   ROOT is the source tree (the one holding this script's folder by default)

The layers, top to bottom: app, watch, hooks, framework, then pictures,
settings and shell side by side, then base. A file may include headers of
its own folder and of folders below it, each named by its folder
("shell/ShowRequest.h"); the framework draws pictures and their frames but
makes none, so of pictures/ it includes only the headers in DOORS. A folder's CMakeLists.txt may link its libraries
to the program's libraries of folders below it whose headers its code
includes. An include or a link of a folder above or beside, an include
without a folder, and a link to a folder whose code is never included are
printed with where they stand, and the exit code is 1.
"""

import os
import re
import sys

LAYERS = [["app"], ["watch"], ["hooks"], ["framework"], ["pictures", "settings", "shell"], ["base"]]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
# What a folder may include of a folder below it, where that is not everything.
DOORS = {("framework", "pictures"): {"pictures/Picture.h", "pictures/FrameSheet.h"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ADD_LIBRARY = re.compile(r"add_library\(\s*(\w+)")
LINK = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)")


def fault(folder, included):
    """Why folder may not include the header named included, or None."""
    target = included.split("/", 1)[0] if "/" in included else None
    if target is None:
        return "names no folder"
    if target not in RANK:
        return f"reaches {target}/, which is not a layer of the program"
    if target == folder:
        return None
    if RANK[target] < RANK[folder]:
        return f"points up, to {target}/"
    if RANK[target] == RANK[folder]:
        return f"points sideways, to {target}/"
    return None


def door_fault(folder, included):
    """Why folder may not include the header named included of a folder
    below it that it may include only in part, or None."""
    doors = DOORS.get((folder, included.split("/", 1)[0]))
    if doors is None or included in doors:
        return None
    return f"reaches past {' and '.join(sorted(doors))}, all {folder}/ may include of that folder"


def sources(root, folder):
    """The folder's C++ files, each as (its path in the tree, its lines)."""
    path = os.path.join(root, folder)
    for name in sorted(os.listdir(path)) if os.path.isdir(path) else ():
        if name.endswith((".h", ".cpp")):
            with open(os.path.join(path, name), encoding="utf-8") as f:
                yield os.path.join(folder, name), f.read().splitlines()


def include_faults(root, included):
    """The includes against the layers; fills included with the folders each
    folder's code includes."""
    for folder in RANK:
        for source, lines in sources(root, folder):
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included[folder].add(match.group(1).split("/", 1)[0])
                reason = fault(folder, match.group(1)) or door_fault(folder, match.group(1))
                if reason:
                    yield f"{source}:{number}: #include \"{match.group(1)}\" {reason}"


def cmake_lists(root, folder):
    path = os.path.join(root, folder, "CMakeLists.txt")
    if not os.path.isfile(path):
        return ""
    with open(path, encoding="utf-8") as f:
        return f.read()


def link_faults(root, included):
    """The links of each folder's libraries to the program's libraries of
    other folders, each library known by the folder that adds it (or named
    tarnwick_FOLDER)."""
    owner = {f"tarnwick_{folder}": folder for folder in RANK}
    for folder in RANK:
        owner.update((name, folder) for name in ADD_LIBRARY.findall(cmake_lists(root, folder)))
    for folder in RANK:
        text = cmake_lists(root, folder)
        for match in LINK.finditer(text):
            number = text.count("\n", 0, match.start()) + 1
            for library in match.group(2).split():
                target = owner.get(library)
                if target is None or target == folder:
                    continue
                reason = fault(folder, target + "/")
                if not reason and target not in included[folder]:
                    reason = f"nothing in {folder}/ includes {target}/"
                if reason:
                    yield f"{folder}/CMakeLists.txt:{number}: {match.group(1)} links {library}: {reason}"


def faults(root):
    included = {folder: set() for folder in RANK}
    yield from include_faults(root, included)
    yield from link_faults(root, included)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = list(faults(root))
    for line in found:
        print(line)
    if found:
        print(f"check-layers: {len(found)} include(s) or link(s) against the layers "
              "app > watch > hooks > framework > pictures | settings | shell > base")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

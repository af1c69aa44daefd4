#!/usr/bin/env python3
"""Checks that the folders of src/ sit in layers: each includes only folders below it.

Reads every `#include "folder/..."` line under src/. Folders on one layer stand side by side
and include nothing of each other, except play and stages, which the rules tie together.
Exits 1, naming each include that goes up or sideways and each folder not in the table.
Run as: scripts/check_layers.py [SRC_DIR]
"""
import os
import re
import sys

# Bottom first. Keep the README's Layout table in step with this one.
LAYERS = [
    ["base"],
    ["display"],
    ["settings"],
    ["play", "stages"],
    ["game"],
    ["help", "replay"],
    ["editor", "scores"],
    ["menu"],
    ["shell"],
]
TIES = {("play", "stages"), ("stages", "play")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/[^"]+"')


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    level = {folder: n for n, layer in enumerate(LAYERS) for folder in layer}
    faults = []
    for folder in sorted(os.listdir(src)):
        if not os.path.isdir(os.path.join(src, folder)):
            continue
        if folder not in level:
            faults.append(f"src/{folder}: not in the layer table")
            continue
        for root, _, files in os.walk(os.path.join(src, folder)):
            for name in sorted(files):
                path = os.path.join(root, name)
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        where = f"{os.path.relpath(path, os.path.dirname(src))}:{number}"
                        if target == folder or (folder, target) in TIES:
                            continue
                        if target not in level:
                            faults.append(f"{where}: includes {target}/, not in the layer table")
                        elif level[target] >= level[folder]:
                            way = "sideways" if level[target] == level[folder] else "up"
                            faults.append(f"{where}: {folder}/ includes {target}/, {way}")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) out of layer")
        return 1
    print("every folder of src/ includes only folders below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the include graph of the program's folders.

A module is a header with its source file (core/angles.h and core/angles.cpp are the
module core/angles); module A depends on module B when a file of A includes B's
header. The check fails when

  - the modules depend on each other in a circle, or
  - a folder includes a folder above it or beside it: core includes only core;
    dataset core and dataset; platform core, dataset and platform; drawing
    (pictures, rows and files without a window) core, dataset, platform and
    drawing; command_line (`mirvel report`, `mirvel export`) and entry, results
    and plan (one window each) core, dataset, platform, drawing and themselves;
    app everything, or
  - a core file includes a Qt header.

Usage: include_graph.py [SOURCE_DIR]   (prints the folder links it found)
"""

import pathlib
import re
import sys

ALLOWED = {
    "core": {"core"},
    "dataset": {"core", "dataset"},
    "platform": {"core", "dataset", "platform"},
    "drawing": {"core", "dataset", "platform", "drawing"},
    "command_line": {"core", "dataset", "platform", "drawing", "command_line"},
    "entry": {"core", "dataset", "platform", "drawing", "entry"},
    "results": {"core", "dataset", "platform", "drawing", "results"},
    "plan": {"core", "dataset", "platform", "drawing", "plan"},
    "app": {"core", "dataset", "platform", "drawing", "command_line", "entry", "results",
            "plan", "app"},
}
OURS = re.compile(r'^\s*#\s*include\s+"([^"]+)\.h"')
QT = re.compile(r"^\s*#\s*include\s+<Q")


def modules(root):
    """{module: [(file, line number, included module)]} of the layered folders."""
    graph = {}
    for folder in ALLOWED:
        for path in sorted((root / folder).glob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            module = f"{folder}/{path.stem}"
            edges = graph.setdefault(module, [])
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = OURS.match(line)
                if match and match.group(1) != module:
                    edges.append((path.relative_to(root), number, match.group(1)))
                if folder == "core" and QT.match(line):
                    edges.append((path.relative_to(root), number, "<Qt>"))
    return graph


def circles(graph):
    """The strongly connected components of more than one module (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(module):
        index[module] = low[module] = len(index)
        stack.append(module)
        on_stack.add(module)
        for _, _, target in graph.get(module, []):
            if target not in graph:
                continue
            if target not in index:
                visit(target)
                low[module] = min(low[module], low[target])
            elif target in on_stack:
                low[module] = min(low[module], index[target])
        if low[module] == index[module]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == module:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for module in sorted(graph):
        if module not in index:
            visit(module)
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    graph = modules(root)
    faults = []
    links = set()
    for module, edges in graph.items():
        folder = module.split("/")[0]
        for path, number, target in edges:
            if target == "<Qt>":
                faults.append(f"{path}:{number}: the core includes a Qt header")
                continue
            target_folder = target.split("/")[0]
            if target_folder not in ALLOWED:
                continue  # not one of the program's layers (tests, fuzz helpers)
            if target_folder != folder:
                links.add((folder, target_folder))
            if target_folder not in ALLOWED[folder]:
                faults.append(f"{path}:{number}: {folder}/ may not include {target}.h")
    for component in circles(graph):
        faults.append("modules that include each other in a circle: " + ", ".join(component))
    for folder, target in sorted(links):
        print(f"{folder} -> {target}")
    print(f"{len(graph)} modules")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

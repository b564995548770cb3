#!/usr/bin/env python3
"""Checks the include structure of src/ against the layer libraries.

Three rules, each reported with the file and line that breaks it:
  1. Layers: a file of a library includes headers of its own library or of a library below it
     (meridex_base < meridex_data < meridex_core < meridex_ui), never of one above.
  2. Folders: no include cycle between folders (src/domain including src/platform/db while that
     folder includes src/domain, directly or round a longer loop).
  3. Families: the masters and the documents sit below the reports, so no file under them
     includes one under src/reports (what they share with the reports lives in a folder below
     all three, src/reportframe).

A file's library is read from the target_sources(<library> ...) lists in the CMakeLists.txt files;
a header not listed belongs to the library of the source file of the same name beside it, or,
failing that, to the lowest library its folder adds files to. Files of the two programs
(src/app, src/backup) sit above every library.

Usage: check-includes.py <src folder>. Exit status 1 when a rule is broken.
"""
import os
import re
import sys

LAYERS = ["meridex_base", "meridex_data", "meridex_core", "meridex_ui"]
PROGRAMS = "program"
# Folder -> the folders its files never include (each a prefix of the included path).
BELOW = {
    "masters": ("reports/",),
    "documents": ("reports/",),
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCES = re.compile(r"target_sources\(\s*(\w+)\s+(?:PRIVATE|PUBLIC|INTERFACE)(.*?)\)", re.S)


def read_libraries(src):
    """Maps every listed file (path relative to src) to its library."""
    owner = {}
    folder_libraries = {}
    for root, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        folder = os.path.relpath(root, src)
        text = re.sub(r"#[^\n]*", "", open(os.path.join(root, "CMakeLists.txt")).read())
        for match in SOURCES.finditer(text):
            library = match.group(1)
            if library not in LAYERS:
                continue
            for name in match.group(2).split():
                path = os.path.normpath(os.path.join(folder, name))
                owner[path] = library
                folder_libraries.setdefault(folder, set()).add(library)
    return owner, folder_libraries


def library_of(path, owner, folder_libraries):
    if path in owner:
        return owner[path]
    stem, _ = os.path.splitext(path)
    for ext in (".cpp", ".h"):
        if stem + ext in owner:
            return owner[stem + ext]
    folder = os.path.dirname(path)
    if folder.split(os.sep)[0] in ("app", "backup"):
        return PROGRAMS
    libraries = folder_libraries.get(folder)
    if libraries:
        return min(libraries, key=LAYERS.index)
    return None


def rank(library):
    return len(LAYERS) if library == PROGRAMS else LAYERS.index(library)


def find_cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges.get(node, ())):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    nodes = set(edges) | {b for targets in edges.values() for b in targets}
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    src = os.path.abspath(src)
    owner, folder_libraries = read_libraries(src)
    problems = []
    edges = {}
    where = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, name), src)
            library = library_of(path, owner, folder_libraries)
            folder = os.path.dirname(path)
            with open(os.path.join(root, name), encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    included = os.path.normpath(match.group(1))
                    if not os.path.exists(os.path.join(src, included)):
                        continue
                    family = path.split(os.sep)[0]
                    for above in BELOW.get(family, ()):
                        if included.startswith(above):
                            problems.append(f"src/{path}:{number}: {family} includes {included}, "
                                            f"a family above it")
                    target_folder = os.path.dirname(included)
                    if target_folder and target_folder != folder:
                        edges.setdefault(folder, set()).add(target_folder)
                        where.setdefault((folder, target_folder), f"src/{path}:{number}")
                    target = library_of(included, owner, folder_libraries)
                    if library and target and rank(target) > rank(library):
                        problems.append(f"src/{path}:{number}: {library} file includes "
                                        f"{included} of {target}, a layer above it")
    for component in find_cycles(edges):
        problems.append("include cycle between folders " + ", ".join(component) + ":")
        for a in component:
            for b in component:
                if (a, b) in where:
                    problems.append(f"    {where[(a, b)]}: {a} includes {b}")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("layers, folders and families: no include against the direction, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())

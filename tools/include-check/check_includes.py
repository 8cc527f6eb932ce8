#!/usr/bin/env python3
"""Checks that the folders, libraries and includes of the tree agree.

Reads the target list the build writes (cmake/TargetList.cmake) and fails, one line
per fault, when:
  - a folder under src/platform or src/game is not exactly one library (a folder
    without one, or a library compiling files of another folder);
  - a file includes a header of a library its own library (or program) does not link
    (libraries must name each library they include directly; programs may reach one
    through another);
  - anything under src/platform includes a header of src/game;
  - a file outside a library, its tests and its benchmarks includes the library's
    private headers (detail/);
  - two libraries depend on each other, directly or through others.
With --graph it prints the library graph instead, one library a line with the
libraries it links, lowest first.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((platform|game)/([^/"]+)/[^"]+)"', re.M)
LAYERS = ("platform", "game")


class Target:
    def __init__(self, name, kind, folder, sources, links):
        self.name = name
        self.library = kind == "STATIC_LIBRARY"
        self.folder = folder
        self.sources = sources
        self.links = links


def read_targets(root, listing):
    targets = {}
    for line in listing.read_text().splitlines():
        if not line.strip():
            continue
        name, kind, folder, sources, links = (line.split("\t") + [""] * 4)[:5]
        folder = pathlib.Path(folder).resolve()
        files = []
        for source in filter(None, sources.split(",")):
            path = pathlib.Path(source)
            files.append((path if path.is_absolute() else folder / path).resolve())
        targets[name] = Target(name, kind, folder, files, [l for l in links.split(",") if l])
    return targets


def library_of_folder(root, targets):
    """Maps (layer, folder name) to the library built from src/<layer>/<folder>."""
    owners = {}
    for target in targets.values():
        for layer in LAYERS:
            base = root / "src" / layer
            if target.library and target.folder.parent == base:
                owners[(layer, target.folder.name)] = target.name
    return owners


def closure(name, deps):
    seen, stack = set(), [name]
    while stack:
        for dep in deps.get(stack.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                stack.append(dep)
    return seen


def find_cycle(deps):
    state, path = {}, []

    def visit(node):
        state[node] = "open"
        path.append(node)
        for dep in sorted(deps.get(node, ())):
            if state.get(dep) == "open":
                return path[path.index(dep):] + [dep]
            if dep not in state:
                found = visit(dep)
                if found:
                    return found
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(deps):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def layered(deps):
    """Libraries lowest first: each after everything it links."""
    order, placed = [], set()
    while len(placed) < len(deps):
        ready = sorted(n for n in deps if n not in placed and deps[n] <= placed)
        if not ready:
            break
        order.extend(ready)
        placed.update(ready)
    return order


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("target_list")
    parser.add_argument("--graph", action="store_true")
    args = parser.parse_args()
    root = pathlib.Path(args.source_dir).resolve()
    targets = read_targets(root, pathlib.Path(args.target_list))
    owners = library_of_folder(root, targets)
    libraries = set(owners.values())
    project = {name for name, t in targets.items() if root in t.folder.parents}
    deps = {name: {l for l in targets[name].links if l in project} for name in project}
    lib_deps = {name: deps[name] & libraries for name in libraries}

    if args.graph:
        for name in layered(lib_deps):
            linked = ", ".join(sorted(lib_deps[name])) or "-"
            print(f"- `{name}` ({targets[name].folder.relative_to(root)}): {linked}")
        return 0

    faults = []
    for layer in LAYERS:
        for folder in sorted((root / "src" / layer).iterdir()):
            if folder.is_dir() and (layer, folder.name) not in owners:
                faults.append(f"src/{layer}/{folder.name}: a folder without a library of its own")
    for name in sorted(libraries):
        for source in targets[name].sources:
            if targets[name].folder not in source.parents:
                faults.append(f"{source.relative_to(root)}: compiled into {name}, a library of another folder")

    # Which targets reach each file: its own sources, and for a header every target of
    # the folder it sits in (or of the nearest folder above that has one).
    users = {}
    for name in project:
        for source in targets[name].sources:
            users.setdefault(source, set()).add(name)
    folders = {}
    for name in project:
        folders.setdefault(targets[name].folder, set()).add(name)
    for path in sorted(root.glob("src/**/*")) + sorted(root.glob("tests/**/*")) + sorted(root.glob("bench/**/*")):
        if path.suffix not in (".h", ".hpp") or path in users:
            continue
        for folder in [path.parent, *path.parent.parents]:
            if folder in folders:
                users[path] = folders[folder]
                break

    checked = 0
    for path, names in sorted(users.items()):
        if not path.exists() or root not in path.parents:
            continue
        rel = path.relative_to(root)
        text = path.read_text(errors="replace")
        checked += 1
        in_platform = rel.parts[:2] == ("src", "platform")
        for match in INCLUDE.finditer(text):
            header, layer, folder = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"{rel}:{line}"
            if in_platform and layer == "game":
                faults.append(f"{where}: the engine includes the game's {header}")
                continue
            owner = owners.get((layer, folder))
            if owner is None:
                faults.append(f"{where}: {header} is in no library")
                continue
            if "/detail/" in header:
                home = {("src", layer, folder), ("tests", layer, folder), ("bench", folder)}
                if tuple(rel.parts[:3]) not in home and tuple(rel.parts[:2]) not in home:
                    faults.append(f"{where}: {header} is private to {owner}")
                    continue
            allowed = False
            for name in names:
                reach = deps[name] if name in libraries else closure(name, deps)
                if owner == name or owner in reach:
                    allowed = True
            if not allowed:
                faults.append(f"{where}: includes {header} but {', '.join(sorted(names))} does not link {owner}")

    cycle = find_cycle(lib_deps)
    if cycle:
        faults.append("libraries depend on each other: " + " -> ".join(cycle))

    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} fault(s)")
        return 1
    print(f"include check: {checked} files, {len(libraries)} libraries, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())

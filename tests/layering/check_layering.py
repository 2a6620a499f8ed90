#!/usr/bin/env python3
"""Fails when an #include under src/ crosses the layers that layers.txt allows.

Usage: check_layering.py <src dir> <layers.txt> [Qt include dir ...]

Quoted includes are resolved against the including file's folder, then against src/; angle
includes are Widgets-level when the header lives in one of the Qt Widgets module folders found
among the given include dirs. A [published] line "<layer> <file name pattern>" lets a folder of
that layer include the matching headers at the top of another folder of the same layer (a tool's
published interface) and nothing else of it.
"""
import fnmatch
import os
import re
import sys

WIDGET_MODULES = ("QtWidgets", "QtOpenGLWidgets")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class TableError(Exception):
    pass


def read_table(path):
    layers, allowed, exceptions, published = {}, {}, {}, {}
    section = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
                continue
            where = f"{path}:{number}"
            if section == "layers":
                parts = line.split()
                if len(parts) != 2:
                    raise TableError(f"{where}: expected '<layer> <folder>'")
                layers[parts[1].strip("/")] = parts[0]
            elif section == "allowed":
                left, sep, right = line.partition("->")
                if not sep:
                    raise TableError(f"{where}: expected '<layer> -> <layer> ...'")
                allowed[left.strip()] = set(right.split())
            elif section == "published":
                parts = line.split()
                if len(parts) != 2:
                    raise TableError(f"{where}: expected '<layer> <file name pattern>'")
                published.setdefault(parts[0], []).append(parts[1])
            elif section == "exceptions":
                left, sep, right = line.partition("->")
                if not sep or len(right.split()) != 1:
                    raise TableError(f"{where}: expected '<folder> -> <folder or widgets>'")
                exceptions[(left.strip().strip("/"), right.strip().strip("/"))] = where
            else:
                raise TableError(f"{where}: line outside [layers], [allowed], [published] or [exceptions]")
    for layer in set(layers.values()):
        if layer not in allowed:
            raise TableError(f"{path}: layer '{layer}' has no line in [allowed]")
    return layers, allowed, exceptions, published


def widget_headers(include_dirs):
    names = set()
    for d in include_dirs:
        if os.path.basename(os.path.normpath(d)) in WIDGET_MODULES and os.path.isdir(d):
            module = os.path.basename(os.path.normpath(d))
            names.add(module)
            for entry in os.listdir(d):
                names.add(entry)
                names.add(f"{module}/{entry}")
    return names


def unit_of(folder, layers):
    """The folder's own row; a subfolder does not inherit its parent's layer."""
    return folder if folder in layers else None


def check(src, layers, allowed, exceptions, widgets, published=None):
    """Returns (violations, folders missing from the table, exceptions no longer needed)."""
    published = published or {}
    violations, unlisted, used = [], set(), set()
    for root, dirs, files in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(root, src)
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            unit = unit_of(folder, layers)
            if unit is None:
                unlisted.add(folder)
                continue
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = None
                    header = None
                    if m.group(1) == '"':
                        for base in (root, src):
                            candidate = os.path.normpath(os.path.join(base, m.group(2)))
                            if os.path.isfile(candidate):
                                inside = os.path.relpath(candidate, src)
                                header = os.path.basename(inside)
                                if not inside.startswith(".."):
                                    target = unit_of(os.path.dirname(inside), layers)
                                    if target is None:
                                        unlisted.add(os.path.dirname(inside))
                                break
                        if target is None or target == unit:
                            continue
                        to_layer = layers[target]
                    elif m.group(2) in widgets:
                        target, to_layer = "widgets", "widgets"
                    else:
                        continue
                    if to_layer in allowed[layers[unit]]:
                        continue
                    if (header and to_layer == layers[unit]
                            and any(fnmatch.fnmatchcase(header, p) for p in published.get(to_layer, []))):
                        continue
                    if (unit, target) in exceptions:
                        used.add((unit, target))
                        continue
                    violations.append(
                        f"{os.path.relpath(path, os.path.dirname(src))}:{number}: "
                        f"{layers[unit]} folder '{unit}' includes {m.group(1)}{m.group(2)}"
                        f"{'>' if m.group(1) == '<' else m.group(1)} "
                        f"({to_layer}{'' if target == 'widgets' else ' folder ' + repr(target)})")
    stale = {k: v for k, v in exceptions.items() if k not in used}
    return violations, sorted(unlisted), stale


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    src, table = os.path.abspath(argv[1]), argv[2]
    try:
        layers, allowed, exceptions, published = read_table(table)
    except TableError as e:
        print(e, file=sys.stderr)
        return 2
    widgets = widget_headers(argv[3:])
    if not widgets:
        print("no Qt Widgets include folder among the given include dirs", file=sys.stderr)
        return 2
    violations, unlisted, stale = check(src, layers, allowed, exceptions, widgets, published)
    for v in violations:
        print(v)
    for folder in unlisted:
        print(f"src/{folder}: folder not in {table}; give it a layer there")
    for (unit, target), where in sorted(stale.items()):
        print(f"{where}: exception '{unit} -> {target}' is no longer needed; remove it")
    if violations or unlisted or stale:
        print(f"{len(violations)} include(s) across the layers, {len(unlisted)} unlisted folder(s), "
              f"{len(stale)} stale exception(s)")
        return 1
    print(f"layering holds ({len(layers)} folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

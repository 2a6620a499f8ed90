#!/usr/bin/env python3
"""Fails when an #include under src/ crosses the layers that layers.txt allows, or when a test
under tests/ sits in a folder that mirrors nothing under src/.

Usage: check_layering.py <src dir> <layers.txt> [--tests <tests dir>] [--beside <dir>]...
                         [Qt include dir ...]

Each folder of src/ that holds sources gets its layer from its path where the path tells it:
  - a folder that has a ui/ subfolder keeps its Widgets-free code on top: its top is core, and
    its ui/ is in the layer that the folder's row names (ui or tool);
  - under tools/ every folder is a tool: tools/<name>/ui, and tools/<name> itself when it has
    no ui/ (a tool of widgets only).
Every other folder needs its own row in [layers] (a subfolder does not inherit its parent's
layer); a folder that neither the path nor a row places fails the check, so a new folder is
placed on purpose. A row the path makes needless, or one that names no folder, fails too.

Quoted includes are resolved against the including file's folder, then against src/; angle
includes are Widgets-level when the header lives in one of the Qt Widgets module folders found
among the given include dirs. A [published] line "<layer> <file name pattern>" lets a folder of
that layer include the matching headers of another folder of the same layer (a tool's published
interface) and nothing else of it. A [writers] line "<header under src/> <folder> ..." keeps a
header that gives write access to a folder's state to that folder and the folders listed,
whatever the layers would allow. Each --beside folder (the generators, the benchmarks) is held to
[writers] too: its sources reach such a header only through the folder's own functions.

With --tests, every <name>_test.cpp under the tests folder must lie in a folder that also exists
under src/ (tests mirror src/ path for path), or under one of the [test-infrastructure] folders.
"""
import fnmatch
import os
import re
import sys

WIDGET_MODULES = ("QtWidgets", "QtOpenGLWidgets")
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
UI = "ui"
TOOLS = "tools"


class TableError(Exception):
    pass


class Table:
    def __init__(self):
        self.rows = {}            # folder -> layer, as written
        self.row_lines = {}       # folder -> "file:line"
        self.allowed = {}
        self.exceptions = {}
        self.published = {}
        self.writers = {}         # header (path under src/) -> folders that may include it
        self.test_infrastructure = []


def read_table(path):
    table = Table()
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
                folder = parts[1].strip("/")
                table.rows[folder] = parts[0]
                table.row_lines[folder] = where
            elif section == "allowed":
                left, sep, right = line.partition("->")
                if not sep:
                    raise TableError(f"{where}: expected '<layer> -> <layer> ...'")
                table.allowed[left.strip()] = set(right.split())
            elif section == "published":
                parts = line.split()
                if len(parts) != 2:
                    raise TableError(f"{where}: expected '<layer> <file name pattern>'")
                table.published.setdefault(parts[0], []).append(parts[1])
            elif section == "writers":
                parts = line.split()
                if len(parts) < 2:
                    raise TableError(f"{where}: expected '<header under src/> <folder> ...'")
                table.writers[parts[0]] = {p.strip("/") for p in parts[1:]}
            elif section == "exceptions":
                left, sep, right = line.partition("->")
                if not sep or len(right.split()) != 1:
                    raise TableError(f"{where}: expected '<folder> -> <folder or widgets>'")
                table.exceptions[(left.strip().strip("/"), right.strip().strip("/"))] = where
            elif section == "test-infrastructure":
                if len(line.split()) != 1:
                    raise TableError(f"{where}: expected one folder under tests/")
                table.test_infrastructure.append(line.strip("/"))
            else:
                raise TableError(f"{where}: line outside [layers], [allowed], [published], [writers], "
                                 f"[exceptions] or [test-infrastructure]")
    for layer in set(table.rows.values()) | {"core", "tool"}:
        if layer not in table.allowed:
            raise TableError(f"{path}: layer '{layer}' has no line in [allowed]")
    return table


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


def source_folders(src):
    """Folders of src/ (relative, "/"-separated) that hold at least one source file."""
    found = set()
    for root, dirs, files in os.walk(src):
        if any(name.endswith(SOURCE_SUFFIXES) for name in files):
            rel = os.path.relpath(root, src)
            found.add("" if rel == "." else rel.replace(os.sep, "/"))
    return found


class Layers:
    """The layer of each folder: from its path where the path tells it, else from its row."""

    def __init__(self, rows, folders):
        self.rows = rows
        self.folders = folders

    def has_ui(self, folder):
        return f"{folder}/{UI}" in self.folders

    def derived(self, folder):
        """The layer the path alone gives a folder, or None."""
        parent, _, name = folder.rpartition("/")
        if self.has_ui(folder):
            return "core"
        if name == UI and parent.rpartition("/")[0] == TOOLS:
            return "tool"
        if parent == TOOLS and name != UI:
            return "tool"
        return None

    def layer_of(self, folder):
        """The folder's layer; None when nothing places it."""
        derived = self.derived(folder)
        if derived is not None:
            return derived
        parent, _, name = folder.rpartition("/")
        if name == UI and parent:
            row = self.rows.get(parent)
            return row if row in ("ui", "tool") else None
        return self.rows.get(folder)

    def table_errors(self, row_lines):
        """Rows that the path makes needless, that cannot hold, or that name no folder."""
        errors = []
        for folder, layer in sorted(self.rows.items()):
            where = row_lines.get(folder, "layers.txt")
            parent, _, name = folder.rpartition("/")
            if folder not in self.folders and not self.has_ui(folder):
                errors.append(f"{where}: row '{layer} {folder}' names no source folder under src/; remove it")
            elif name == UI:
                errors.append(f"{where}: row '{layer} {folder}': a ui/ folder takes its layer from its "
                              f"parent's row; write '{layer} {parent}'")
            elif self.has_ui(folder) and layer not in ("ui", "tool"):
                errors.append(f"{where}: row '{layer} {folder}': the folder has a ui/ subfolder, so its top is "
                              f"core and its row names the layer of its widgets (ui or tool)")
            elif not self.has_ui(folder) and self.derived(folder) is not None:
                errors.append(f"{where}: row '{layer} {folder}' is needless: the path places the folder "
                              f"({self.derived(folder)}); remove it")
        return errors


def kept_header(table, folder, inside, written):
    """The complaint when <folder> includes <inside> (a header's path under src/), which [writers]
    keeps for its own folder and those listed; None when it may."""
    keepers = table.writers.get(inside.replace(os.sep, "/"))
    if keepers is None or folder in keepers or folder == os.path.dirname(inside).replace(os.sep, "/"):
        return None
    return (f"folder '{folder}' includes \"{written}\", which only its own folder and "
            f"{', '.join(sorted(keepers))} may include")


def includes(path):
    """(line number, match) of each #include of a source file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m


def quoted_file(root, src, written):
    """The file a quoted include names, looked up beside the including file, then under src/."""
    for base in (root, src):
        candidate = os.path.normpath(os.path.join(base, written))
        if os.path.isfile(candidate):
            return candidate
    return None


def writers_outside(src, table, dirs):
    """Quoted includes of the sources under <dirs> (folders beside src/: generators, benchmarks)
    that reach a header [writers] keeps; their folders are named from the project's root."""
    root_dir = os.path.dirname(src)
    violations = []
    for top in dirs:
        for root, subdirs, files in os.walk(top):
            subdirs.sort()
            folder = os.path.relpath(root, root_dir).replace(os.sep, "/")
            for name in sorted(f for f in files if f.endswith(SOURCE_SUFFIXES)):
                path = os.path.join(root, name)
                for number, m in includes(path):
                    found = quoted_file(root, src, m.group(2)) if m.group(1) == '"' else None
                    inside = os.path.relpath(found, src) if found else ".."
                    kept = None if inside.startswith("..") else kept_header(table, folder, inside, m.group(2))
                    if kept:
                        violations.append(f"{os.path.relpath(path, root_dir)}:{number}: {kept}")
    return violations


def check(src, table, widgets):
    """Returns (violations, folders nothing places, exceptions no longer needed, table errors)."""
    layers = Layers(table.rows, source_folders(src))
    allowed, exceptions, published = table.allowed, table.exceptions, table.published
    violations, unplaced, used = [], set(), set()
    for root, dirs, files in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(root, src).replace(os.sep, "/")
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            layer = layers.layer_of(folder)
            if layer is None:
                unplaced.add(folder)
                continue
            path = os.path.join(root, name)
            for number, m in includes(path):
                target = None
                header = None
                if m.group(1) == '"':
                    found = quoted_file(root, src, m.group(2))
                    if found:
                        inside = os.path.relpath(found, src)
                        header = os.path.basename(inside)
                        kept = kept_header(table, folder, inside, m.group(2))
                        if kept:
                            violations.append(
                                f"{os.path.relpath(path, os.path.dirname(src))}:{number}: {kept}")
                        if not inside.startswith(".."):
                            target = os.path.dirname(inside).replace(os.sep, "/")
                            if layers.layer_of(target) is None:
                                unplaced.add(target)
                                target = None
                    if target is None or target == folder:
                        continue
                    to_layer = layers.layer_of(target)
                elif m.group(2) in widgets:
                    target, to_layer = "widgets", "widgets"
                else:
                    continue
                if to_layer in allowed[layer]:
                    continue
                if (header and to_layer == layer
                        and any(fnmatch.fnmatchcase(header, p) for p in published.get(to_layer, []))):
                    continue
                if (folder, target) in exceptions:
                    used.add((folder, target))
                    continue
                violations.append(
                    f"{os.path.relpath(path, os.path.dirname(src))}:{number}: "
                    f"{layer} folder '{folder}' includes {m.group(1)}{m.group(2)}"
                    f"{'>' if m.group(1) == '<' else m.group(1)} "
                    f"({to_layer}{'' if target == 'widgets' else ' folder ' + repr(target)})")
    stale = {k: v for k, v in exceptions.items() if k not in used}
    return violations, sorted(unplaced), stale, layers.table_errors(table.row_lines)


def unmirrored_tests(src, tests, infrastructure):
    """Test sources (<name>_test.cpp) in a folder of tests/ that has no counterpart under src/."""
    found = []
    for root, dirs, files in os.walk(tests):
        dirs.sort()
        folder = os.path.relpath(root, tests).replace(os.sep, "/")
        if any(folder == i or folder.startswith(i + "/") for i in infrastructure):
            dirs[:] = []
            continue
        for name in sorted(files):
            if name.endswith("_test.cpp") and (folder == "." or not os.path.isdir(os.path.join(src, folder))):
                found.append(f"{os.path.relpath(os.path.join(root, name), os.path.dirname(tests))}")
    return found


def main(argv):
    args = list(argv[1:])
    tests = None
    if "--tests" in args:
        i = args.index("--tests")
        if i + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        tests = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    beside = []
    while "--beside" in args:
        i = args.index("--beside")
        if i + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        beside.append(os.path.abspath(args[i + 1]))
        del args[i:i + 2]
    src, table_path = os.path.abspath(args[0]), args[1]
    try:
        table = read_table(table_path)
    except TableError as e:
        print(e, file=sys.stderr)
        return 2
    widgets = widget_headers(args[2:])
    if not widgets:
        print("no Qt Widgets include folder among the given include dirs", file=sys.stderr)
        return 2
    violations, unplaced, stale, table_errors = check(src, table, widgets)
    violations += writers_outside(src, table, beside)
    strays = unmirrored_tests(src, tests, table.test_infrastructure) if tests else []
    for v in violations:
        print(v)
    for folder in unplaced:
        print(f"src/{folder}: no layer; neither its path nor a row in {table_path} places it")
    for (unit, target), where in sorted(stale.items()):
        print(f"{where}: exception '{unit} -> {target}' is no longer needed; remove it")
    for e in table_errors:
        print(e)
    for t in strays:
        print(f"{t}: no folder of src/ at this path; a test lives at the path of what it tests")
    if violations or unplaced or stale or table_errors or strays:
        print(f"{len(violations)} include(s) across the layers, {len(unplaced)} unplaced folder(s), "
              f"{len(stale)} stale exception(s), {len(table_errors)} table error(s), "
              f"{len(strays)} test(s) outside the mirror of src/")
        return 1
    print("layering holds" + (", tests mirror src/" if tests else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The layering check itself: on a small tree it must name each crossing, each folder nothing
places, each needless row and each test outside the mirror of src/, and only those."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

TABLE = """
[layers]
core  colour
ui    controls
ui    systems        # systems/ is core, systems/ui shared widgets
tool  harmony        # harmony/ is core, harmony/ui a tool
shell app
[allowed]
core  -> core
ui    -> core ui widgets
tool  -> core ui widgets
shell -> core ui tool widgets
[published]
tool  *Tool.h
[writers]
systems/Edit.h  harmony/ui       # its own folder and the harmony window change what it opens
[exceptions]
tools/range/ui -> tools/values   # still needed
controls -> app                  # no longer needed
[test-infrastructure]
support
"""

FILES = {
    "colour/Good.h": '#include <QColor>\n#include "Other.h"\n',
    "colour/Other.h": "",
    "colour/Bad.cpp": '#include "Good.h"\n#include <QWidget>\n#include "controls/Knob.h"\n',
    "colour/UsesTool.h": '#include "tools/values/ValuesTool.h"\n',
    "controls/Knob.h": '#include <QtWidgets/QSlider>\n#include "colour/Good.h"\n',
    # A tool of widgets only: its top is a tool.
    "tools/values/Window.h": "#include <QWidget>\n",
    "tools/values/ValuesTool.h": "",
    "tools/values/Window.cpp": '#include "tools/range/ui/Window.h"\n#include "../../controls/Knob.h"\n',
    "tools/values/Other.cpp": '#include "tools/range/ui/RangeTool.h"\n#include "tools/range/ui/RangeToolbox.h"\n',
    # A tool with a model: its top is core, its ui/ a tool.
    "tools/range/Filter.h": '#include "colour/Good.h"\n',
    "tools/range/Leak.h": "  #  include <QApplication>\n",
    "tools/range/UsesOwnWindow.h": '#include "ui/Window.h"\n',
    "tools/range/ui/RangeTool.h": "",
    "tools/range/ui/RangeToolbox.h": "",
    "tools/range/ui/Window.h": '#include "../Filter.h"\n#include "tools/values/Window.h"\n#include <QWidget>\n',
    # Folders whose ui/ takes its layer from the folder's row.
    "harmony/Engine.h": '#include "colour/Good.h"\n#include <QWidget>\n',
    "harmony/ui/HarmonyTool.h": "",
    "harmony/ui/Window.cpp": ('#include "harmony/Engine.h"\n#include "systems/ui/Popup.h"\n#include <QWidget>\n'
                              '#include "tools/range/ui/RangeTool.h"\n'),
    "systems/Bcs.h": '#include "colour/Good.h"\n',
    # A header only some folders may include, though the layers would let others.
    "systems/Edit.h": "",
    "systems/Scan.cpp": '#include "systems/Edit.h"\n',
    "harmony/ui/Writer.cpp": '#include "systems/Edit.h"\n',
    "controls/Sneak.h": '#include "systems/Bcs.h"\n#include "systems/Edit.h"\n',
    "systems/ui/Popup.h": '#include <QComboBox>\n#include "../Bcs.h"\n#include "harmony/ui/Window.cpp"\n',
    "app/Main.cpp": '#include "tools/values/Window.h"\n#include <QApplication>\n',
    # Folders that nothing places.
    "newfolder/Thing.h": "",
    "tools/values/sub/Part.h": "",          # not inherited from tools/values
    "tools/range/inner/Deep.h": '#include "../Filter.h"\n',
    "gadget/Model.h": "",                   # the top is core (it has ui/) ...
    "gadget/ui/View.h": "",                 # ... but no row says what its widgets are
}

TESTS = {
    "colour/Good_test.cpp": "",
    "harmony/ui/Window_test.cpp": "",
    "tools/range/ui/Window_test.cpp": "",
    "tools/manager/Manager_test.cpp": "",   # src has no tools/manager
    "Loose_test.cpp": "",                   # tests/ itself mirrors no folder
    "support/deep/Helper_test.cpp": "",     # test infrastructure
    "colour/Helper.h": "",
    "colour/notATest.cpp": "",
}

BAD_ROWS = """
[layers]
tool  tools/values     # the path already makes it a tool
tool  harmony/ui       # written as a row of its parent
core  harmony          # has ui/: the row names its widgets' layer
core  gone             # no such folder
ui    controls
[allowed]
core  -> core
ui    -> core ui widgets
tool  -> core ui widgets
"""

CLEAN_TABLE = """
[layers]
core  colour
[allowed]
core  -> core
tool  -> core ui widgets
"""


def write_tree(base, files):
    for name, text in files.items():
        path = os.path.join(base, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        tests = os.path.join(tmp, "tests")
        write_tree(src, FILES)
        write_tree(tests, TESTS)
        qt = os.path.join(tmp, "QtWidgets")
        os.makedirs(qt)
        for header in ("QWidget", "QSlider", "QApplication", "QComboBox", "qwidget.h"):
            open(os.path.join(qt, header), "w").close()
        table_path = os.path.join(tmp, "layers.txt")
        with open(table_path, "w") as f:
            f.write(TABLE)

        table = check_layering.read_table(table_path)
        widgets = check_layering.widget_headers([qt])
        violations, unplaced, stale, table_errors = check_layering.check(src, table, widgets)
        got = sorted(v.split(" ", 1)[0] for v in violations)
        want = sorted([
            "src/colour/Bad.cpp:2:",               # core reaches Qt Widgets
            "src/colour/Bad.cpp:3:",               # core reaches a ui folder
            "src/colour/UsesTool.h:1:",            # a published header is for tools only
            "src/tools/values/Window.cpp:1:",      # a tool includes another tool's window
            "src/tools/values/Other.cpp:2:",       # ... or a header that only looks published
            "src/tools/range/Leak.h:1:",           # the top of a folder with ui/ is core
            "src/tools/range/UsesOwnWindow.h:1:",  # ... and may not reach its own widgets
            "src/harmony/Engine.h:2:",             # the same for a folder placed by its row
            "src/systems/ui/Popup.h:3:",           # shared widgets reach a tool
            "src/controls/Sneak.h:2:",             # a header kept for some folders
        ])
        if got != want:
            failures.append(f"violations {got}, expected {want}:\n  " + "\n  ".join(violations))
        want_unplaced = ["gadget/ui", "newfolder", "tools/range/inner", "tools/values/sub"]
        if unplaced != want_unplaced:
            failures.append(f"unplaced folders {unplaced}, expected {want_unplaced}")
        if list(stale) != [("controls", "app")]:
            failures.append(f"stale exceptions {list(stale)}, expected [('controls', 'app')]")
        if table_errors:
            failures.append(f"table errors on a sound table: {table_errors}")

        # Beside src/, a generator or a benchmark is held to the same keepers: it reaches a
        # header kept for some folders of src/ only through the folder's own functions.
        beside = {"datagen/gen/main.cpp": '#include "systems/Edit.h"\n#include "systems/Bcs.h"\n',
                  "bench/b.cpp": '#include "colour/Good.h"\n#include "../src/systems/Edit.h"\n',
                  "bench/ok.cpp": '#include "systems/Bcs.h"\n'}
        write_tree(tmp, beside)
        outside = check_layering.writers_outside(
            src, table, [os.path.join(tmp, "datagen"), os.path.join(tmp, "bench")])
        got_outside = sorted(v.split(" ", 1)[0] for v in outside)
        if got_outside != ["bench/b.cpp:2:", "datagen/gen/main.cpp:1:"]:
            failures.append(f"writers outside src/ {got_outside}:\n  " + "\n  ".join(outside))

        strays = check_layering.unmirrored_tests(src, tests, table.test_infrastructure)
        want_strays = ["tests/Loose_test.cpp", "tests/tools/manager/Manager_test.cpp"]
        if sorted(strays) != want_strays:
            failures.append(f"tests outside the mirror {strays}, expected {want_strays}")

        with open(table_path, "w") as f:
            f.write(BAD_ROWS)
        _, _, _, table_errors = check_layering.check(src, check_layering.read_table(table_path), widgets)
        named = sorted(e.split("row '", 1)[1].split("'", 1)[0] for e in table_errors)
        want_named = ["core gone", "core harmony", "tool harmony/ui", "tool tools/values"]
        if named != want_named:
            failures.append(f"table errors for {named}, expected {want_named}:\n  " + "\n  ".join(table_errors))

        # The command fails on each kind alone: a clean tree with one stray test, then with a
        # widget include in a core top.
        clean = os.path.join(tmp, "clean")
        write_tree(os.path.join(clean, "src"), {"colour/A.h": "", "tools/range/B.h": "", "tools/range/ui/C.h": ""})
        write_tree(os.path.join(clean, "tests"), {"colour/A_test.cpp": "", "tools/range/ui/C_test.cpp": ""})
        with open(table_path, "w") as f:
            f.write(CLEAN_TABLE)
        command = ["check_layering.py", os.path.join(clean, "src"), table_path,
                   "--tests", os.path.join(clean, "tests"), qt]
        if check_layering.main(command) != 0:
            failures.append("the command failed on a clean tree")
        write_tree(os.path.join(clean, "tests"), {"tools/manager/D_test.cpp": ""})
        if check_layering.main(command) != 1:
            failures.append("the command did not fail for a test outside the mirror")
        os.remove(os.path.join(clean, "tests", "tools", "manager", "D_test.cpp"))
        write_tree(os.path.join(clean, "src"), {"tools/range/B.h": "#include <QWidget>\n"})
        if check_layering.main(command) != 1:
            failures.append("the command did not fail for a core top including widgets")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

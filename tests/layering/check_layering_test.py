#!/usr/bin/env python3
"""The layering check itself: on a small tree it must name each crossing, and only those."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

TABLE = """
[layers]
core  colour
core  tools/range/core
core  tools/range/core/inner
ui    controls
tool  tools/values
tool  tools/range
shell app
[allowed]
core  -> core
ui    -> core ui widgets
tool  -> core ui widgets
shell -> core ui tool widgets
[published]
tool  *Tool.h
[exceptions]
tools/range -> tools/values   # still needed
controls -> app               # no longer needed
"""

FILES = {
    "colour/Good.h": '#include <QColor>\n#include "Other.h"\n',
    "colour/Other.h": "",
    "colour/Bad.cpp": '#include "Good.h"\n#include <QWidget>\n#include "controls/Knob.h"\n',
    "controls/Knob.h": '#include <QtWidgets/QSlider>\n#include "colour/Good.h"\n',
    "tools/values/Window.h": "",
    "tools/values/ValuesTool.h": "",
    "tools/values/Other.cpp": '#include "tools/range/RangeTool.h"\n#include "tools/range/RangeToolbox.h"\n',
    "tools/range/RangeTool.h": "",
    "tools/range/RangeToolbox.h": "",
    "colour/UsesTool.h": '#include "tools/values/ValuesTool.h"\n',
    "tools/values/Window.cpp": '#include "tools/range/Window.h"\n#include "../../controls/Knob.h"\n',
    "tools/range/Window.h": '#include "core/Filter.h"\n#include "tools/values/Window.h"\n',
    "tools/range/core/Filter.h": '#include "colour/Good.h"\n',
    "tools/range/core/Leak.h": "  #  include <QApplication>\n",
    "app/Main.cpp": '#include "tools/values/Window.h"\n#include <QApplication>\n',
    "newfolder/Thing.h": "",
    "tools/values/sub/Part.h": "",          # not inherited from tools/values: unlisted
    "tools/range/core/inner/Deep.h": '#include "../Filter.h"\n',
}


def main():
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "src")
        for name, text in FILES.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        os.makedirs(os.path.join(tmp, "QtWidgets"))
        for header in ("QWidget", "QSlider", "QApplication", "qwidget.h"):
            open(os.path.join(tmp, "QtWidgets", header), "w").close()
        table = os.path.join(tmp, "layers.txt")
        with open(table, "w") as f:
            f.write(TABLE)

        layers, allowed, exceptions, published = check_layering.read_table(table)
        widgets = check_layering.widget_headers([os.path.join(tmp, "QtWidgets")])
        violations, unlisted, stale = check_layering.check(src, layers, allowed, exceptions, widgets, published)
        got = sorted(v.split(" ", 1)[0] for v in violations)
        want = sorted([
            "src/colour/Bad.cpp:2:",             # core reaches Qt Widgets
            "src/colour/Bad.cpp:3:",             # core reaches a ui folder
            "src/tools/values/Window.cpp:1:",    # a tool includes another tool's window
            "src/tools/values/Other.cpp:2:",     # ... or a header that only looks published
            "src/colour/UsesTool.h:1:",          # a published header is for tools only
            "src/tools/range/core/Leak.h:1:",    # a tool's core part reaches Qt Widgets
        ])
        failures = []
        if got != want:
            failures.append(f"violations {got}, expected {want}:\n  " + "\n  ".join(violations))
        if unlisted != ["newfolder", "tools/values/sub"]:
            failures.append(f"unlisted folders {unlisted}, expected ['newfolder', 'tools/values/sub']")
        if [k for k in stale] != [("controls", "app")]:
            failures.append(f"stale exceptions {list(stale)}, expected [('controls', 'app')]")
        if check_layering.main(["check_layering.py", src, table, os.path.join(tmp, "QtWidgets")]) != 1:
            failures.append("the command did not fail")
        for f in failures:
            print(f)
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env bash
# Opening each tool window to its first paint, one process per measurement under one Xvfb,
# alternating the windows; prints per window the median time and memory added, its anchor
# (a plain Qt window; for the 3D tool a window with one QOpenGLWidget) and the ratio; then
# the memory with all tools open beside the palette alone.
#   bench/app/window_open_compare.sh [build folder] [runs]
# Every measurement is a tool's first opening in its process: it pays what Qt and the tool set up
# on first use.
# With WM=openbox the measurements run under that window manager, as on a desktop: the first
# paint then waits for the manager to map the window, for the plain window as for the tools.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-7}"
bench="$build/bench/app/window_open_bench"
[ -z "${WM:-}" ] || command -v "$WM" >/dev/null || { echo "$WM is not installed" >&2; exit 1; }
[ -x "$bench" ] || { echo "$bench not found (build the target window_open_bench)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }

cat > "$build/bench/app/window_open_inside.sh" <<INNER
#!/usr/bin/env bash
set -eu
export QT_QPA_PLATFORM=xcb
source "$here/start_wm.sh"
names=\$("$bench" --benchmark_list_tests | grep -v '^Memory/')
# One unmeasured start warms the file cache.
"$bench" --benchmark_filter='^Anchor/PlainWindow/' >/dev/null 2>&1
# One unmeasured opening of each tool writes its widget tree for the "same widgets" anchor.
export TAVORIN_WIDGET_DIR="$build/bench/app/widget-trees"
mkdir -p "\$TAVORIN_WIDGET_DIR"
for n in \$names; do
  case \$n in Open/*) key=\${n#Open/}; key=\${key%%/*}
    TAVORIN_WIDGET_DUMP="\$TAVORIN_WIDGET_DIR/\$key.txt" "$bench" --benchmark_filter="^\$n\\\$" >/dev/null 2>&1 || true;; esac
done
for i in \$(seq $runs); do
  for n in \$names; do
    "$bench" --benchmark_filter="^\$n\\\$" --benchmark_format=csv 2>/dev/null | grep "^\"\$n" || true
  done
  "$bench" --benchmark_filter='^Memory/AllTools/' --benchmark_format=csv 2>/dev/null | grep '^"Memory' || true
done
INNER
chmod +x "$build/bench/app/window_open_inside.sh"
out="$(xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bench/app/window_open_inside.sh")"
python3 - "$out" <<'PY'
import csv, io, statistics, sys
rows = list(csv.reader(io.StringIO(sys.argv[1])))
times, mem, extra = {}, {}, {}
header = None
for r in rows:
    if not r:
        continue
    name = r[0].split("/iterations")[0]
    if len(r) < 3 or not r[2]:
        continue  # a run that stopped with an error (its message is in the row)
    times.setdefault(name, []).append(float(r[2]))
    # Counters follow the standard columns; the bench's own ones are named in its output order.
    vals = [float(v) for v in r[10:] if v not in ("",)]
    extra.setdefault(name, []).append(vals)
med = {n: statistics.median(v) for n, v in times.items()}
plain = med.get("Anchor/PlainWindow")
gl = med.get("Anchor/OpenGLWidgetWindow")
# Each tool window beside two anchors: a plain window (for the 3D tool one holding a
# QOpenGLWidget), and the same window's widget tree built from plain Qt widgets (Same/<tool>):
# the first ratio is the whole opening, the second what the tool adds to what Qt needs for its
# controls.
# A third anchor: a plain window of the tool window's own size (Plain/<tool>); a first frame
# costs a page fault for every page of a new window's backing store.
print(f"{'window':32} {'median ms':>10} {'in open':>8} {'+MB':>7} {'anchor ms':>10} {'ratio':>6} {'same widgets ms':>16} {'ratio':>6} {'plain same size':>16} {'ratio':>6}")
for n in sorted(med):
    if n.startswith("Memory") or n.startswith("Same/") or n.startswith("Plain/"):
        continue
    anchor = gl if n in ("Open/space3d", "Anchor/OpenGLWidgetWindow") else plain
    mb = statistics.median(v[0] for v in extra[n] if v) if any(extra[n]) else float("nan")
    # The time spent inside the open call (building the window and asking for it to show).
    calls = [v[1] for v in extra[n] if len(v) > 1]
    call = statistics.median(calls) if calls else float("nan")
    same = med.get("Same/" + n[5:]) if n.startswith("Open/") else None
    tail = f" {same:16.1f} {med[n] / same:6.2f}" if same else ""
    sized = med.get("Plain/" + n[5:]) if n.startswith("Open/") else None
    tail += f" {sized:16.1f} {med[n] / sized:6.2f}" if sized else ""
    print(f"{n:32} {med[n]:10.1f} {call:8.1f} {mb:7.1f} {anchor:10.1f} {med[n] / anchor:6.2f}{tail}")
m = [v for v in extra.get("Memory/AllTools", []) if len(v) >= 5]
if m:
    # MB_all, MB_palette, pss_MB_all, pss_MB_palette, tools (the counters in alphabetical order)
    all_mb, pal_mb, all_pss, pal_pss = (statistics.median(v[i] for v in m) for i in range(4))
    print(f"memory (resident): palette alone {pal_mb:.1f} MB, all {int(m[0][-1])} tools open {all_mb:.1f} MB, ratio {all_mb / pal_mb:.2f}")
    print(f"memory (proportional): palette alone {pal_pss:.1f} MB, all tools open {all_pss:.1f} MB")
PY

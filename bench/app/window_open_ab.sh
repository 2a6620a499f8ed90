#!/usr/bin/env bash
# Opening each tool window in two builds side by side: one process per measurement under one
# Xvfb, the two builds in turns for every window, so that a busy machine weighs on both alike.
# Prints per window the median of each build and its ratio to the plain window (for the 3D
# tool the one-QOpenGLWidget window), the anchors pooled over both builds.
#   bench/app/window_open_ab.sh <old build folder> <new build folder> [runs]
# With WM=openbox the measurements run under that window manager; with ONLY=<pattern> (an
# extended regular expression over the tool keys, e.g. ONLY='mood|variation') only those
# windows are measured, beside the anchors.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 <old build> <new build> [runs]" >&2; exit 1; }
old="$(cd "$1" && pwd)/bench/app/window_open_bench"
new="$(cd "$2" && pwd)/bench/app/window_open_bench"
runs="${3:-5}"
for b in "$old" "$new"; do [ -x "$b" ] || { echo "$b not found (build the target window_open_bench)" >&2; exit 1; }; done
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }
[ -z "${WM:-}" ] || command -v "$WM" >/dev/null || { echo "$WM is not installed" >&2; exit 1; }
inner="$(mktemp)"
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<INNER
#!/usr/bin/env bash
set -eu
export QT_QPA_PLATFORM=xcb
source "$here/start_wm.sh"
names=\$("$old" --benchmark_list_tests | grep -E '^(Anchor/|Open/(${ONLY:-.*})/)')
"$old" --benchmark_filter='^Anchor/PlainWindow/' >/dev/null 2>&1
for i in \$(seq $runs); do
  for n in \$names; do
    for side in old new; do
      if [ \$side = old ]; then bin="$old"; else bin="$new"; fi
      echo "\$side \$("\$bin" --benchmark_filter="^\$n\\\$" --benchmark_format=csv 2>/dev/null | grep "^\"\$n" | cut -d, -f1,3)"
    done
  done
done
INNER
chmod +x "$inner"
out="$(xvfb-run -a -s "-screen 0 1600x1200x24" "$inner")"
python3 - "$out" <<'PY'
import re, statistics, sys
d = {}
for line in sys.argv[1].splitlines():
    m = re.match(r'(old|new) "([^"]+)",([\d.]+)', line)
    if m:
        d.setdefault(m.group(2).split("/iterations")[0], {}).setdefault(m.group(1), []).append(float(m.group(3)))
def pooled(name):
    v = d.get(name, {})
    return statistics.median(v.get("old", []) + v.get("new", [])) if v else float("nan")
plain, gl = pooled("Anchor/PlainWindow"), pooled("Anchor/OpenGLWidgetWindow")
print(f"plain window {plain:.1f} ms, one-QOpenGLWidget window {gl:.1f} ms (both builds pooled)")
print(f"{'window':24} {'old ms':>8} {'new ms':>8} {'old ratio':>10} {'new ratio':>10} {'pairs':>6}")
for n in sorted(d):
    if not n.startswith("Open/") or "old" not in d[n] or "new" not in d[n]:
        continue
    a, b = statistics.median(d[n]["old"]), statistics.median(d[n]["new"])
    anchor = gl if n == "Open/space3d" else plain
    print(f"{n[5:]:24} {a:8.1f} {b:8.1f} {a / anchor:10.2f} {b / anchor:10.2f} {min(len(d[n]['old']), len(d[n]['new'])):6d}")
PY

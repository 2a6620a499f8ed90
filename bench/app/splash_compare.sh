#!/usr/bin/env bash
# Time from start to the first mapped window: the program (its splash) beside a minimal
# Qt window, under one Xvfb, alternating runs; prints each median and the ratio.
#   bench/app/splash_compare.sh [build folder] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
runs="${2:-15}"
watch="$build/bench/app/map_watch"
minimal="$build/bench/app/minimal_window"
tavorin="$build/program/tavorin"
for f in "$watch" "$minimal" "$tavorin"; do
  [ -x "$f" ] || { echo "$f not found (build the targets map_watch, minimal_window and tavorin)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 1; }

cat > "$build/bench/app/splash_inside.sh" <<INNER
#!/usr/bin/env bash
set -eu
export QT_QPA_PLATFORM=xcb
# One unmeasured start of each warms the file cache.
"$watch" "$minimal" >/dev/null; "$watch" "$tavorin" >/dev/null
for i in \$(seq $runs); do
  echo "minimal \$("$watch" "$minimal")"
  echo "tavorin \$("$watch" "$tavorin")"
done
INNER
chmod +x "$build/bench/app/splash_inside.sh"
out="$(xvfb-run -a -s "-screen 0 1600x1200x24" "$build/bench/app/splash_inside.sh")"
median() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2}'; }
m=$(awk '$1=="minimal" {print $2}' <<<"$out" | median)
t=$(awk '$1=="tavorin" {print $2}' <<<"$out" | median)
printf 'first window mapped (median of %s runs): minimal Qt window %s ms, TAVORIN splash %s ms, ratio %.2f\n' \
  "$runs" "$m" "$t" "$(awk -v t="$t" -v m="$m" 'BEGIN{print t/m}')"

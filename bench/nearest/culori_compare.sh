#!/usr/bin/env bash
# Times our nearest-colour search and culori's nearest() on the same colour systems
# (2,000 and 20,000 colours) and the same 1,000 queries, in one run, and prints the
# per-query times and the ratios culori / ours and plain JavaScript loop / ours.
#   bench/nearest/culori_compare.sh [build folder]
# culori is installed with npm into a scratch folder under /tmp that is removed again.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build}"
compare="$build/bench/nearest/nearest_compare"
if [ ! -x "$compare" ]; then
  echo "nearest_compare not found in $build (build the target nearest_compare first)" >&2
  exit 1
fi
command -v node >/dev/null || { echo "node is not installed" >&2; exit 1; }

scratch="$(mktemp -d /tmp/nearest-culori.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/js"

(cd "$scratch/js" && npm install --silent --no-audit --no-fund --no-save culori@4.0.2 >/dev/null)

ours="$("$compare" "$scratch/data")"
theirs="$(node "$here/culori_compare.mjs" "$scratch/data" "$scratch/js")"
echo "$ours"
echo "$theirs"
echo
printf '%-8s %14s %16s %8s %15s %8s  %s\n' colours "ours ns/query" "culori ns/query" ratio "plain ns/query" ratio \
  "agreement on the nearest (culori, plain)"
for n in 2000 20000; do
  o=$(awk -v n="$n" '$1=="ours" && $2==n {print $3}' <<<"$ours")
  c=$(awk -v n="$n" '$1=="culori" && $2==n {print $3}' <<<"$theirs")
  g=$(awk -v n="$n" '$1=="culori" && $2==n {print $5}' <<<"$theirs")
  p=$(awk -v n="$n" '$1=="plain" && $2==n {print $3}' <<<"$theirs")
  pg=$(awk -v n="$n" '$1=="plain" && $2==n {print $5}' <<<"$theirs")
  printf '%-8s %14s %16s %8.1f %15s %8.2f  %s, %s\n' "$n" "$o" "$c" "$(awk -v c="$c" -v o="$o" 'BEGIN{print c/o}')" \
    "$p" "$(awk -v p="$p" -v o="$o" 'BEGIN{print p/o}')" "$g" "$pg"
done

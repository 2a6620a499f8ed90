#!/usr/bin/env bash
# Starts the program under Xvfb with a window manager, waits until the palette has built its
# spare tool windows (hidden native windows titled "TAVORIN • <tool>"), clicks the palette's
# first tool and checks that the tool comes up in the very native window its spare had, shows
# more than one colour, and that the other spares are gone a moment later.
# Usage: tool_spare_xvfb.sh <tavorin executable> <data folder> <output folder>
set -euo pipefail
exe="$1"; data="$2"; out="$3"

for tool in xvfb-run xwininfo xdotool import convert openbox; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/tavorin"
[ -d "$data/Colour Systems" ] && cp -r "$data/Colour Systems" "$work/" || mkdir "$work/Colour Systems"
mkdir -p "$out"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -u
work="$1"; out="$2"
openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$work/tavorin" --no-splash-wait >"$work/tavorin.log" 2>&1 &
pid=$!
finish() { kill "$pid" "$wm" 2>/dev/null; wait "$pid" 2>/dev/null; return 0; }
fail() { echo "$1" > "$work/result"; xwininfo -root -tree | grep -i tavorin >> "$work/result"; finish; exit 0; }
# Every window of the program: "<id> <title> <size+position> <map state>".
windows() {
  xwininfo -root -tree 2>/dev/null | grep '"TAVORIN' | while read -r id rest; do
    title="$(echo "$rest" | sed 's/^"\([^"]*\)".*/\1/')"
    echo "$id|$title|$(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')"
  done
}
palette=""
spare=""
for _ in $(seq 1 600); do  # up to two minutes: a sanitizer build starts slowly
  sleep 0.2
  list="$(windows)"
  palette="$(echo "$list" | grep '|TAVORIN|IsViewable' | head -n1 | cut -d'|' -f1)"
  spare="$(echo "$list" | grep '|TAVORIN • Farbwerte|IsUnMapped' | head -n1 | cut -d'|' -f1)"
  spares="$(echo "$list" | grep -c '|TAVORIN • .*|IsUnMapped' || true)"
  [ -n "$palette" ] && [ -n "$spare" ] && [ "$spares" -ge 10 ] && break
done
[ -n "$palette" ] && [ -n "$spare" ] || fail "no palette with spare windows"
# The palette's first tool button: 24 px below the palette's top, 35 px high.
eval "$(xdotool getwindowgeometry --shell "$palette")"
xdotool mousemove $((X + 80)) $((Y + 41))
sleep 0.3
xdotool click 1
opened=""
for _ in $(seq 1 150); do
  sleep 0.2
  opened="$(windows | grep '|TAVORIN • Farbwerte|IsViewable' | head -n1 | cut -d'|' -f1)"
  [ -n "$opened" ] && break
done
[ -n "$opened" ] || fail "Farbwerte did not open"
[ "$opened" = "$spare" ] || fail "Farbwerte opened in window $opened, not in its spare $spare"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$opened")"
import -window root "$out/tool_spare_xvfb.png"
echo "$WIDTH x $HEIGHT + $X + $Y" > "$work/geometry"
# The other spares are deleted a moment after the tool opened.
left=99
for _ in $(seq 1 100); do
  left="$(windows | grep -c '|TAVORIN • ' || true)"
  [ "$left" -le 1 ] && break
  sleep 0.2
done
[ "$left" -le 1 ] || fail "$left tool windows after the opening, expected the one"
echo "ok $WIDTH ${HEIGHT} $X $Y" > "$work/result"
finish
INNER
chmod +x "$work/inside.sh"

xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$work" "$out"
result="$(cat "$work/result" 2>/dev/null || echo "no result")"
echo "$result"
case "$result" in
  ok*) ;;
  *) cat "$work/tavorin.log" 2>/dev/null; exit 1 ;;
esac
read -r _ w h x y <<<"$result"
colours="$(convert "$out/tool_spare_xvfb.png" -crop "${w}x${h}+${x}+${y}" +repage -unique-colors -format '%w' info:)"
echo "colours in the tool window: $colours"
[ "$colours" -gt 16 ] || { echo "the tool window looks blank"; exit 1; }
echo "ok"

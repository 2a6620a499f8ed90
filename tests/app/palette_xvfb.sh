#!/usr/bin/env bash
# Starts the program on a program folder of its own under Xvfb, waits for the palette, takes a
# screenshot and checks that the palette is mapped at 160 x 508 and shows more than one colour.
# Usage: palette_xvfb.sh <tavorin executable> <data folder> <output folder>
set -euo pipefail
exe="$1"; data="$2"; out="$3"

for tool in xvfb-run xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder: the executable beside "Colour Systems" (the shipped one when present).
cp "$exe" "$work/tavorin"
if [ -d "$data/Colour Systems" ]; then
  cp -r "$data/Colour Systems" "$work/"
else
  mkdir "$work/Colour Systems"
fi
mkdir -p "$out"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -u
work="$1"; out="$2"
echo "X server up after $(( $(date +%s) - $(cat "$work/started") )) s"
# The suite runs with the offscreen platform; this test needs the real X server.
QT_QPA_PLATFORM=xcb "$work/tavorin" --no-splash-wait >"$work/tavorin.log" 2>&1 &
pid=$!
geometry=""
# Waits are measured by the clock (SECONDS), not by rounds, so that both together stay within
# the test's time limit however slowly each round runs on a busy machine.
SECONDS=0
while [ "$SECONDS" -lt 50 ]; do  # a loaded or sanitizer build starts slowly
  sleep 0.2
  # The palette: a viewable top-level window titled "TAVORIN" at its opening size.
  line="$(xwininfo -root -tree | grep '"TAVORIN"' | grep ' 160x508+' | head -n1 || true)"
  if [ -n "$line" ]; then
    id="$(echo "$line" | awk '{print $1}')"
    if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
      geometry="$(echo "$line" | grep -o '160x508+[0-9-]\++[0-9-]\+' | head -n1)"
      break
    fi
  fi
done
[ -n "$geometry" ] || xwininfo -root -tree | grep -i tavorin > "$work/windows" || true
echo "palette ${geometry:+mapped }after $SECONDS s"
kill -0 "$pid" 2>/dev/null || echo "the program has ended"
# A mapped window may not be painted yet: the screenshot is taken again until the palette's
# region holds its faces, glyphs and text (more than 16 colours), for up to 40 seconds more.
crop="${geometry#160x508}"
SECONDS=0
while [ "$SECONDS" -lt 40 ]; do
  import -window root "$out/palette_xvfb.png"
  [ -n "$geometry" ] || break
  colours="$(convert "$out/palette_xvfb.png" -crop "160x508$crop" +repage -unique-colors -format '%w' info:)"
  [ "$colours" -gt 16 ] && break
  sleep 0.2
done
[ -z "$geometry" ] || echo "screenshot taken after $SECONDS s, $colours colours in the palette's place"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$geometry" > "$work/geometry"
INNER
chmod +x "$work/inside.sh"

date +%s > "$work/started"
# xvfb-run itself can wait for ever on a server that is up; the limit ends it before the
# test's own, with what the program said.
if ! timeout 110 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/inside.sh" "$work" "$out"; then
  [ -f "$work/geometry" ] || { echo "no result from the X server's run"; cat "$work/tavorin.log" 2>/dev/null; exit 1; }
fi

geometry="$(cat "$work/geometry")"
echo "palette geometry: ${geometry:-none}"
case "$geometry" in
  160x508+*) ;;
  *) echo "palette not mapped at 160 x 508"; cat "$work/windows" "$work/tavorin.log" 2>/dev/null; exit 1 ;;
esac
# The palette region of the screenshot holds many colours (faces, glyphs, text), not one.
x="$(echo "$geometry" | cut -d+ -f2)"; y="$(echo "$geometry" | cut -d+ -f3)"
colours="$(convert "$out/palette_xvfb.png" -crop "160x508+$x+$y" +repage -unique-colors -format '%w' info:)"
echo "colours in the palette: $colours"
[ "$colours" -gt 16 ] || { echo "the palette looks blank"; exit 1; }
echo "ok"

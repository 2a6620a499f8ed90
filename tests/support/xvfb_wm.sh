#!/usr/bin/env bash
# Runs a test program on a private Xvfb display with a window manager (openbox), so that
# windows are really activated and widgets get the keyboard focus as on a desktop.
# Usage: xvfb_wm.sh <program> [args...]   Exit 77 (skipped) without Xvfb, openbox or xdotool
# (the tests click with the real mouse).
set -u
for tool in xvfb-run openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat > "$inner" <<'INNER'
#!/usr/bin/env bash
# Wait until the window manager owns the screen before the test maps its windows: on a busy
# machine it can take seconds to start, and a test run without it would check no focus at all.
# A manager that quits before it took the screen is started again (twice at most); what it
# said is shown when it never does.
log=$(mktemp)
up=0
for attempt in 1 2 3; do
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { up=1; break; }
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  [ "$up" = 1 ] && break
  kill "$wm" 2>/dev/null
  sleep 0.5
done
if [ "$up" != 1 ]; then
  echo "xvfb_wm.sh: the window manager did not take the screen" >&2
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
TAVORIN_WINDOW_MANAGER=openbox QT_QPA_PLATFORM=xcb "$@"
rc=$?
kill "$wm" 2>/dev/null
exit $rc
INNER
chmod +x "$inner"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$inner" "$@"
